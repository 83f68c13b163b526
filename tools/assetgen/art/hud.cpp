// HUD frames of the game scene. The counters' numbers are bitmap-font labels
// the game puts over these plates: the disc count at 35 % of its plate's
// width, the distance and bullet counts at their plates' centres.
#include "art/art.h"
#include "art/buttons.h"
#include "art/palette.h"
#include "sizes.h"

#include <cmath>

namespace assetgen {
namespace {

// A corner radius of half the inner height makes the ends full half circles. The inset of 4 leaves
// room for the outer half of the 4-wide line.
void darkPlate(cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    setColor(cr, hex(0x1c1030, 0.72));
    cairo_fill_preserve(cr);
    setColor(cr, palette::neonCyan());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The label and grooves scale with r, while groove spacing and centre hole are fixed. For r = 42
// the grooves fall at 21, 26, 31 and 36, clear of the label's edge at about 16.
void miniVinyl(cairo_t* cr, double cx, double cy, double r, Color label) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillInk(cr, hex(0x1c1628), 4);
    for (double g = r * 0.5; g < r - 2; g += 5) {
        cairo_arc(cr, cx, cy, g, 0, 2 * M_PI);
        setColor(cr, hex(0x3b3350));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.38, 0, 2 * M_PI);
    fillInk(cr, label, 2.5);
    cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
    setColor(cr, inkColor());
    cairo_fill(cr);
}

// Leaves a closed path and paints nothing, so the caller picks fill and outline. The tip is 0.9 s
// below the centre and the notch 0.45 s above it, with the two curves mirrored around cx.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.8, cy - s * 1.1, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.8, cy - s * 1.1, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

}  // namespace

// The images live in blocks of their own, so each one goes out of scope right after it is moved
// into the frame set.
void addHudFrames(FrameSet& frames) {
    {
        Image img(sizes::kDiscsCountW, sizes::kDiscsCountH);
        darkPlate(img.cr(), img.width(), img.height());
        // The record ends 16 units from the right edge, which leaves the left part of the plate to
        // the number.
        miniVinyl(img.cr(), img.width() - 58, img.height() / 2.0, 42, palette::buttonRed());
        frames.add("sprites-0", "discs_count.png", std::move(img));
    }
    {
        Image img(sizes::kDistanceW, sizes::kDistanceH);
        cairo_t* cr = img.cr();
        roundedRect(cr, 4, 4, img.width() - 8, img.height() - 8, 40);
        fillInk(cr, palette::cream(), 5);
        // A finish flag on the left, the unit on the right; the number goes between.
        cairo_rectangle(cr, 26, 22, 5, 54);
        setColor(cr, inkColor());
        cairo_fill(cr);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                // The cloth is 4 by 3 squares of 9 units, starting where the pole ends at x = 31.
                // Squares with an even i + j are ink, the others white.
                cairo_rectangle(cr, 31 + i * 9, 22 + j * 9, 9, 9);
                setColor(cr, (i + j) % 2 ? hex(0xffffff) : inkColor());
                cairo_fill(cr);
            }
        TextStyle unit;
        unit.size = 40;
        unit.fill = inkColor();
        drawText(cr, "m", img.width() - 34, img.height() / 2.0, unit);
        frames.add("sprites-0", "distance.png", std::move(img));
    }
    {
        Image img(sizes::kBulletCountW, sizes::kBulletCountH);
        cairo_t* cr = img.cr();
        darkPlate(cr, img.width(), img.height());
        // One note at either end keeps the centre free for the count.
        eighthNote(cr, 28, 62, 9, palette::neonPink());
        eighthNote(cr, img.width() - 38, 62, 9, palette::neonCyan());
        frames.add("sprites-0", "bullet_count.png", std::move(img));
    }
    {
        Image img(sizes::kHeroLife, sizes::kHeroLife);
        cairo_t* cr = img.cr();
        heart(cr, 40, 42, 32);
        fillInk(cr, palette::buttonRed(), 5);
        eighthNote(cr, 34, 48, 7, hex(0xffffff), false);
        frames.add("sprites-0", "herolife.png", std::move(img));
    }
    addButton(frames, "sprites-0", "shoot1.png", "shoot2.png", sizes::kShoot, sizes::kShoot,
              roundIconFace(palette::buttonOrange(), [](cairo_t* cr, double cx, double cy, double r) {
                  // Positions and sizes are fractions of r, so the picture follows the button's
                  // size. The star comes second and lies over the notes where they meet.
                  beamedNotes(cr, cx - r * 0.7, cy + r * 0.55, r * 0.28, hex(0xffffff));
                  star(cr, cx + r * 0.6, cy - r * 0.5, r * 0.35, r * 0.15, 5, 0.2);
                  fillInk(cr, palette::neonYellow(), 4);
              }));
    addButton(frames, "sprites-0", "pause1.png", "pause2.png", sizes::kPause, sizes::kPause,
              roundIconFace(palette::buttonPurple(), pauseIcon));
}

}  // namespace assetgen
