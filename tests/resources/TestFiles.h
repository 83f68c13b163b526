#pragma once
// Scratch folders and small generated fixtures (PNG images) for the resource tests.

#include <cstdint>
#include <string>
#include <vector>

namespace e2d::test {

/// A fresh folder under $TMPDIR, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    /// Writes `contents` to `relative` (folders made as needed); returns the full path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

std::string readFile(const std::string& path);
/// Straight (not premultiplied) RGBA pixels encoded as a PNG.
/// A PNG whose pixel (x, y) is (x, y, 7, 255), so tests can tell where a pixel came from.
std::string coordinatePng(int width, int height);

}  // namespace e2d::test
