#pragma once
// What the scene graph hands the renderer each frame: textured quads in painter's order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "e2d/base/Math.h"
#include "e2d/core/Texture.h"

namespace e2d {

enum class BlendMode : uint8_t {
    Alpha,     // premultiplied "over"
    Additive,  // glows and bursts
};

struct DrawQuad {
    /// Null draws a solid rectangle in `color`.
    const Texture* texture = nullptr;
    /// Corners in design points: bottom-left, bottom-right, top-left, top-right.
    Vec2 corners[4];
    /// Texture coordinates in 0..1 for the same corners, v growing downwards in the image.
    Vec2 uvs[4];
    /// Tint and opacity, not premultiplied; the renderer premultiplies.
    Color4B color;
    BlendMode blend = BlendMode::Alpha;
};

class DrawList {
public:
    void clear() {
        quads_.clear();
        outgoingEnd_ = 0;
        fade_ = 0;
    }
    void add(const DrawQuad& quad) { quads_.push_back(quad); }
    /// A new quad at the end, for the caller to fill in place.
    DrawQuad& add() { return quads_.emplace_back(); }
    const std::vector<DrawQuad>& quads() const { return quads_; }
    std::size_t size() const { return quads_.size(); }
    /// Runs of consecutive quads that share texture and blend mode: the draw calls a batching renderer makes.
    std::size_t batchCount() const;

    /// While a cross-fade lasts, the quads before `end` are the screen going away; `fade` tells one
    /// fade from the next. A renderer may draw them as one picture it took at the fade's first frame.
    void setOutgoing(std::size_t end, uint64_t fade) {
        outgoingEnd_ = end;
        fade_ = fade;
    }
    /// 0 when no fade is on.
    std::size_t outgoingEnd() const { return outgoingEnd_; }
    uint64_t fade() const { return fade_; }

private:
    std::vector<DrawQuad> quads_;
    std::size_t outgoingEnd_ = 0;
    uint64_t fade_ = 0;
};

}  // namespace e2d
