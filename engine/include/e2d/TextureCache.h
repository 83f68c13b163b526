#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "e2d/Texture.h"

namespace e2d {

/// Decoded images by asset name, loaded once. A missing or corrupt image logs one line naming the
/// file and gives the shared placeholder texture (a magenta check), never null.
class TextureCache {
public:
    static TextureCache& getInstance();
    Texture* addImage(const std::string& imageFile);
    /// Loads several images, decoding them on worker threads; returns once all are in the cache, with
    /// the textures in the order of the names (the placeholder for each that failed).
    std::vector<Texture*> addImages(const std::vector<std::string>& imageFiles);
    /// The texture already loaded under that name, or null.
    Texture* getTextureForKey(const std::string& imageFile) const;
    void removeAllTextures();
    /// Drops the textures nothing but the cache holds (the system is short of memory); a later
    /// addImage loads them again. Returns how many went.
    std::size_t removeUnusedTextures();
    static Texture* placeholder();

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace e2d
