// Pickups floating over the lanes: the power-up badges (spinning about their
// vertical axis), the vinyl discs (turning on the turntable axis) and the
// burst shown when anything is collected.
#include "art/art.h"
#include "art/palette.h"
#include "art/store_icons.h"
#include "sizes.h"

#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// The format must hold exactly one int conversion, since i is the only argument passed. Results
// over 63 characters are cut short. "Effect_get_coin_%02d.png" with 3 gives
// Effect_get_coin_03.png.
std::string numbered(const char* format, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

// A round badge with the icon, seen at spin angle `angle` (0 = facing us).
void drawBadge(cairo_t* cr, Color rim, void (*icon)(cairo_t*, double), double angle) {
    const double c = sizes::kPickup / 2.0, r = 46;
    // The cosine of the spin angle is the apparent width of the badge. A negative value means the
    // back is showing, which mirrors the icon and darkens the rim and face.
    double sx = std::cos(angle);
    bool back = sx < 0;
    // Keeps at least a tenth of the width, with the sign preserved. Otherwise an edge-on badge
    // would vanish: with 20 frames, frame 6 stands at a quarter turn, where the cosine is
    // practically zero.
    sx = std::copysign(std::max(std::fabs(sx), 0.1), sx);
    // Drawn before the scaling, so the halo stays round while the badge narrows.
    glow(cr, c, c, c, hex(0xfff2a8, 0.55));
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, sx, 1.0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    fillInk(cr, back ? shade(rim, 0.7) : rim, kInk);
    cairo_arc(cr, 0, 0, r - 8, 0, 2 * M_PI);
    fillInk(cr, back ? shade(palette::cream(), 0.75) : palette::cream(), 3);
    icon(cr, 0.62);
    // Shine that sweeps as the badge turns.
    cairo_arc(cr, -14, -20, 9, 0, 2 * M_PI);
    setColor(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

void addSpinning(FrameSet& frames, const char* format, int count, Color rim, void (*icon)(cairo_t*, double)) {
    for (int i = 1; i <= count; ++i) {
        Image img(sizes::kPickup, sizes::kPickup);
        // Starting from i - 1 makes frame 1 face the viewer and stops one step short of a full
        // turn. With 18 frames the step is 20 degrees and the last is at 340, so a loop has no
        // doubled frame.
        drawBadge(img.cr(), rim, icon, 2 * M_PI * (i - 1) / count);
        frames.add("sprites-2", numbered(format, i), std::move(img));
    }
}

// The turn angle affects only the wedge on the label; the rest is the same in every frame of a
// disc.
void drawVinyl(cairo_t* cr, Color label, double turn) {
    const double c = sizes::kDisc / 2.0, r = 44;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    fillInk(cr, hex(0x1c1628), 5);
    cairo_set_line_width(cr, 1.5);
    // Gives five grooves, at 20, 24.5, 29, 33.5 and 38, between the label and the rim.
    for (double g = 20; g < r - 3; g += 4.5) {
        cairo_arc(cr, c, c, g, 0, 2 * M_PI);
        setColor(cr, hex(0x3b3350));
        cairo_stroke(cr);
    }
    // Light catching the grooves; it stays put while the label turns.
    cairo_move_to(cr, c, c);
    // The arc is joined to the centre point set above, which makes a wedge. The label painted next
    // hides its tip.
    cairo_arc(cr, c, c, r - 3, -2.4, -1.9);
    cairo_close_path(cr);
    setColor(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, c, c, 17, 0, 2 * M_PI);
    fillInk(cr, label, 3);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, 0, 0);
    // A lighter wedge about 57 degrees wide. Without this mark the round label would show no
    // rotation.
    cairo_arc(cr, 0, 0, 15, -0.5, 0.5);
    cairo_close_path(cr);
    setColor(cr, shade(label, 1.5));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, c, c, 3.5, 0, 2 * M_PI);
    setColor(cr, inkColor());
    cairo_fill(cr);
}

void addDiscs(FrameSet& frames, const char* format, Color label) {
    for (int i = 1; i <= 6; ++i) {
        Image img(sizes::kDisc, sizes::kDisc);
        drawVinyl(img.cr(), label, 2 * M_PI * (i - 1) / 6);
        frames.add("sprites-2", numbered(format, i), std::move(img));
    }
}

void addCollectBurst(FrameSet& frames) {
    for (int i = 1; i <= 10; ++i) {
        // t runs from 0 in the first frame to 1 in the tenth; the 9.0 keeps the division from
        // being an integer one.
        double t = (i - 1) / 9.0;
        Image img(sizes::kEffect, sizes::kEffect);
        cairo_t* cr = img.cr();
        const double c = sizes::kEffect / 2.0;
        // Fades slowly at first and fast at the end: about 0.8 in frame 5 and 0 in frame 10, where
        // the ring and notes are gone and just the small sparks remain.
        double fade = 1 - t * t;
        glow(cr, c, c, 30 + 40 * t, hex(0xffffff, 0.8 * (1 - t)));
        cairo_arc(cr, c, c, 14 + 56 * t, 0, 2 * M_PI);
        cairo_set_line_width(cr, 10 * (1 - t) + 1);
        setColor(cr, hex(0xffe14d, fade));
        cairo_stroke(cr);
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + 0.3;
            // The square root throws the sparks out early: after one ninth of the time they have
            // covered a third of the way, 29.3 units from the centre.
            double d = 10 + 58 * std::sqrt(t);
            star(cr, c + d * std::cos(a), c + d * std::sin(a), 11 * (1 - 0.6 * t), 4.5 * (1 - 0.6 * t), 4, a);
            setColor(cr, (k % 2 ? palette::neonPink() : palette::neonCyan()));
            cairo_fill(cr);
        }
        // The notes wait until frame 3, when the ring has begun to open.
        if (i > 2) {
            for (int k = 0; k < 3; ++k) {
                double a = -M_PI / 2 + (k - 1) * 0.9;
                double d = 20 + 40 * t;
                Color note = palette::neonYellow();
                note.a = fade;
                eighthNote(cr, c + d * std::cos(a) - 6, c + d * std::sin(a) + 10, 6, note, false);
            }
        }
        frames.add("sprites-2", numbered("Effect_get_coin_%02d.png", i), std::move(img));
    }
}

}  // namespace

// The count passed here sets both the number of frames and the angle between them, 18 degrees for
// 20 frames and 24 for 15. The file names, numbered from 1, come from the same call.
void addPickupFrames(FrameSet& frames) {
    addSpinning(frames, "PowerUp_Jet_%d.png", 20, palette::buttonOrange(), drawJetIcon);
    addSpinning(frames, "PowerUp_Invisible_%d.png", 22, palette::buttonPurple(), drawMagicHatIcon);
    addSpinning(frames, "PowerUp_Bumper_%d.png", 18, palette::buttonGreen(), drawSpringIcon);
    addSpinning(frames, "PowerUp_Magnet_%d.png", 18, palette::buttonBlue(), drawMagnetIcon);
    addSpinning(frames, "PowerUp_Bullet_%d.png", 15, hex(0xf2b705), drawNotesIcon);
    addDiscs(frames, "RedDisc_%d.png", hex(0xe8323c));
    addDiscs(frames, "BlueDisc_%d.png", hex(0x2f6bff));
    addDiscs(frames, "GreenDisc_%d.png", hex(0x2fbf55));
    addCollectBurst(frames);
}

}  // namespace assetgen
