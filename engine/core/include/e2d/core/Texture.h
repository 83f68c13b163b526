#pragma once
// An RGBA image, with premultiplied alpha. Renderers upload it on first use and drop their copy when
// the texture's last reference goes. A texture decoded from an asset file lets its own pixels go
// once a renderer has them; when a renderer needs them again (a new GL context) the file is decoded
// again (TextureCache::decodeAgain).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "e2d/base/Math.h"
#include "e2d/base/PixelBytes.h"
#include "e2d/core/Ref.h"

namespace e2d {

class Texture : public Ref {
public:
    /// `rgba` holds width * height * 4 bytes, premultiplied; anything else gives null. The texture keeps
    /// its pixels for its whole life: nothing else could give them back.
    static Texture* createWithPixels(int width, int height, PixelBytes rgba, std::string name);
    /// The same, for pixels decoded from the asset `file`, which is also the texture's name; `rgba` may
    /// also be empty, for a file not decoded yet (TextureCache::setDecodeOnFirstUse).
    static Texture* createFromFile(int width, int height, PixelBytes rgba, std::string file);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in points (the content scale is 1).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getName() const { return name_; }
    /// Unique for the life of the process; renderers key their GPU copies on it.
    uint64_t getId() const { return id_; }
    /// Pixel bytes once decoded: width * height * 4, whether they are still held or not.
    std::size_t getDecodedBytes() const { return std::size_t(width_) * std::size_t(height_) * 4; }

    /// True when the pixels came from the asset file of the texture's name and can be decoded again.
    bool isFromFile() const { return fromFile_; }
    /// Empty once a renderer has uploaded a texture from a file, or before its file was decoded.
    const PixelBytes& getPixels() const { return pixels_; }
    /// A renderer has made its own copy: a texture from a file lets its pixels go (they are a cache of
    /// the file, so this is no change of the texture as seen from outside).
    void pixelsUploaded() const;

    /// No pixel lets what lies below show through (every alpha 255): such a texture draws without
    /// blending. False while its pixels have never been decoded.
    bool isOpaque() const { return opaque_; }
    /// Decoded from its file, every pixel the same RGBA: a renderer may keep one texel of it, which
    /// sampled anywhere gives that colour. False for an image made in memory and before a decode.
    bool isOneColour() const { return oneColour_; }

    /// A run of rows, counted from the image's top.
    struct Rows {
        int first = 0;
        int count = 0;
    };
    /// The rows a renderer keeps so that sampling anywhere, filtered and clamped at the edges, gives
    /// what the whole image gives. Decoded from its file: the rows holding a pixel not fully clear,
    /// plus one clear row on each side cut off. The whole image otherwise, and before a decode.
    Rows getRowsToKeep() const { return rowsToKeep_; }

    /// What one look over decoded pixels found.
    struct PixelLook {
        bool opaque = false;     // every alpha 255
        bool oneColour = false;  // every pixel the same RGBA
        Rows seen;               // the rows holding a pixel with alpha above 0
    };
    /// Looks at `rgba`, `width` pixels of 4 bytes a row, stopping each search once it can end.
    static PixelLook lookAt(const PixelBytes& rgba, int width);

    /// An atlas of the sprite frame cache: any screen may draw from it at any moment (a pause box, the
    /// results), so renderers keep their copy however long it goes undrawn.
    void setAtlas(bool atlas) { atlas_ = atlas; }
    bool isAtlas() const { return atlas_; }

    /// A running scene will draw it later (TextureCache::keep): renderers keep their copy however long
    /// it goes undrawn, and bring it back ahead if they lack it.
    bool isKept() const { return keptBy_ > 0; }

    /// Marks the stand-in drawn for an image that could not be loaded.
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }
    bool isPlaceholder() const { return placeholder_; }

    /// Told of every texture that goes away; the frame loop points it at its renderer.
    using ReleaseListener = std::function<void(const Texture&)>;
    static void setReleaseListener(ReleaseListener listener);

protected:
    ~Texture() override;

private:
    friend class TextureCache;  // tells a texture decoded only on first use what its pixels showed
    Texture() = default;
    /// `look` when the caller has already looked (a decode on a worker thread), empty to look here.
    static Texture* make(int width, int height, PixelBytes rgba, std::string name, bool fromFile,
                         std::optional<PixelLook> look = std::nullopt);
    /// What the pixels now held or about to be uploaded showed.
    void setLook(const PixelLook& look) const;
    int width_ = 0, height_ = 0;
    mutable PixelBytes pixels_;
    std::string name_;
    uint64_t id_ = 0;
    bool fromFile_ = false;
    bool placeholder_ = false;
    bool atlas_ = false;
    int keptBy_ = 0;  // scenes that keep it
    mutable bool opaque_ = false;
    mutable bool oneColour_ = false;
    mutable Rows rowsToKeep_;
};

}  // namespace e2d
