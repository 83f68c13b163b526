/*
 * Manages the lifetime of a Cairo surface and its context, and saves surfaces as PNG files.
 */
#include "image.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace assetgen {

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo reports a failed creation through the surface's status rather than a null pointer.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " surface");
}

Image::~Image() {
    // Both pointers are null in an image that has been moved from.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Image::Image(Image&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

// Swapping hands the old surface to other, whose destructor frees it.
Image& Image::operator=(Image&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

void makeParentDirs(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void writePng(const Image& image, const std::string& path) {
    makeParentDirs(path);
    // Completes pending drawing before the pixels are read.
    cairo_surface_flush(image.surface());
    if (cairo_surface_write_to_png(image.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
