// Review sheets: every frame of an atlas group drawn in a grid with its name.
#pragma once

#include "frames.h"
#include "output_tree.h"

namespace assetgen {

// Queues contact/<group>.png for each group ("sprites", "uis_sprites"): the
// atlas name up to its "-<index>".
void queueContactSheets(const FrameSet& frames, OutputTree& out);

}  // namespace assetgen
