// MP3 encoding with LAME: MPEG-1 Layer III, 44.1 kHz mono, constant bit
// rate, with a LAME "Info" frame first so decoders can trim the encoder's
// delay and padding and loops stay gapless.
#pragma once

#include "audio/synth.h"

#include <vector>

namespace assetgen::audio {

std::vector<unsigned char> encodeMp3(const Pcm& pcm, int kbps);

}  // namespace assetgen::audio
