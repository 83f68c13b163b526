// The colours of the dusk-city look, shared by every picture.
#pragma once

#include "draw.h"

namespace assetgen::palette {

// The colours are inline functions, so several sources can include this header. They return by
// value: a caller may alter its copy, as addCollectBurst does with the alpha of neonYellow.
inline Color skyTop() { return hex(0x1b0f3d); }
inline Color skyMid() { return hex(0x5b2a86); }
inline Color skyLow() { return hex(0xd9467a); }
inline Color horizon() { return hex(0xffa04a); }
inline Color farCity() { return hex(0x4b2d73); }
inline Color nearCity() { return hex(0x2a1747); }
inline Color window() { return hex(0xffd36b); }
inline Color neonPink() { return hex(0xff4fb8); }
inline Color neonCyan() { return hex(0x3ee6ff); }
// Some glows and rings repeat this value as a literal to add an alpha, so they don't follow a
// change made here.
inline Color neonYellow() { return hex(0xffe14d); }
inline Color steel() { return hex(0x8fa3c4); }
inline Color steelDark() { return hex(0x4f5f85); }
inline Color asphalt() { return hex(0x3a3350); }
inline Color curb() { return hex(0xb9b3cc); }
inline Color cream() { return hex(0xfff4dc); }
inline Color buttonOrange() { return hex(0xff8a2a); }
inline Color buttonGreen() { return hex(0x38c96a); }
inline Color buttonBlue() { return hex(0x3f7cff); }
inline Color buttonPurple() { return hex(0x8b4bd8); }
inline Color buttonRed() { return hex(0xf0444f); }
// tabPlate fades from panelLight at the top to this at the bottom.
inline Color panel() { return hex(0x3a2164); }
inline Color panelLight() { return hex(0x5a3592); }

}  // namespace assetgen::palette
