// Frames of the pause and results overlays. The results icons leave their
// right part free: the game right-aligns red numbers there, so the plates
// are light.
#include "art/art.h"
#include "art/buttons.h"
#include "art/palette.h"
#include "art/store_icons.h"
#include "sizes.h"

#include <cmath>

namespace assetgen {
namespace {

// The outline grows with the type: size 96 gets 8.64 units and size 28 gets 2.52, so big and small
// captions look equally heavy. Callers may change the returned copy, as addResultIcon does with
// the fill.
TextStyle titleStyle(double size) {
    TextStyle t;
    t.size = size;
    t.fill = palette::neonYellow();
    t.outline = inkColor();
    t.outlineWidth = size * 0.09;
    return t;
}

// A ribbon with a notch cut 20 units into both ends. The left end is 24 units shorter than the
// right, which gives the slanted look: with y 430 and h 170 it runs from 442 to 588 on the left
// and from 430 to 600 on the right. An h of 24 or less would collapse the left end.
void banner(cairo_t* cr, double w, double y, double h, Color c) {
    cairo_move_to(cr, 10, y + 12);
    cairo_line_to(cr, w - 10, y);
    cairo_line_to(cr, w - 30, y + h / 2);
    cairo_line_to(cr, w - 10, y + h);
    cairo_line_to(cr, 10, y + h - 12);
    cairo_line_to(cr, 30, y + h / 2);
    cairo_close_path(cr);
    fillInk(cr, c, 7);
}

// Painted from back to front: glow, body, grooves, label, hole and then the crack. The cracked
// flag swaps the colours as well as adding the crack, so both outcomes share one geometry.
void goldDisc(cairo_t* cr, double cx, double cy, double r, bool cracked) {
    glow(cr, cx, cy, r * 1.5, cracked ? hex(0xff4f6a, 0.4) : hex(0xffe14d, 0.6));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillInk(cr, cracked ? hex(0x1c1628) : hex(0xf7c531), 8);
    cairo_set_line_width(cr, 3);
    // The rings start outside the label and stop 6 units short of the rim. A radius of 170 gives
    // eight rings, from 76.5 to 160.5; the small result icon with radius 40 gets two, at 18 and
    // 30.
    for (double g = r * 0.45; g < r - 6; g += 12) {
        cairo_arc(cr, cx, cy, g, 0, 2 * M_PI);
        setColor(cr, cracked ? hex(0x3b3350) : hex(0xd9a21a));
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.33, 0, 2 * M_PI);
    fillInk(cr, cracked ? palette::buttonRed() : palette::neonPink(), 5);
    // The hole keeps its 8 units at any disc size, so a much smaller disc would lose its label: at
    // r = 40 the label radius is only 13.2.
    cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
    setColor(cr, inkColor());
    cairo_fill(cr);
    if (cracked) {
        // The zigzag starts and ends slightly outside the rim, so it splits the disc from edge to
        // edge. It is paint in a sky colour, not a transparent cut, and has to come last to cross
        // the label.
        cairo_move_to(cr, cx - r * 0.2, cy - r);
        cairo_line_to(cr, cx + r * 0.05, cy - r * 0.4);
        cairo_line_to(cr, cx - r * 0.15, cy - r * 0.1);
        cairo_line_to(cr, cx + r * 0.2, cy + r * 0.4);
        cairo_line_to(cr, cx + r * 0.05, cy + r);
        cairo_set_line_width(cr, 10);
        setColor(cr, palette::skyMid());
        cairo_stroke(cr);
    }
}

// Both results share this layout; lost picks the frame colour, the disc, the ornaments and the
// banner colour.
Image resultTitle(const std::string& line1, const std::string& line2, bool lost) {
    Image img(sizes::kResultTitleW, sizes::kResultTitleH);
    cairo_t* cr = img.cr();
    const double w = img.width();
    roundedRect(cr, 20, 20, w - 40, img.height() - 40, 60);
    setColor(cr, hex(0x1c1030, 0.78));
    // The path is kept after the fill so that the stroke below follows the same rounded rectangle.
    cairo_fill_preserve(cr);
    setColor(cr, lost ? palette::buttonRed() : palette::neonCyan());
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    goldDisc(cr, w / 2, 250, 170, lost);
    for (int i = 0; i < 6; ++i) {
        // Fans six ornaments evenly about straight up, which is -pi/2 because y grows downwards.
        // The offsets run from -1.125 to 1.125 rad, so i = 0 lands about 235 units left of the
        // middle.
        double a = -M_PI / 2 + (i - 2.5) * 0.45;
        if (lost)
            eighthNote(cr, w / 2 + 260 * std::cos(a), 270 + 200 * std::sin(a), 16, hex(0x8f7fb0));
        else
            star(cr, w / 2 + 260 * std::cos(a), 260 + 210 * std::sin(a), 30, 12, 5, a);
        // star leaves a path that still has to be filled, while eighthNote is given its colour and
        // needs no fill here.
        if (!lost) fillInk(cr, palette::neonYellow(), 5);
    }
    // Comes after the disc because the disc's glow, 255 units in radius, reaches down to y = 505,
    // behind the ribbon.
    banner(cr, w, 430, 170, lost ? palette::buttonRed() : palette::buttonPurple());
    drawText(cr, line1, w / 2, 482, titleStyle(64));
    drawText(cr, line2, w / 2, 552, titleStyle(46));
    return img;
}

using IconDraw = void (*)(cairo_t*, double cx, double cy, double r);

void addResultIcon(FrameSet& frames, const std::string& name, const std::string& caption, IconDraw icon) {
    Image img(sizes::kResultIconW, sizes::kResultIconH);
    cairo_t* cr = img.cr();
    const double h = img.height();
    roundedRect(cr, 6, 6, img.width() - 12, h - 12, 40);
    fillInk(cr, palette::cream(), 7);
    // Shares the corner radius, top and height of the cream plate, so the left corners coincide.
    // It ends at x = 306, and the cream beyond that is the room left for the number.
    roundedRect(cr, 6, 6, 300, h - 12, 40);
    fillInk(cr, palette::panelLight(), 7);
    icon(cr, 70, h / 2, 50);
    TextStyle t = titleStyle(28);
    t.fill = hex(0xffffff);
    t.condensed = true;
    drawText(cr, caption, 212, h / 2, t);
    frames.add("sprites-0", name, std::move(img));
}

// Only the pole and the position follow r. The squares stay 16 units wide, a flag of 80 by 64,
// which suits the r of 50 that addResultIcon passes; another r needs another square size.
void flagIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_rectangle(cr, cx - r * 0.7, cy - r, 8, r * 2);
    setColor(cr, inkColor());
    cairo_fill(cr);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            cairo_rectangle(cr, cx - r * 0.7 + 8 + i * 16, cy - r + j * 16, 16, 16);
            setColor(cr, (i + j) % 2 ? hex(0xffffff) : inkColor());
            cairo_fill(cr);
        }
}

// Fixes the cracked flag so that goldDisc fits the IconDraw signature, and shrinks the disc to
// leave room for its glow.
void discIcon(cairo_t* cr, double cx, double cy, double r) { goldDisc(cr, cx, cy, r * 0.8, false); }

void trollIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy + 6, r * 0.8, 0, 2 * M_PI);
    fillInk(cr, hex(0x6cbf4a), 5);
    // s mirrors the horizontal offsets, so one set of numbers serves the left and right sides.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + s * r * 0.35, cy - r * 0.55);
        cairo_line_to(cr, cx + s * r * 0.7, cy - r * 1.05);
        cairo_line_to(cr, cx + s * r * 0.6, cy - r * 0.4);
        cairo_close_path(cr);
        fillInk(cr, hex(0xf3e6c4), 4);
        cairo_move_to(cr, cx + s * r * 0.12 - 8, cy - 8);
        cairo_line_to(cr, cx + s * r * 0.42 + 8, cy + 6);
        cairo_move_to(cr, cx + s * r * 0.42 - 8, cy - 8);
        cairo_line_to(cr, cx + s * r * 0.12 + 8, cy + 6);
        cairo_set_line_width(cr, 5);
        setColor(cr, inkColor());
        cairo_stroke(cr);
    }
}

}  // namespace

// The two large result titles go to the sprites-1 atlas, the rest to sprites-0. Images are moved
// into the set, so they must be finished before add is called.
void addOverlayFrames(FrameSet& frames) {
    {
        Image img(sizes::kPauseTitleW, sizes::kPauseTitleH);
        banner(img.cr(), img.width(), 20, img.height() - 40, palette::buttonPurple());
        drawText(img.cr(), "PAUSA", img.width() / 2.0, img.height() / 2.0, titleStyle(96));
        frames.add("sprites-0", "pause_title.png", std::move(img));
    }
    const int b = sizes::kRoundButton;
    addButton(frames, "sprites-0", "play1.png", "play2.png", b, b,
              roundIconFace(palette::buttonGreen(), playIcon));
    addButton(frames, "sprites-0", "play_again1.png", "play_again2.png", b, b,
              roundIconFace(palette::buttonOrange(), againIcon));
    addButton(frames, "sprites-0", "home1.png", "home2.png", b, b,
              roundIconFace(palette::buttonBlue(), homeIcon));
    frames.add("sprites-1", "levelcompleted.png", resultTitle("¡NIVEL COMPLETADO!", "¡Qué ritmo!", false));
    frames.add("sprites-1", "gameoverhero.png",
               resultTitle("FIN DE LA PARTIDA", "¡Inténtalo otra vez!", true));
    addResultIcon(frames, "end_distance.png", "DISTANCIA", flagIcon);
    addResultIcon(frames, "end_discs.png", "DISCOS", discIcon);
    addResultIcon(frames, "end_enemies.png", "TROLLS", trollIcon);
}

}  // namespace assetgen
