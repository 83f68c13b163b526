#pragma once

#include <string>

#include "e2d/core/Node.h"
#include "e2d/core/SpriteFrame.h"

namespace e2d {

/// A node that draws one sprite frame. Its content size is the frame's original (untrimmed) size.
class Sprite : public Node {
public:
    static Sprite* create();
    /// From an image file under the asset root; a missing image gives the placeholder texture.
    static Sprite* create(const std::string& imageFile);
    /// From a frame of the loaded atlases; an unknown name logs one line and shows the placeholder.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From a rectangle (in pixels, origin top-left) of a texture.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    void setSpriteFrame(SpriteFrame* frame);
    /// Looks the name up in the sprite-frame cache; an unknown name keeps the current frame.
    void setSpriteFrame(const std::string& frameName);
    /// Shows nothing again, as a sprite made without a frame (content size zero).
    void clearSpriteFrame();
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    /// Mirrors the image left to right; the bounding box does not move.
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    /// The image file the sprite was made from, empty for frame sprites.
    const std::string& getImageFile() const { return imageFile_; }

    const char* getTypeName() const override { return "Sprite"; }
    void draw(DrawList& list, const Affine& toWorld, Color4B displayed) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    /// Works out the frame's quad in the sprite's space, so a frame's drawing is only the transform.
    void placeQuad();

    RefPtr<SpriteFrame> frame_;
    // The quad of frame_ as placeQuad left it: its bottom-left and top-right corners in the sprite's
    // space (upright there), and texture coordinates in the order of DrawQuad.
    const Texture* texture_ = nullptr;
    Vec2 lowCorner_;
    Vec2 highCorner_;
    Vec2 uvs_[4];
    BlendMode blend_ = BlendMode::Alpha;
    bool flippedX_ = false;
    std::string imageFile_;
};

}  // namespace e2d
