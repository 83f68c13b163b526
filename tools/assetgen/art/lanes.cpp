// Lane pieces. Every piece stands on the street's top (the game places all
// lanes there), so a piece's height is the height of its walking surface:
// the street is 160 high, the steel platforms reach 330 above it, and the
// billboard's walkway sits at 0.66583 of its 841-point height (560).
#include "art/art.h"
#include "art/palette.h"
#include "sizes.h"

#include <cmath>

namespace assetgen {
namespace {

using sizes::kPieceW;

// The side on which a piece ends in the open. An end piece is inset on that side and closed off
// there, while kNone runs to both image edges so that copies can stand next to each other.
enum class End { kNone, kLeft, kRight };

// Draws one street piece from the back forwards: asphalt from y = 34 down, dashes and speckles,
// then the curb in the top 34 points, and last the end cap. With y = 0 as the image top, the curb
// stones' upper edge is the running surface.
void street(cairo_t* cr, End end) {
    const double h = sizes::kGroundH;
    double x0 = end == End::kLeft ? 40 : 0, x1 = end == End::kRight ? kPieceW - 40 : kPieceW;
    // Asphalt with a dashed centre line; the dash period divides the width.
    cairo_rectangle(cr, x0, 34, x1 - x0, h - 34);
    setVerticalGradient(cr, 34, h, palette::asphalt(), shade(palette::asphalt(), 0.7));
    cairo_fill(cr);
    // Each dash is 64 long with 32 free on both sides of its 128 period, so the gap across a joint
    // between two pieces is also 64. A dash that would cross an inset end is dropped whole: on the
    // left piece the one at 32 starts before x0 = 40, so the first drawn is at 160.
    for (double x = 32; x < kPieceW; x += 128) {
        if (x < x0 || x + 64 > x1) continue;
        roundedRect(cr, x, 98, 64, 10, 4);
        setColor(cr, palette::neonYellow());
        cairo_fill(cr);
    }
    for (double x = 8; x < kPieceW; x += 24) {  // tar speckles, fixed pattern
        if (x < x0 + 4 || x > x1 - 4) continue;
        // The height comes from x alone, so every run gives the same picture. It stays between 60
        // and 140, inside the asphalt: x = 8 gives 58.4 and a dot at 118.4, and x = 32 gives
        // 233.6, which wraps to 73.6 and a dot at 133.6.
        cairo_arc(cr, x, 60 + std::fmod(x * 7.3, 80), 2, 0, 2 * M_PI);
        setColor(cr, hex(0x4a4262));
        cairo_fill(cr);
    }
    // Curb stones on top: the running surface.
    for (double x = x0; x < x1; x += 64) {
        // The last stone is cut to what is left before x1, so it never sticks out past an inset
        // end.
        double w = std::min(64.0, x1 - x);
        cairo_rectangle(cr, x, 0, w, 22);
        setColor(cr, (static_cast<int>(x / 64) % 2) ? palette::curb() : shade(palette::curb(), 0.93));
        cairo_fill(cr);
        cairo_rectangle(cr, x + w - 2, 0, 2, 22);
        setColor(cr, shade(palette::curb(), 0.7));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x0, 22, x1 - x0, 12);
    setColor(cr, shade(palette::curb(), 0.6));
    cairo_fill(cr);
    cairo_rectangle(cr, x0, 0, x1 - x0, 4);
    setColor(cr, hex(0xffffff, 0.6));
    cairo_fill(cr);
    if (end != End::kNone) {  // the street ends in a rounded curb and a dark edge
        double x = end == End::kLeft ? x0 : x1;
        // The circle is 34 across, as high as the curb and its shadow band together, and reaches
        // 17 past the inset end. With an inset of 40 it keeps 23 points clear of the image edge.
        cairo_arc(cr, x, 17, 17, 0, 2 * M_PI);
        fillInk(cr, palette::curb(), 4);
        cairo_rectangle(cr, end == End::kLeft ? x0 : x1 - 10, 34, 10, h - 34);
        setColor(cr, shade(palette::asphalt(), 0.5));
        cairo_fill(cr);
    }
}

// Rivets along a deck, the first 16 in from x0 and then every 32. On a full-width piece the last
// one is 16 from the far edge, so the spacing carries on unbroken into the next piece.
void rivets(cairo_t* cr, double x0, double x1, double y) {
    for (double x = x0 + 16; x < x1 - 8; x += 32) {
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        setColor(cr, palette::steelDark());
        cairo_fill(cr);
    }
}

// Steel deck from x0 to x1 with a truss below and a pillar to the street.
void platform(cairo_t* cr, double x0, double x1, double pillarX, bool start) {
    // The pillar goes down to the image bottom, which is the street's top, so the deck at y = 0
    // ends up kMiddleH above the street. x0 above 0 or x1 below kPieceW marks a free end; the deck
    // code below tests exactly that.
    const double h = sizes::kMiddleH;
    // Pillar first, behind the truss.
    cairo_rectangle(cr, pillarX - 14, 70, 28, h - 70);
    setColor(cr, palette::steelDark());
    cairo_fill(cr);
    cairo_rectangle(cr, pillarX - 6, 70, 6, h - 70);
    setColor(cr, shade(palette::steel(), 1.1));
    cairo_fill(cr);
    roundedRect(cr, pillarX - 26, h - 14, 52, 14, 3);
    fillInk(cr, palette::steelDark(), 3);
    // Truss: a lower chord with diagonal braces every 64 points.
    cairo_rectangle(cr, x0 + 6, 74, x1 - x0 - 12, 10);
    setColor(cr, palette::steelDark());
    cairo_fill(cr);
    cairo_set_line_width(cr, 7);
    for (double x = 0; x < kPieceW; x += 64) {
        // Each brace is a V from the deck's underside to the lower chord, squeezed to fit the
        // inset ends. For a deck ending at 164 the third V runs from 128 to 158; for one starting
        // at 64 the first has a negative width and is skipped, as is anything under 20.
        double a = std::max(x, x0 + 6), b = std::min(x + 64, x1 - 6);
        if (b - a < 20) continue;
        cairo_move_to(cr, a, 34);
        cairo_line_to(cr, (a + b) / 2, 80);
        cairo_line_to(cr, b, 34);
    }
    // All the braces gathered by the loop are one path, so a single stroke paints them.
    setColor(cr, palette::steelDark());
    cairo_stroke(cr);
    // Deck.
    roundedRect(cr, x0, 0, x1 - x0, 36, (x0 > 0 || x1 < kPieceW) ? 12 : 0);
    setVerticalGradient(cr, 0, 36, shade(palette::steel(), 1.25), palette::steel());
    cairo_fill(cr);
    // The highlight stops 8 short of a free end to keep off the rounded corner, but runs to the
    // image edge where another piece joins. A deck from 0 to 164 gets one from 0 to 156.
    cairo_rectangle(cr, x0 + (x0 > 0 ? 8 : 0), 0, x1 - x0 - (x0 > 0 ? 8 : 0) - (x1 < kPieceW ? 8 : 0), 5);
    setColor(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
    cairo_rectangle(cr, x0, 30, x1 - x0, 6);
    setColor(cr, palette::steelDark());
    cairo_fill(cr);
    rivets(cr, x0, x1, 18);
    if (start) {  // hazard stripes and a green go-lamp mark the start piece
        cairo_save(cr);
        cairo_rectangle(cr, x0 + 20, 8, x1 - x0 - 40, 20);
        // The preserved path is filled yellow next, while the clip stays on to trim the slanted
        // stripes, which begin before the band and run past it. The band also hides the rivets
        // beneath it, except the outermost at each end.
        cairo_clip_preserve(cr);
        setColor(cr, palette::neonYellow());
        cairo_fill(cr);
        // A stripe is 14 wide in a period of 28, so dark and yellow take equal shares. It leans 14
        // to the right between y = 28 and y = 8.
        for (double x = x0; x < x1 + 40; x += 28) {
            cairo_move_to(cr, x, 28);
            cairo_line_to(cr, x + 14, 28);
            cairo_line_to(cr, x + 28, 8);
            cairo_line_to(cr, x + 14, 8);
            cairo_close_path(cr);
        }
        setColor(cr, inkColor());
        cairo_fill(cr);
        // Lifts the clip; without this the lamp, which hangs below the deck, would not show at
        // all.
        cairo_restore(cr);
        cairo_move_to(cr, 128, 84);
        cairo_line_to(cr, 128, 110);
        cairo_set_line_width(cr, 4);
        setColor(cr, inkColor());
        cairo_stroke(cr);
        glow(cr, 128, 126, 40, hex(0x5dff8a, 0.6));
        roundedRect(cr, 96, 108, 64, 38, 10);
        fillInk(cr, hex(0x1c1628), 4);
        eighthNote(cr, 122, 136, 6, hex(0x5dff8a), false);
        eighthNote(cr, 140, 132, 5, hex(0x5dff8a), false);
    }
}

// Draws a floating slab with no pillar. Its joined sides are pushed 20 past the image, so the cut
// falls where the 24-point corner has almost flattened out: at the image edge the curve is only
// about 0.3 from full height, and neighbours meet without a notch.
void airSlab(cairo_t* cr, End end) {
    double x0 = end == End::kLeft ? 30 : -20, x1 = end == End::kRight ? kPieceW - 30 : kPieceW + 20;
    glow(cr, (x0 + x1) / 2, 30, 150, hex(0x3ee6ff, 0.18));
    roundedRect(cr, x0, 4, x1 - x0, 48, 24);
    setVerticalGradient(cr, 4, 52, palette::panelLight(), palette::panel());
    cairo_fill(cr);
    roundedRect(cr, x0, 4, x1 - x0, 10, 5);
    setColor(cr, palette::neonCyan());
    cairo_fill(cr);
    for (double x = 24; x < kPieceW; x += 52) {
        // Keeps the lights off the rounded ends. On the left piece the limit is 30 + 20 = 50, so
        // the light at 24 is left out and the first is at 76.
        if (x < x0 + 20 || x > x1 - 20) continue;
        cairo_arc(cr, x, 36, 6, 0, 2 * M_PI);
        setColor(cr, palette::neonPink());
        cairo_fill(cr);
    }
    // The middle of the visible part only: the overhang is cut off first, so the beam is centred
    // on what the player sees. An end piece's beam moves 15 towards its joined side.
    double mid = (std::max(x0, 0.0) + std::min(x1, double(kPieceW))) / 2;
    cairo_move_to(cr, mid - 24, 52);
    cairo_line_to(cr, mid, sizes::kAirH - 6);
    cairo_line_to(cr, mid + 24, 52);
    cairo_close_path(cr);
    setColor(cr, hex(0x3ee6ff, 0.35));
    cairo_fill(cr);
}

// Draws the billboard from the back forwards: posts and braces, the panel with its lettering, the
// lamps, and the walkway last, so that it covers the post tops.
void billboard(cairo_t* cr) {
    const double w = sizes::kHoardingW, h = sizes::kHoardingH;
    // The surface is given as a share of the height from the bottom, while cairo counts from the
    // top, so it is turned round here: 841 - 560 leaves about 281. Everything below is placed from
    // this value.
    const double walk = h - h * sizes::kHoardingSurface;  // walkway top, from the image top
    // Posts and bracing down to the street.
    for (double x : {170.0, 550.0}) {
        // Starts 20 below the walkway's top; the walkway is 22 thick, so the two overlap by 2 and
        // no gap opens between them.
        cairo_rectangle(cr, x - 18, walk + 20, 36, h - walk - 20);
        setColor(cr, palette::steelDark());
        cairo_fill(cr);
        cairo_rectangle(cr, x - 8, walk + 20, 8, h - walk - 20);
        setColor(cr, palette::steel());
        cairo_fill(cr);
        roundedRect(cr, x - 40, h - 16, 80, 16, 4);
        fillInk(cr, palette::steelDark(), 3);
    }
    cairo_set_line_width(cr, 9);
    setColor(cr, palette::steelDark());
    // A crossed pair is drawn only if its full 150 fits above the street. With walk at 281 they
    // start at 321 and 521; a third at 721 would end at 871, below the image.
    for (double y = walk + 40; y + 150 < h; y += 200) {
        cairo_move_to(cr, 170, y);
        cairo_line_to(cr, 550, y + 150);
        cairo_move_to(cr, 550, y);
        cairo_line_to(cr, 170, y + 150);
    }
    cairo_stroke(cr);
    // Panel above the walkway.
    roundedRect(cr, 16, 34, w - 32, walk - 44, 10);
    fillInk(cr, hex(0x1c1628), 8);
    // Inset 14 from the dark panel on all four sides. It ends at walk - 24, which is also where
    // the gradient ends, so change these together.
    roundedRect(cr, 30, 48, w - 60, walk - 72, 6);
    setVerticalGradient(cr, 48, walk - 24, palette::neonPink(), palette::buttonPurple());
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        double x = 60 + i * 100, y = 96 + (i % 3) * 60;
        eighthNote(cr, x, y + 60, 12, hex(0xffffff, 0.25), false);
    }
    glow(cr, 140, 180, 110, hex(0xffe14d, 0.5));
    cairo_arc(cr, 140, 180, 82, 0, 2 * M_PI);
    fillInk(cr, hex(0x1c1628), 5);
    cairo_arc(cr, 140, 180, 28, 0, 2 * M_PI);
    fillInk(cr, palette::neonYellow(), 3);
    TextStyle title;
    title.size = 92;
    title.outlineWidth = 7;
    title.outline = inkColor();
    drawText(cr, "ZUVELIN", 440, 140, title);
    TextStyle sub;
    sub.size = 34;
    sub.fill = palette::neonYellow();
    sub.outline = inkColor();
    sub.outlineWidth = 4;
    drawText(cr, "¡EN DIRECTO ESTA NOCHE!", 430, 236, sub);
    // Lamps on top of the panel.
    for (double x : {150.0, 360.0, 570.0}) {
        glow(cr, x, 40, 60, hex(0xfff2a8, 0.45));
        roundedRect(cr, x - 26, 4, 52, 20, 8);
        fillInk(cr, palette::steelDark(), 4);
    }
    // Walkway: a grated steel ledge, the surface the hero runs on.
    cairo_rectangle(cr, 0, walk, w, 22);
    setVerticalGradient(cr, walk, walk + 22, shade(palette::steel(), 1.2), palette::steelDark());
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::steelDark());
    for (double x = 10; x < w; x += 20) {
        cairo_move_to(cr, x, walk + 5);
        cairo_line_to(cr, x, walk + 18);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, walk, w, 4);
    setColor(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
}

// Draws one frame on an image of its own, so no clip, line width or colour carries over between
// pieces. Draw can be any callable that takes a cairo_t*, which lets billboard be passed without a
// lambda. The image is moved into the frame set and must not be used afterwards.
template <typename Draw>
void addPiece(FrameSet& frames, const std::string& name, int w, int h, Draw draw) {
    Image img(w, h);
    draw(img.cr());
    frames.add("sprites-0", name, std::move(img));
}

}  // namespace

// Adds all lane frames to the atlas "sprites-0". The left, middle and right pieces of one lane
// share an image size, and the inset is drawn inside it, so end pieces take up as much room as
// middle ones.
void addLaneFrames(FrameSet& frames) {
    using sizes::kGroundH;
    using sizes::kMiddleH;
    addPiece(frames, "groundMiddle.png", kPieceW, kGroundH, [](cairo_t* cr) { street(cr, End::kNone); });
    addPiece(frames, "groundLeft.png", kPieceW, kGroundH, [](cairo_t* cr) { street(cr, End::kLeft); });
    addPiece(frames, "groundRight.png", kPieceW, kGroundH, [](cairo_t* cr) { street(cr, End::kRight); });
    addPiece(frames, "midMiddle.png", kPieceW, kMiddleH,
             [](cairo_t* cr) { platform(cr, 0, kPieceW, 128, false); });
    // The pillar stands at 60 here, not 128, because the lamp box fills 96 to 160; the pillar's
    // foot reaches only to 86.
    addPiece(frames, "midStart.png", kPieceW, kMiddleH,
             [](cairo_t* cr) { platform(cr, 0, kPieceW, 60, true); });
    addPiece(frames, "midLeft.png", kPieceW, kMiddleH,
             [](cairo_t* cr) { platform(cr, 64, kPieceW, 150, false); });
    addPiece(frames, "midRight.png", kPieceW, kMiddleH,
             [](cairo_t* cr) { platform(cr, 0, 164, 100, false); });
    addPiece(frames, "airMiddle.png", kPieceW, sizes::kAirH, [](cairo_t* cr) { airSlab(cr, End::kNone); });
    addPiece(frames, "airLeft.png", kPieceW, sizes::kAirH, [](cairo_t* cr) { airSlab(cr, End::kLeft); });
    addPiece(frames, "airRight.png", kPieceW, sizes::kAirH, [](cairo_t* cr) { airSlab(cr, End::kRight); });
    addPiece(frames, "hoarding1.png", sizes::kHoardingW, sizes::kHoardingH, billboard);
}

}  // namespace assetgen
