#pragma once
// An image file decoded a few rows at a time on the calling thread, for a build without a second one
// (a browser): what the atlas loader's slices and the texture cache's decodes ahead both step.

#include <string>

#include "internal/PngDecoder.h"

namespace e2d {

class SlicedDecode {
public:
    /// Reads the file at `path` (as Files::fullPathForFilename gave it) and the image's header; a
    /// failure is kept in error().
    explicit SlicedDecode(const std::string& path);
    /// Decodes up to `rows` more rows, at least one; nothing once ended.
    void decodeRows(int rows);
    /// Every row decoded, or failed.
    bool ended() const { return !error_.empty() || rows_.isDone(); }
    /// From 0 to 1: the rows read.
    float progress() const;
    /// Why it failed; empty while it has not.
    const std::string& error() const { return error_; }
    /// The pixels, after decoding what is left; empty when it failed.
    DecodedImage take();

private:
    PngRowDecoder rows_;
    std::string error_;
};

}  // namespace e2d
