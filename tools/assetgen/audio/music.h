// The two music loops, written as note patterns and played by the synth.
#pragma once

#include "audio/synth.h"

namespace assetgen::audio {

// In-game theme: C major, 128 bpm, 16 bars (30 s), bright square lead.
Pcm renderMainTheme();
// Menu theme: F major, 104 bpm, 12 bars (27.7 s), plucked arpeggios.
Pcm renderMenuTheme();

}  // namespace assetgen::audio
