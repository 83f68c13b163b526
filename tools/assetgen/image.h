// Owning wrappers around Cairo image surfaces, and the PNG writer.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// An ARGB32 Cairo surface with its drawing context; both freed together.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Writes the surface as PNG, creating parent folders. Cairo's writer adds no
// time or text chunks, so equal pixels give equal bytes.
void writePng(const Image& image, const std::string& path);

// Creates every missing folder on the way to the file `path`.
void makeParentDirs(const std::string& path);

}  // namespace assetgen
