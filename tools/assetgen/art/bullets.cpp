// The hero's musical bullets: glowing notes flying to the right, in three
// looks the game draws at random.
#include "art/art.h"
#include "art/palette.h"
#include "sizes.h"

#include <string>

namespace assetgen {

void addBulletFrames(FrameSet& frames) {
    const Color colours[] = {palette::neonCyan(), palette::neonPink(), palette::neonYellow()};
    for (int i = 0; i < 3; ++i) {
        Image img(sizes::kBulletW, sizes::kBulletH);
        cairo_t* cr = img.cr();
        Color trail = colours[i];
        for (int k = 0; k < 4; ++k) {  // speed streaks behind the note
            trail.a = 0.5 - k * 0.1;
            roundedRect(cr, 2 + k * 6, 30 + (k % 2) * 14, 30 - k * 4, 6, 3);
            setColor(cr, trail);
            cairo_fill(cr);
        }
        glow(cr, 54, 44, 30, Color{colours[i].r, colours[i].g, colours[i].b, 0.7});
        if (i == 0)
            eighthNote(cr, 50, 52, 11, colours[i]);
        else if (i == 1)
            beamedNotes(cr, 36, 56, 9, colours[i]);
        else
            eighthNote(cr, 52, 50, 12, colours[i]);
        frames.add("sprites-1", "musical_bullet" + std::to_string(i + 1) + ".png", std::move(img));
    }
}

}  // namespace assetgen
