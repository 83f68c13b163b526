// Drawing vocabulary shared by all the art: colours, outlined shapes, text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct Color {
    double r, g, b, a = 1.0;
};

// 0xRRGGBB to a colour.
Color hex(std::uint32_t rgb, double alpha = 1.0);
Color mix(Color a, Color b, double t);
Color shade(Color c, double factor);  // factor < 1 darkens, > 1 lightens

void setColor(cairo_t* cr, Color c);

// The one outline colour of the cartoon style.
Color inkColor();
constexpr double kInk = 6.0;  // outline width in points at game size

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);

// Fills the current path with `fill`, then strokes it with the ink outline.
void fillInk(cairo_t* cr, Color fill, double ink = kInk);

// Vertical linear gradient over [y0, y1] as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom);

// A thick limb: an ink-outlined round-capped segment.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c);

// An eighth note (filled head, stem and flag), head centre at (x, y), head radius r.
void eighthNote(cairo_t* cr, double x, double y, double r, Color c, bool ink = true);
// Two beamed eighth notes.
void beamedNotes(cairo_t* cr, double x, double y, double r, Color c, bool ink = true);

// A soft round glow of colour c.
void glow(cairo_t* cr, double cx, double cy, double radius, Color c);

enum class Align { kLeft, kCenter, kRight };

struct TextStyle {
    double size = 60;  // font size in pixels
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 1};
    double outlineWidth = 0;  // 0: no outline
    Align align = Align::kCenter;
    double wrapWidth = 0;  // > 0: wrap lines at this width
    bool bold = true;
    bool condensed = false;
};

// Draws text whose block is centred vertically on y; x is the left edge,
// centre or right edge by the alignment. Returns the block's height.
double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);

// Width of a single line of text in the style.
double textWidth(const std::string& utf8, const TextStyle& style);
// Height of the text's block in the style (wrapped at its wrap width), as drawText returns it.
double textHeight(const std::string& utf8, const TextStyle& style);

}  // namespace assetgen
