// Renders every sound of the game and writes it under sounds/.
#pragma once

#include "output_tree.h"

#include <string>

namespace assetgen {

// wavDir non-empty: also writes the loops' PCM there as 16-bit WAV, named
// like the MP3 with ".wav".
void writeSoundBank(const OutputTree& out, const std::string& wavDir);

}  // namespace assetgen
