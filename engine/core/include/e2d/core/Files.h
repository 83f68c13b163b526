#pragma once
// Asset files: names relative to an asset root, looked up through search paths. Nothing outside the
// root is opened for an asset name: absolute names, ".." segments and links leading out are refused.

#include <optional>
#include <string>
#include <vector>

namespace e2d {

class Files {
public:
    /// Assets larger than this are refused rather than read into memory.
    static constexpr std::size_t kMaxAssetBytes = 256u << 20;

    static Files& getInstance();

    /// The folder asset names are relative to; the current directory until set.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return root_; }
    /// A folder under the root (such as "hd") searched before the ones added earlier, or after them.
    /// Refused with a log line when it would leave the root.
    void addSearchPath(const std::string& relativeDir, bool front = false);
    /// Search paths in lookup order; the root itself ("") comes last.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    /// The path of an existing asset (a filesystem path, or a path in the installed AssetSource), or
    /// empty when missing or refused. Read it with readAssetFile.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    /// The whole asset; nothing when it is missing, refused or unreadable (one log line says which).
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;

    /// The current directory as root and no search paths, as at start (tests).
    void reset();

    /// An asset name is safe when it is relative and none of its segments is "..".
    static bool isSafeAssetName(const std::string& name);

private:
    Files();
    std::string root_;
    std::vector<std::string> searchPaths_;
};

/// Reads a path that fullPathForFilename gave into `out`: from the installed asset source (the Android
/// package) when there is one, else from the filesystem (as readWholeFile, errno kept on failure).
bool readAssetFile(const std::string& path, std::string& out, std::size_t maxBytes);
/// The first `bytes` of such a path (fewer when the file is shorter); false when it cannot be read.
bool readAssetFileStart(const std::string& path, std::string& out, std::size_t bytes);

}  // namespace e2d
