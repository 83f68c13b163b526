/*
 * Paints a dusk city as three layers on a cairo context that the caller supplies and keeps. The
 * sky fills the whole surface, so when layers are stacked it has to be painted first, then the far
 * skyline, then the near city. Both skylines lay down a flat band and then walk from left to
 * right, putting up one building per pass until the right margin is reached. Each layer seeds its
 * own generator with a constant, so a layer's picture does not depend on which others were painted
 * before it.
 */
#include "art/city_painter.h"

#include "art/palette.h"
#include "draw.h"
#include "rng.h"

#include <cmath>

namespace assetgen {

void paintSky(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Color stops[] = {palette::skyTop(), palette::skyMid(), palette::skyLow(), palette::horizon()};
    const double at[] = {0.0, 0.45, 0.75, 1.0};
    for (int i = 0; i < 4; ++i)
        cairo_pattern_add_color_stop_rgb(p, at[i], stops[i].r, stops[i].g, stops[i].b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Rng rng(11);
    // Stars stay at least 12 units from the sides, more than their largest radius of 3.2, so none
    // is cut at a tiling edge.
    for (int i = 0; i < 220; ++i) {
        double x = rng.range(12, w - 12), y = rng.range(10, h * 0.5), r = rng.range(1.0, 3.2);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // The fade divides by 0.55 h while y stops at 0.5 h, so the lowest stars keep about 9 % of
        // their alpha instead of vanishing.
        setColor(cr, hex(0xffffff, rng.range(0.3, 0.9) * (1 - y / (h * 0.55))));
        cairo_fill(cr);
    }
    // The setting sun with its banded lower half.
    double sx = w * 0.68, sy = h * 0.74, sr = 230;
    glow(cr, sx, sy, sr * 2.2, hex(0xffb347, 0.45));
    cairo_save(cr);
    cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
    // The clip trims the gradient and the square-ended bands to the disc; the restore below lifts
    // it again before the clouds.
    cairo_clip(cr);
    setVerticalGradient(cr, sy - sr, sy + sr, hex(0xffe38a), hex(0xff6a3d));
    cairo_paint(cr);
    for (int i = 0; i < 6; ++i) {
        double y = sy + 30 + i * 34;
        // Bands thicken downwards, from 30 to 36 below the centre for i = 0 to 200 to 221 for i =
        // 5, still inside the radius of 230.
        cairo_rectangle(cr, sx - sr, y, 2 * sr, 6 + i * 3);
        setColor(cr, palette::skyLow());
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Soft clouds, kept away from the tiling edges.
    for (int i = 0; i < 7; ++i) {
        double cx = rng.range(300, w - 300), cy = rng.range(h * 0.2, h * 0.6);
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            // The end puffs sit 140 from cx and reach 24 * 2.4 = 57.6 further, so a cloud extends
            // 198 units at most and the 300 margin holds it.
            cairo_translate(cr, cx + (k - 2) * 70, cy + std::fabs(k - 2.0) * 10);
            cairo_scale(cr, 2.4, 1.0);
            cairo_arc(cr, 0, 0, 40 - std::fabs(k - 2.0) * 8, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xffb0d0, 0.22));
            cairo_fill(cr);
        }
    }
}

namespace {

// Scatters lit windows over a wall on a grid. The generator is the caller's, so changing the grid
// or the lit share also changes all buildings that follow.
void windows(cairo_t* cr, Rng& rng, double x, double top, double bw, double bottom, double size, double lit,
             Color on) {
    for (double y = top + size; y < bottom - size * 2; y += size * 2.2)
        for (double wx = x + size; wx < x + bw - size * 1.5; wx += size * 1.9) {
            if (rng.uniform() > lit) continue;
            cairo_rectangle(cr, wx, y, size, size * 1.3);
            Color c = on;
            // The alpha of the passed colour is replaced here; its red, green and blue are what
            // count.
            c.a = rng.range(0.55, 1.0);
            setColor(cr, c);
            cairo_fill(cr);
        }
}

}  // namespace

void paintFarSkyline(cairo_t* cr, double w, double h) {
    Rng rng(23);
    const double base = h - 260, margin = 40;
    Color body = palette::farCity();
    cairo_rectangle(cr, 0, base, w, h - base);
    setColor(cr, body);
    cairo_fill(cr);
    double x = margin;
    int n = 0;
    while (x < w - margin - 80) {
        double bw = rng.range(90, 220);
        // The last building is cut to end at the margin. The loop condition guarantees that more
        // than 80 units are left for it.
        if (x + bw > w - margin) bw = w - margin - x;
        double bh = rng.range(180, 560);
        // windows() leaves its own colour set, so the body colour is needed again for each
        // building.
        setColor(cr, body);
        if (n % 7 == 3) {  // a cluster of slender spires, like an old basilica
            for (int s = 0; s < 4; ++s) {
                double sx = x + s * bw / 4, sh = bh + 120 + (s % 2 ? 0 : 140);
                cairo_move_to(cr, sx, base);
                cairo_line_to(cr, sx, base - sh + 80);
                // The curve rises three quarters of the way to its control points, so a spire
                // peaks at sh - 20 above the base.
                cairo_curve_to(cr, sx, base - sh, sx + bw / 4, base - sh, sx + bw / 4, base - sh + 80);
                cairo_line_to(cr, sx + bw / 4, base);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
        } else if (n % 5 == 1) {  // domed hall
            cairo_rectangle(cr, x, base - bh * 0.6, bw, bh * 0.6);
            cairo_fill(cr);
            cairo_arc(cr, x + bw / 2, base - bh * 0.6, bw / 2, M_PI, 2 * M_PI);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, x, base - bh, bw, bh);
            cairo_fill(cr);
            cairo_rectangle(cr, x + bw * 0.3, base - bh - 30, bw * 0.4, 30);
            cairo_fill(cr);
        }
        windows(cr, rng, x, base - bh, bw, base + 200, 9, 0.18, hex(0xffc98a, 0.6));
        x += bw + rng.range(4, 30);
        ++n;
    }
    // Evening haze over the bottom of the skyline.
    setVerticalGradient(cr, base - 300, h, hex(0xff8a5c, 0.0), hex(0xff8a5c, 0.35));
    cairo_rectangle(cr, 0, base - 300, w, h - base + 300);
    cairo_save(cr);
    // ATOP tints what is already painted and leaves transparent gaps between buildings clear. Over
    // an opaque sky it would tint the sky too.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintNearCity(cairo_t* cr, double w, double h) {
    Rng rng(37);
    const double base = h - 170, margin = 30;
    Color body = palette::nearCity();
    cairo_rectangle(cr, 0, base, w, h - base);
    setColor(cr, body);
    cairo_fill(cr);
    const Color neon[] = {palette::neonPink(), palette::neonCyan(), palette::neonYellow()};
    double x = margin;
    int n = 0;
    while (x < w - margin - 100) {
        double bw = rng.range(160, 320);
        if (x + bw > w - margin) bw = w - margin - x;
        double bh = rng.range(220, 520);
        double top = base - bh;
        // The extra 10 units sink the rounded lower corners into the band.
        roundedRect(cr, x, top, bw, bh + 10, 6);
        setColor(cr, body);
        cairo_fill(cr);
        cairo_rectangle(cr, x, top, bw, 10);
        setColor(cr, shade(body, 1.25));
        cairo_fill(cr);
        windows(cr, rng, x, top, bw, base + 150, 16, 0.45, palette::window());
        if (n % 3 == 0 && bw > 120) {  // rooftop water tank
            double tx = x + bw * 0.6;
            cairo_rectangle(cr, tx - 4, top - 40, 8, 40);
            cairo_rectangle(cr, tx + 40, top - 40, 8, 40);
            setColor(cr, body);
            cairo_fill(cr);
            roundedRect(cr, tx - 10, top - 110, 64, 76, 14);
            cairo_fill(cr);
        } else if (n % 3 == 1) {  // antenna with a red light
            cairo_rectangle(cr, x + bw * 0.3, top - 120, 6, 120);
            setColor(cr, body);
            cairo_fill(cr);
            glow(cr, x + bw * 0.3 + 3, top - 122, 16, hex(0xff3b3b, 0.9));
        }
        if (n % 2 == 0 && bw > 150) {  // neon sign with notes
            // Signs hang on even n, so the colour index runs 0, 2, 1 and then repeats.
            Color c = neon[n % 3];
            double sx = x + bw / 2, sy = top + 90;
            glow(cr, sx, sy, 110, Color{c.r, c.g, c.b, 0.35});
            roundedRect(cr, sx - 60, sy - 46, 120, 92, 20);
            cairo_set_line_width(cr, 6);
            setColor(cr, c);
            cairo_stroke(cr);
            if (n % 4 == 0)
                beamedNotes(cr, sx - 28, sy + 22, 11, c, false);
            else
                eighthNote(cr, sx - 6, sy + 24, 13, c, false);
        }
        x += bw + rng.range(10, 60);
        ++n;
    }
}

}  // namespace assetgen
