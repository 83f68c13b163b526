// Buttons of the information pages: the four social networks (drawn as
// simple generic marks), Fenwarde's two video buttons, the crowdfunding
// button and its caption.
#include "art/art.h"
#include "art/buttons.h"
#include "art/palette.h"
#include "sizes.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// The atlas that receives all the frames made here. The "Select Level/" prefix belongs to the
// frame names, not to the atlas.
const char* kAtlas = "uis_sprites-4";

// Sets size and outline and leaves the fill at TextStyle's default; a caller that wants another
// colour sets it on the result, as the caption does.
TextStyle whiteText(double size) {
    TextStyle t;
    t.size = size;
    t.outline = inkColor();
    t.outlineWidth = size * 0.08;
    return t;
}

void letterIcon(cairo_t* cr, double cx, double cy, double r, const char* letter) {
    TextStyle t = whiteText(r * 1.8);
    drawText(cr, letter, cx, cy, t);
}

// One closed outline in fractions of r. It starts at the left, sweeps along the belly to the
// right, makes the beak from two straight lines and comes back over the head and wing.
void birdIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.9, cy + r * 0.1);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.9, cx + r * 0.6, cy + r * 0.6, cx + r * 0.7, cy - r * 0.3);
    cairo_line_to(cr, cx + r * 1.0, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.65, cy - r * 0.5);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.85, cx - r * 0.1, cy - r * 0.7, cx - r * 0.05, cy - r * 0.2);
    cairo_curve_to(cr, cx - r * 0.5, cy - r * 0.25, cx - r * 0.75, cy - r * 0.55, cx - r * 0.8,
                   cy - r * 0.65);
    cairo_curve_to(cr, cx - r * 0.9, cy - r * 0.2, cx - r * 0.6, cy + r * 0.1, cx - r * 0.45, cy + r * 0.15);
    cairo_close_path(cr);
    fillInk(cr, hex(0xffffff), 4);
}

void cameraIcon(cairo_t* cr, double cx, double cy, double r) {
    roundedRect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.45);
    // Width and colour are set once and serve the lens ring as well. The ring covers 0.23 r to
    // 0.53 r, and the frame's inner edge is at 0.7 r, so a gap stays between them.
    cairo_set_line_width(cr, r * 0.3);
    setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.38, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, cx + r * 0.5, cy - r * 0.5, r * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
}

void videoPlayIcon(cairo_t* cr, double cx, double cy, double r) {
    roundedRect(cr, cx - r, cy - r * 0.7, r * 2, r * 1.4, r * 0.4);
    fillInk(cr, hex(0xffffff), 4);
    // The triangle reaches further right than left, 0.45 r against 0.3 r, because its weight lies
    // near the upright side; this makes it look centred.
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.4);
    cairo_line_to(cr, cx + r * 0.45, cy);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.4);
    cairo_close_path(cr);
    setColor(cr, hex(0xe8323c));
    cairo_fill(cr);
}

Face videoFace(const std::string& title, Color tint) {
    // Title and tint are captured by copy because the returned face is called after this function
    // has ended, when references to its parameters would be dangling.
    return [title, tint](cairo_t* cr, double w, double h) {
        drawPlate(cr, 8, 8, w - 16, h - 22, 30, hex(0x1c1030));
        // The thumbnail spans y = 26 to h - 86, and the strip below it is left for the title. The
        // gradient uses the same two heights.
        roundedRect(cr, 26, 26, w - 52, h - 112, 18);
        setVerticalGradient(cr, 26, h - 86, tint, palette::skyTop());
        cairo_fill(cr);
        for (int i = 0; i < 7; ++i) {  // a little skyline in the thumbnail
            // The remainders give uneven but repeatable houses without a generator: widths 50, 87,
            // 84 and heights 40, 93, 66 for the first three. The pitch is fixed at 72, so the row
            // ends at x = 534 whatever w is.
            double bw = 50 + (i * 37) % 40, bh = 40 + (i * 53) % 80;
            cairo_rectangle(cr, 30 + i * 72, h - 86 - bh, bw, bh);
            setColor(cr, hex(0x1c1030, 0.8));
            cairo_fill(cr);
        }
        // The y value is the middle of the thumbnail, halfway between 26 and h - 86.
        videoPlayIcon(cr, w / 2, (h - 86) / 2 + 13, 60);
        TextStyle t = whiteText(36);
        t.condensed = true;
        drawText(cr, title, w / 2, h - 56, t);
    };
}

}  // namespace

// Queues two frame names per button, both served by one face, so a change to a face shows in both
// of its frames.
void addInfoButtonFrames(FrameSet& frames) {
    const int s = sizes::kSocial;
    addButton(frames, kAtlas, "Select Level/facebook1.png", "Select Level/facebook2.png", s, s,
              roundIconFace(hex(0x3b5bdb), [](cairo_t* cr, double cx, double cy, double r) {
                  letterIcon(cr, cx, cy, r, "f");
              }));
    addButton(frames, kAtlas, "Select Level/twitter1.png", "Select Level/twitter2.png", s, s,
              roundIconFace(hex(0x2fa8f0), birdIcon));
    addButton(frames, kAtlas, "Select Level/youtube1.png", "Select Level/youtube2.png", s, s,
              roundIconFace(hex(0xe8323c), [](cairo_t* cr, double cx, double cy, double r) {
                  // The same kind of play triangle as in videoPlayIcon(), but larger in relation
                  // to r and without the box, since the round button already frames it.
                  cairo_move_to(cr, cx - r * 0.45, cy - r * 0.6);
                  cairo_line_to(cr, cx + r * 0.7, cy);
                  cairo_line_to(cr, cx - r * 0.45, cy + r * 0.6);
                  cairo_close_path(cr);
                  fillInk(cr, hex(0xffffff), 4);
              }));
    addButton(frames, kAtlas, "Select Level/instagram1.png", "Select Level/instagram2.png", s, s,
              roundIconFace(hex(0xd6408f), cameraIcon));
    // The two video buttons differ in title and tint alone; layout and skyline are the same.
    addButton(frames, kAtlas, "Select Level/fenwardevideoA1.png", "Select Level/fenwardevideoA2.png",
              sizes::kVideoW, sizes::kVideoH, videoFace("VÍDEO: «Luz de barrio»", hex(0xe0672b)));
    addButton(frames, kAtlas, "Select Level/fenwardevideoB1.png", "Select Level/fenwardevideoB2.png",
              sizes::kVideoW, sizes::kVideoH, videoFace("VÍDEO: «Raíces»", hex(0x1fa89a)));
    addButton(frames, kAtlas, "Select Level/micromecenazgo1.png", "Select Level/micromecenazgo2.png",
              sizes::kCrowdW, sizes::kCrowdH, [](cairo_t* cr, double w, double h) {
                  drawPlate(cr, 8, 8, w - 16, h - 22, 36, palette::buttonGreen());
                  TextStyle t = whiteText(32);
                  // The condensed face helps the long word fit the plate's width.
                  t.condensed = true;
                  drawText(cr, "MICROMECENAZGO", w / 2, h / 2 - 8, t);
              });
    // A plain picture and not a button, so it is a single frame. The inner block ends the life of
    // cr before the image is moved away.
    Image caption(sizes::kCaptionW, sizes::kCaptionH);
    {
        cairo_t* cr = caption.cr();
        TextStyle t = whiteText(54);
        t.fill = palette::neonYellow();
        t.outlineWidth = 6;
        t.condensed = true;
        // The word stays clear of the arrow that points at the crowdfunding button beside it.
        drawText(cr, "¡COLABORA!", 165, caption.height() / 2.0, t);
        // The arrow is placed in fixed units with its middle at y = 60, while the word follows
        // half the image height; the two line up when the caption is 120 high.
        cairo_move_to(cr, 345, 36);
        cairo_line_to(cr, 408, 60);
        cairo_line_to(cr, 345, 84);
        cairo_close_path(cr);
        fillInk(cr, palette::neonYellow(), 5);
    }
    frames.add(kAtlas, "Select Level/colabora.png", std::move(caption));
}

}  // namespace assetgen
