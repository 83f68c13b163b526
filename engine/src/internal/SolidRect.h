#pragma once

#include "e2d/Node.h"

namespace e2d {

/// A flat rectangle of its content size in its colour and opacity: panels and buttons of engine overlays.
class SolidRect : public Node {
public:
    static SolidRect* create(const Size& size, Color3B color, uint8_t opacity = 255);
    const char* getTypeName() const override { return "SolidRect"; }
    void draw(DrawList& list, const Affine& toWorld, Color4B displayed) override;

protected:
    SolidRect() = default;
};

}  // namespace e2d
