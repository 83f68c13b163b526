#pragma once
// The bytes of an image asset, with the reasons the texture cache logs when they cannot be had.

#include <string>

namespace e2d {

/// Reads the file at `path` (as Files::fullPathForFilename gave it: empty when missing); false with
/// the reason in `error`. Touches no shared state, so any thread may call it.
bool readImageFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace e2d
