#pragma once
// Asset paths that more than one part of the game names.

namespace GAMEAssets {

/// The game's bitmap font: every label, and the engine's message boxes and simulated adverts.
inline constexpr const char* kFont = "fonts/HoboStd.fnt";

}  // namespace GAMEAssets
