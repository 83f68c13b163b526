#pragma once
// The steps of loading one atlas, shared by the sprite frame cache's loads at once and the loader
// that spreads them over frames.

#include <string>

#include "e2d/core/SpriteFrameCache.h"
#include "e2d/core/Texture.h"
#include "internal/AtlasFrameList.h"

namespace e2d {

/// Reads and checks an atlas's frame list; false when it is missing or unusable (logged).
bool readAtlasFrameList(const std::string& plistFile, AtlasFrameList& list);
/// The asset name of the list's image: its folder is the list's.
std::string atlasImageName(const std::string& plistFile, const AtlasFrameList& list);
/// Adds the list's frames over `texture` and marks it an atlas; a placeholder gets frames of the
/// placeholder at the frames' sizes. False for the placeholder.
bool addAtlasFrames(SpriteFrameCache& cache, const std::string& plistFile, const AtlasFrameList& list,
                    Texture* texture);

}  // namespace e2d
