#include "e2d/core/Texture.h"

#include <atomic>
#include <cstring>

namespace e2d {

namespace {
Texture::ReleaseListener& releaseListener() {
    static Texture::ReleaseListener listener;
    return listener;
}
std::atomic<uint64_t> nextId{1};
}  // namespace

Texture* Texture::make(int width, int height, PixelBytes rgba, std::string name, bool fromFile,
                       std::optional<PixelLook> look) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (width <= 0 || height <= 0 || (rgba.size() != bytes && !(fromFile && rgba.empty()))) return nullptr;
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->fromFile_ = fromFile;
    t->setLook(rgba.empty() ? PixelLook{} : look ? *look : lookAt(rgba));
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    t->id_ = nextId++;
    t->autorelease();
    return t;
}

Texture* Texture::createWithPixels(int width, int height, PixelBytes rgba, std::string name) {
    return make(width, height, std::move(rgba), std::move(name), false);
}

Texture* Texture::createFromFile(int width, int height, PixelBytes rgba, std::string file) {
    return make(width, height, std::move(rgba), std::move(file), true);
}

Texture::PixelLook Texture::lookAt(const PixelBytes& rgba) {
    PixelLook look{!rgba.empty(), !rgba.empty()};
    for (std::size_t i = 0; i < rgba.size() && (look.opaque || look.oneColour); i += 4) {
        look.opaque &= rgba[i + 3] == 255;
        look.oneColour &= std::memcmp(&rgba[i], rgba.data(), 4) == 0;
    }
    return look;
}

void Texture::setLook(const PixelLook& look) const {
    opaque_ = look.opaque;
    // Only a file can be decoded again at full size; what is made in memory is uploaded as it is.
    oneColour_ = fromFile_ && look.oneColour;
}

void Texture::pixelsUploaded() const {
    if (fromFile_) pixels_ = {};
}

Texture::~Texture() {
    if (releaseListener()) releaseListener()(*this);
}

void Texture::setReleaseListener(ReleaseListener listener) { releaseListener() = std::move(listener); }

}  // namespace e2d
