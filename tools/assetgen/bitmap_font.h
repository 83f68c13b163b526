// The game's bitmap font, fonts/HoboStd.fnt (BMFont text format) with its
// page fonts/HoboStd.png: DejaVu Sans Condensed Bold, white with a dark outline so the
// game can tint it, covering ASCII and the Spanish letters and marks.
#pragma once

#include "output_tree.h"

namespace assetgen {

void writeBitmapFont(OutputTree& out);

}  // namespace assetgen
