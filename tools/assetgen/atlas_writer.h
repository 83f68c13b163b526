// Packs the frames of each atlas into one PNG and writes its frame list in
// the format of docs/atlas-format.md (trimmed, never rotated).
#pragma once

#include "frames.h"
#include "output_tree.h"

#include <string>

namespace assetgen {

constexpr int kMaxAtlasSize = 2048;

// Writes images/<atlas>.png and images/<atlas>.plist for every atlas named by
// the frames; throws when an atlas does not fit kMaxAtlasSize.
void writeAtlases(const FrameSet& frames, OutputTree& out);

}  // namespace assetgen
