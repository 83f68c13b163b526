#pragma once
// Crash-safe replacement of a small file: after a crash at any moment the file holds either its old
// or its new contents, never a mix, and the previous contents stay behind as one backup generation.

#include <string>

namespace e2d {

struct DurableFile {
    /// Writes `contents` to `dir/name`: a temporary file in `dir` (short writes and EINTR handled),
    /// fsync, close, the old file hard-linked to `dir/backupName`, rename over the old file, fsync of
    /// the folder. On failure the old file is untouched and `error` names the step and the reason.
    static bool replace(const std::string& dir, const std::string& name, const std::string& backupName,
                        const std::string& contents, std::string& error);
};

/// Creates `dir` and its missing parents; false with errno set when it cannot.
bool makeDirectories(const std::string& dir);

}  // namespace e2d
