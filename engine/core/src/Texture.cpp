#include "e2d/core/Texture.h"

#include <atomic>

namespace e2d {

namespace {
Texture::ReleaseListener& releaseListener() {
    static Texture::ReleaseListener listener;
    return listener;
}
std::atomic<uint64_t> nextId{1};
}  // namespace

Texture* Texture::make(int width, int height, std::vector<uint8_t> rgba, std::string name, bool fromFile,
                       std::optional<bool> opaque) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (width <= 0 || height <= 0 || (rgba.size() != bytes && !(fromFile && rgba.empty()))) return nullptr;
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->opaque_ = !rgba.empty() && (opaque ? *opaque : isEveryPixelOpaque(rgba));
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    t->id_ = nextId++;
    t->fromFile_ = fromFile;
    t->autorelease();
    return t;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    return make(width, height, std::move(rgba), std::move(name), false);
}

Texture* Texture::createFromFile(int width, int height, std::vector<uint8_t> rgba, std::string file) {
    return make(width, height, std::move(rgba), std::move(file), true);
}

bool Texture::isEveryPixelOpaque(const std::vector<uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

void Texture::pixelsUploaded() const {
    if (fromFile_) std::vector<uint8_t>().swap(pixels_);
}

Texture::~Texture() {
    if (releaseListener()) releaseListener()(*this);
}

void Texture::setReleaseListener(ReleaseListener listener) { releaseListener() = std::move(listener); }

}  // namespace e2d
