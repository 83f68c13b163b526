#pragma once
// An RGBA image in memory, with premultiplied alpha. Renderers upload it on first use and drop their
// copy when the texture's last reference goes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "e2d/Math.h"
#include "e2d/Ref.h"

namespace e2d {

class Texture : public Ref {
public:
    /// `rgba` holds width * height * 4 bytes, premultiplied; anything else gives null.
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in points (the content scale is 1).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getName() const { return name_; }
    /// Unique for the life of the process; renderers key their GPU copies on it.
    uint64_t getId() const { return id_; }

    /// Empty once a renderer has uploaded the texture and discarded the CPU copy.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    void discardPixels() { std::vector<uint8_t>().swap(pixels_); }

    /// Marks the stand-in drawn for an image that could not be loaded.
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }
    bool isPlaceholder() const { return placeholder_; }

    /// Told of every texture that goes away; the frame loop points it at its renderer.
    using ReleaseListener = std::function<void(const Texture&)>;
    static void setReleaseListener(ReleaseListener listener);

protected:
    ~Texture() override;

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t id_ = 0;
    bool placeholder_ = false;
};

}  // namespace e2d
