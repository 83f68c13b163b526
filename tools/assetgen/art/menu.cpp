// Main-menu frames: the three world cards, the bottom row (sound, partner
// projects, the musician), the fifteen level buttons, the lock mark and the
// back button that the level pages, the store and the information pages share.
#include "art/art.h"
#include "art/buttons.h"
#include "art/palette.h"
#include "sizes.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Atlas of the world cards and the back button. The level buttons go to one atlas per world and
// the bottom row to a fourth, both named in addMenuFrames.
const char* kMenuAtlas = "uis_sprites-0";

// Shared by a world's card and its level buttons, so the two match. Any number other than 1 or 2
// gives green.
Color worldColour(int world) {
    return world == 1 ? palette::buttonOrange() : world == 2 ? palette::buttonBlue() : palette::buttonGreen();
}

// Lettering with an outline of 8% of its size, so small and large labels look equally heavy: size
// 64 gets about 5 points, and 170 gets 13.6.
TextStyle bigText(double size, Color fill = hex(0xffffff)) {
    TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outline = inkColor();
    t.outlineWidth = size * 0.08;
    return t;
}

// Picture in the middle of a world card: street lamp, record shop, studio mic.
void worldEmblem(cairo_t* cr, int world, double cx, double cy) {
    // The glow comes first so that it lies behind whichever emblem follows. Any world other than 1
    // or 2 gets the microphone.
    glow(cr, cx, cy, 200, hex(0xffffff, 0.35));
    if (world == 1) {
        cairo_rectangle(cr, cx - 9, cy - 120, 18, 250);
        fillInk(cr, palette::steelDark());
        cairo_move_to(cr, cx, cy - 120);
        // The arm leaves the post's top and comes down 90 to the right at the same height, where
        // the lamp head is. Control points 50 higher lift the curve 37.5 at its peak.
        cairo_curve_to(cr, cx, cy - 170, cx + 90, cy - 170, cx + 90, cy - 120);
        cairo_set_line_width(cr, 14);
        setColor(cr, inkColor());
        cairo_stroke(cr);
        glow(cr, cx + 90, cy - 90, 90, hex(0xfff2a8, 0.8));
        roundedRect(cr, cx + 60, cy - 126, 60, 30, 10);
        fillInk(cr, palette::neonYellow());
        beamedNotes(cr, cx - 130, cy + 40, 22, palette::neonPink());
    } else if (world == 2) {
        for (int i = 0; i < 3; ++i) {
            // The middle record sits 40 higher, which puts neighbouring centres about 117 apart.
            // With a radius of 80 each record overlaps the one before it, yet its rim stays 37
            // from that one's centre, so the label of radius 28 is still visible.
            double x = cx - 110 + i * 110, y = cy + 20 - (i == 1 ? 40 : 0);
            cairo_arc(cr, x, y, 80, 0, 2 * M_PI);
            fillInk(cr, hex(0x1c1628));
            cairo_arc(cr, x, y, 28, 0, 2 * M_PI);
            fillInk(cr,
                    i == 0   ? palette::buttonRed()
                    : i == 1 ? palette::neonYellow()
                             : palette::buttonGreen(),
                    4);
        }
    } else {
        roundedRect(cr, cx - 55, cy - 160, 110, 170, 55);
        fillInk(cr, palette::steel());
        for (double y = cy - 130; y < cy; y += 22) {
            cairo_move_to(cr, cx - 44, y);
            cairo_line_to(cr, cx + 44, y);
        }
        cairo_set_line_width(cr, 4);
        setColor(cr, palette::steelDark());
        cairo_stroke(cr);
        // Angles grow clockwise on screen because y points down, so 0 to pi is the lower half: a
        // cradle under the head. Its lowest point, cy + 65, is where the stand begins.
        cairo_arc(cr, cx, cy - 20, 85, 0, M_PI);
        cairo_set_line_width(cr, 14);
        setColor(cr, inkColor());
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 8, cy + 65, 16, 60);
        fillInk(cr, palette::steelDark());
        roundedRect(cr, cx - 70, cy + 120, 140, 20, 8);
        fillInk(cr, palette::steelDark());
    }
}

// Returns the drawing of a world card as a function to be called later with the button's size. The
// world number is captured by value because this call has ended by then; kNames is static and
// needs no capture. Its empty first entry lets worlds 1 to 3 index it directly, and no other
// number may be passed.
Face worldFace(int world) {
    static const char* kNames[] = {"", "LA CALLE", "LA TIENDA", "EL ESTUDIO"};
    return [world](cairo_t* cr, double w, double h) {
        drawPlate(cr, 10, 10, w - 20, h - 24, 60, worldColour(world));
        // The window runs from y = 120 to h - 180, the same span as its gradient, leaving a strip
        // above for the world number and one below for its name.
        roundedRect(cr, 44, 120, w - 88, h - 300, 40);
        setVerticalGradient(cr, 120, h - 180, palette::skyMid(), palette::skyLow());
        cairo_fill(cr);
        worldEmblem(cr, world, w / 2, h / 2 - 20);
        drawText(cr, "MUNDO " + std::to_string(world), w / 2, 70, bigText(64));
        drawText(cr, kNames[world], w / 2, h - 110, bigText(58, palette::neonYellow()));
    };
}

// Returns the face of one level button, labelled world-stage, such as "2-3". Both numbers are
// captured by value, since the loops that supply them move on.
Face levelFace(int world, int stage) {
    return [world, stage](cairo_t* cr, double w, double h) {
        drawPlate(cr, 10, 10, w - 20, h - 24, 50, worldColour(world));
        roundedRect(cr, 40, 40, w - 80, h - 120, 36);
        setColor(cr, hex(0x1c1030, 0.35));
        cairo_fill(cr);
        std::string label = std::to_string(world) + "-" + std::to_string(stage);
        drawText(cr, label, w / 2, h / 2 - 24, bigText(170));
        for (int i = 0; i < 3; ++i) eighthNote(cr, w / 2 - 70 + i * 60, h - 62, 12, palette::neonYellow());
    };
}

// Draws the loudspeaker from 0.9 r left of cx to only 0.1 r right of it. Both sound icons use the
// free space on the right, for the waves or the cross.
void speaker(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.35);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.35);
    cairo_line_to(cr, cx + r * 0.1, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.35);
    cairo_line_to(cr, cx - r * 0.9, cy + r * 0.35);
    cairo_close_path(cr);
    fillInk(cr, hex(0xffffff), 5);
}

void soundOnIcon(cairo_t* cr, double cx, double cy, double r) {
    speaker(cr, cx - r * 0.15, cy, r);
    for (int i = 1; i <= 2; ++i) {
        // Two arcs of radius 0.65 r and 0.95 r, each opening 0.8 radians (about 46 degrees) above
        // and below the horizontal.
        cairo_arc(cr, cx, cy, r * (0.35 + i * 0.3), -0.8, 0.8);
        cairo_set_line_width(cr, 12);
        setColor(cr, inkColor());
        // Keeps the path for the second, narrower stroke. The 12-wide dark line under the 6-wide
        // white one leaves a rim of 3 on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 6);
        setColor(cr, hex(0xffffff));
        cairo_stroke(cr);
    }
}

void soundOffIcon(cairo_t* cr, double cx, double cy, double r) {
    speaker(cr, cx - r * 0.25, cy, r);
    // The sign flips both end heights, so one pass gives the falling bar of the cross and the
    // other the rising one.
    for (double s : {-1.0, 1.0})
        limb(cr, cx + r * 0.3, cy - r * 0.4 * s, cx + r * 0.95, cy + r * 0.4 * s, 10, palette::buttonRed());
}

// Draws the shackle first and the body after it: the legs end at 0.5 h while the body starts at
// 0.45 h, so their cut ends are hidden. Line widths, margins and the keyhole are in fixed points
// and do not scale with w and h.
void padlock(cairo_t* cr, double w, double h) {
    // From pi to 2 pi is the upper half, ending on the right, so the line that follows adds the
    // right leg to the same path. The left leg is stroked separately below.
    cairo_arc(cr, w / 2, h * 0.38, w * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2 + w * 0.26, h * 0.5);
    cairo_set_line_width(cr, 30);
    setColor(cr, inkColor());
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 18);
    setColor(cr, palette::steel());
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2 - w * 0.26, h * 0.38);
    cairo_line_to(cr, w / 2 - w * 0.26, h * 0.5);
    cairo_set_line_width(cr, 30);
    setColor(cr, inkColor());
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 18);
    setColor(cr, palette::steel());
    cairo_stroke(cr);
    roundedRect(cr, 18, h * 0.45, w - 36, h * 0.5, 24);
    fillInk(cr, hex(0xf7c531), 8);
    cairo_arc(cr, w / 2, h * 0.64, 16, 0, 2 * M_PI);
    setColor(cr, inkColor());
    cairo_fill(cr);
    // Filled in the colour still set from the circle above, so the two make one keyhole.
    cairo_rectangle(cr, w / 2 - 6, h * 0.64, 12, 40);
    cairo_fill(cr);
}

// Returns a wide button whose corner radius is half the plate's height, which makes both ends full
// half circles. The text is captured as a copy, so the caller's string need not outlive this call.
Face pillFace(Color base, const std::string& text, double size, bool mic) {
    return [base, text, size, mic](cairo_t* cr, double w, double h) {
        drawPlate(cr, 8, 8, w - 16, h - 22, (h - 22) / 2, base);
        double textX = w / 2;
        if (mic) {
            double mx = 76, my = h / 2 - 8;
            roundedRect(cr, mx - 22, my - 46, 44, 66, 22);
            fillInk(cr, palette::steel(), 5);
            cairo_arc(cr, mx, my + 2, 34, 0.1, M_PI - 0.1);
            cairo_set_line_width(cr, 7);
            setColor(cr, inkColor());
            cairo_stroke(cr);
            cairo_rectangle(cr, mx - 4, my + 36, 8, 24);
            cairo_fill(cr);
            // The microphone reaches to about x = 110, so the label moves 44 to the right to make
            // room for it.
            textX = w / 2 + 44;
        }
        TextStyle t = bigText(size);
        t.condensed = true;
        drawText(cr, text, textX, h / 2 - 8, t);
    };
}

}  // namespace

// Adds every menu frame. addButton takes two frame names for each face, while the lock is a single
// frame added directly. The path-like names identify the frames, so a changed spelling here is a
// different frame.
void addMenuFrames(FrameSet& frames) {
    for (int world = 1; world <= 3; ++world) {
        std::string base = "Select Level/Big Levels/Level" + std::to_string(world);
        addButton(frames, kMenuAtlas, base + "A.png", base + "B.png", sizes::kWorldW, sizes::kWorldH,
                  worldFace(world));
    }
    addButton(frames, kMenuAtlas, "Select Level/back1.png", "Select Level/back2.png", sizes::kBack,
              sizes::kBack,
              roundIconFace(palette::buttonRed(), [](cairo_t* cr, double cx, double cy, double r) {
                  // The arrow is made smaller and raised by 0.35 r to leave the lower part of the
                  // disc for the word.
                  backArrowIcon(cr, cx, cy - r * 0.35, r * 0.8);
                  TextStyle t = bigText(r * 0.55);
                  drawText(cr, "ATRÁS", cx, cy + r * 0.7, t);
              }));
    for (int world = 1; world <= 3; ++world) {
        // Each world's five buttons go into the atlas with its number, so world 2 stage 3 becomes
        // "Select Level/Small Levels/level2-3A.png" in "uis_sprites-2".
        std::string atlas = "uis_sprites-" + std::to_string(world);
        for (int stage = 1; stage <= 5; ++stage) {
            std::string base =
                "Select Level/Small Levels/level" + std::to_string(world) + "-" + std::to_string(stage);
            addButton(frames, atlas, base + "A.png", base + "B.png", sizes::kLevelW, sizes::kLevelH,
                      levelFace(world, stage));
        }
    }
    {
        // One lock picture for all worlds, kept in the first world's atlas.
        Image img(sizes::kLockW, sizes::kLockH);
        padlock(img.cr(), img.width(), img.height());
        frames.add("uis_sprites-1", "Select Level/levellocked.png", std::move(img));
    }
    const char* row = "uis_sprites-4";
    addButton(frames, row, "Select Level/sound1.png", "Select Level/sound2.png", sizes::kSound, sizes::kSound,
              roundIconFace(palette::buttonPurple(), soundOnIcon));
    // The same size as the sound-on button and a darker shade of its colour, so one can take the
    // other's place without the row shifting.
    addButton(frames, row, "Select Level/sound_mute1.png", "Select Level/sound_mute2.png", sizes::kSound,
              sizes::kSound, roundIconFace(shade(palette::buttonPurple(), 0.7), soundOffIcon));
    addButton(frames, row, "Select Level/BioZuvelin1.png", "Select Level/BioZuvelin2.png", sizes::kBioButtonW,
              sizes::kBioButtonH, pillFace(palette::neonPink(), "ZUVELIN", 54, true));
    // The three partner colours repeat the accents of their pages in info_pages.cpp; change both
    // places together to keep a button and its page alike.
    addButton(frames, row, "Select Level/quelbrook1.png", "Select Level/quelbrook2.png", sizes::kPartnerW,
              sizes::kPartnerH, pillFace(hex(0x1fa89a), "QUELBROOK", 52, false));
    addButton(frames, row, "Select Level/fenwarde1.png", "Select Level/fenwarde2.png", sizes::kPartnerW,
              sizes::kPartnerH, pillFace(hex(0xe0672b), "FENWARDE", 52, false));
    // The longest of the three names, set at 48 where the others have 52, because the button is no
    // wider.
    addButton(frames, row, "Select Level/tumbledash1.png", "Select Level/tumbledash2.png", sizes::kPartnerW,
              sizes::kPartnerH, pillFace(hex(0x6a5cff), "TUMBLEDASH", 48, false));
}

}  // namespace assetgen
