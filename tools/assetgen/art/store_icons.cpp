/*
 * Draws the five power-up icons as cairo vector shapes, built up from back to front. The functions
 * work around the origin in their own units, multiplied by scale, so callers translate to the
 * wanted centre first. They save and restore the cairo state, which keeps the scaling from leaking
 * into the caller's later drawing. The same drawings serve the spinning pickups, the store rows
 * and the lot pictures, so a change here shows in all three.
 */
#include "art/store_icons.h"

#include "art/palette.h"
#include "draw.h"

#include <cmath>

namespace assetgen {

void drawJetIcon(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    for (double x : {-17.0, 17.0}) {
        // The flames come before the tanks, whose lower end at y = 28 covers the flame roots at
        // 26.
        cairo_move_to(cr, x - 10, 26);
        cairo_curve_to(cr, x - 10, 42, x, 50, x, 58);
        cairo_curve_to(cr, x, 50, x + 10, 42, x + 10, 26);
        cairo_close_path(cr);
        fillInk(cr, palette::horizon(), 4);
        cairo_move_to(cr, x - 5, 26);
        cairo_curve_to(cr, x - 5, 36, x, 40, x, 46);
        cairo_curve_to(cr, x, 40, x + 5, 36, x + 5, 26);
        cairo_close_path(cr);
        fillInk(cr, palette::neonYellow(), 0);
        roundedRect(cr, x - 15, -44, 30, 72, 14);
        fillInk(cr, palette::steel(), 5);
        roundedRect(cr, x - 10, 20, 20, 10, 3);
        fillInk(cr, palette::steelDark(), 4);
        roundedRect(cr, x - 9, -36, 6, 40, 3);
        setColor(cr, hex(0xffffff, 0.6));
        cairo_fill(cr);
    }
    // The strap goes last, so that it lies over both tanks and ties them together.
    roundedRect(cr, -26, -12, 52, 14, 4);
    fillInk(cr, palette::buttonRed(), 4);
    cairo_restore(cr);
}

void drawMagicHatIcon(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_save(cr);
    cairo_translate(cr, 0, 30);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, 48, 0, 2 * M_PI);
    // Back to the even scale before filling, so the brim is an oval 14.4 units in half-height but
    // its outline isn't flattened.
    cairo_restore(cr);
    fillInk(cr, hex(0x2a2238), 5);
    // The crown covers the middle of the brim, which leaves the front and sides of the oval
    // showing.
    cairo_move_to(cr, -30, 30);
    cairo_line_to(cr, -26, -40);
    cairo_curve_to(cr, -10, -46, 10, -46, 26, -40);
    cairo_line_to(cr, 30, 30);
    cairo_curve_to(cr, 10, 36, -10, 36, -30, 30);
    cairo_close_path(cr);
    fillInk(cr, hex(0x2a2238), 5);
    // The band widens from 29 to 30 to follow the sloping sides of the crown, and its lower edge
    // bulges like the crown's.
    cairo_move_to(cr, -29, 8);
    cairo_line_to(cr, 29, 8);
    cairo_line_to(cr, 30, 22);
    cairo_curve_to(cr, 10, 27, -10, 27, -30, 22);
    cairo_close_path(cr);
    fillInk(cr, palette::buttonPurple(), 3);
    // Wand and sparkles.
    limb(cr, 18, -18, 50, -50, 7, hex(0x1c1628));
    star(cr, 52, -52, 16, 7, 5, 0.2);
    fillInk(cr, palette::neonYellow(), 3.5);
    star(cr, -40, -36, 9, 3.5, 4, 0);
    fillInk(cr, palette::neonCyan(), 0);
    star(cr, 44, 4, 7, 3, 4, 0.4);
    fillInk(cr, palette::neonPink(), 0);
    cairo_restore(cr);
}

void drawSpringIcon(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    roundedRect(cr, -34, 34, 68, 14, 5);
    fillInk(cr, palette::steelDark(), 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -22, 34);
    // Zigzags between 24 and -24 while climbing 11 units a step, from y = 26 to -29. The red cap
    // drawn later hides the top end.
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, i % 2 ? -24 : 24, 26 - i * 11);
    cairo_line_to(cr, -20, -36);
    setColor(cr, inkColor());
    cairo_set_line_width(cr, 13);
    // Stroking one path twice makes an outlined wire: 7 units of steel over 13 of ink leave 3 of
    // ink on either side.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::steel());
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    roundedRect(cr, -38, -52, 76, 18, 8);
    fillInk(cr, palette::buttonRed(), 5);
    cairo_move_to(cr, -40, -60);
    cairo_line_to(cr, -30, -70);
    cairo_move_to(cr, 40, -60);
    cairo_line_to(cr, 30, -70);
    cairo_move_to(cr, 0, -60);
    cairo_line_to(cr, 0, -74);
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::buttonGreen());
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawMagnetIcon(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, -0.6);
    // Drops any leftover path, since cairo_arc would otherwise draw a line from its last point to
    // the start of the arc.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 40, M_PI, 2 * M_PI);
    cairo_line_to(cr, 40, 38);
    cairo_line_to(cr, 16, 38);
    cairo_line_to(cr, 16, 0);
    // Runs backwards along the inner curve, so the outline returns to its start and encloses a U
    // with arms 24 units thick.
    cairo_arc_negative(cr, 0, 0, 16, 2 * M_PI, M_PI);
    cairo_line_to(cr, -16, 38);
    cairo_line_to(cr, -40, 38);
    cairo_close_path(cr);
    fillInk(cr, palette::buttonRed(), 5);
    for (double x : {-28.0, 28.0}) {
        cairo_rectangle(cr, x - 12, 26, 24, 16);
        fillInk(cr, hex(0xe4e8f2), 4);
    }
    cairo_arc(cr, 0, 0, 32, M_PI * 1.15, M_PI * 1.45);
    cairo_set_line_width(cr, 5);
    setColor(cr, hex(0xffffff, 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Scales afresh without the rotation, so the field lines keep their own direction while the
    // magnet is tilted.
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::neonCyan());
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 12, 12, 48 + i * 8, 0.1, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawNotesIcon(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    beamedNotes(cr, -30, 30, 13, palette::buttonBlue());
    eighthNote(cr, 20, 40, 12, palette::neonPink());
    eighthNote(cr, -4, 4, 10, palette::buttonGreen());
    // The ribbon that ties the bundle.
    cairo_move_to(cr, -40, 8);
    cairo_curve_to(cr, -10, 20, 20, -4, 44, 12);
    cairo_set_line_width(cr, 8);
    setColor(cr, inkColor());
    // The path is kept for the narrower yellow stroke, which leaves 2 units of ink along both
    // edges of the ribbon.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::neonYellow());
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
