// The Android launcher icon: a vinyl disc over the evening sky of the game, with the neon Z of the
// title, drawn as vectors at each screen density's size so that no size is a blurred copy.
#include "art/launcher_icon.h"

#include "art/palette.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kDesign = 192;  // the icon is drawn in these units, then scaled

struct Density {
    const char* folder;
    int pixels;
};
// Android's launcher icon sizes: 48 dp at mdpi, scaled by each density's factor.
constexpr Density kDensities[] = {
    {"mipmap-mdpi", 48},    {"mipmap-hdpi", 72},     {"mipmap-xhdpi", 96},
    {"mipmap-xxhdpi", 144}, {"mipmap-xxxhdpi", 192},
};

void drawIcon(cairo_t* cr) {
    // The sky in a rounded square.
    roundedRect(cr, 8, 8, kDesign - 16, kDesign - 16, 36);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setVerticalGradient(cr, 8, kDesign - 8, palette::skyTop(), palette::skyLow());
    cairo_fill(cr);
    glow(cr, kDesign / 2, kDesign * 0.78, 70, hex(0xffa04a, 0.6));
    cairo_restore(cr);
    roundedRect(cr, 8, 8, kDesign - 16, kDesign - 16, 36);
    cairo_set_line_width(cr, 6);
    setColor(cr, inkColor());
    cairo_stroke(cr);

    // The disc, with grooves and a pink label.
    const double c = kDesign / 2, r = 62;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    fillInk(cr, hex(0x1c1628), 5);
    cairo_set_line_width(cr, 2);
    for (double g = 28; g < r - 4; g += 6) {
        cairo_arc(cr, c, c, g, 0, 2 * M_PI);
        setColor(cr, hex(0x3b3350));
        cairo_stroke(cr);
    }
    cairo_arc(cr, c, c, 24, 0, 2 * M_PI);
    fillInk(cr, palette::neonPink(), 3);

    // The neon Z across the disc.
    cairo_move_to(cr, 62, 58);
    cairo_line_to(cr, 130, 58);
    cairo_line_to(cr, 66, 134);
    cairo_line_to(cr, 132, 134);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 26);
    setColor(cr, inkColor());
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 15);
    setColor(cr, palette::neonYellow());
    cairo_stroke(cr);
}

}  // namespace

void queueLauncherIcons(OutputTree& out) {
    for (const Density& d : kDensities) {
        Image img(d.pixels, d.pixels);
        cairo_scale(img.cr(), d.pixels / kDesign, d.pixels / kDesign);
        drawIcon(img.cr());
        out.queuePng(std::string(d.folder) + "/ic_launcher.png", std::move(img));
    }
}

}  // namespace assetgen
