// The game's sound effects. Each function returns the finished PCM; the
// three power-up loops wrap seamlessly.
#pragma once

#include "audio/synth.h"

#include <string>
#include <vector>

namespace assetgen::audio {

struct Effect {
    std::string file;  // under sounds/
    bool loops;
    Pcm pcm;
};

std::vector<Effect> renderEffects();

}  // namespace assetgen::audio
