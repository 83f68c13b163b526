// The troll: a squat, grumpy green creature with horns and a fur loincloth.
// It faces left, the way it walks unflipped; the game flips it to walk right.
#include "animation_catalogue.h"
#include "art/art.h"
#include "art/palette.h"
#include "sizes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Shades of kSkin below 1 mark the parts meant to look further back or to stand out from the body:
// the back limbs, the feet and the nose.
const Color kSkin = hex(0x6cbf4a), kBelly = hex(0xa6d96a), kFur = hex(0x7a4a2a), kHorn = hex(0xf3e6c4);

// One frame's worth of movement. The defaults draw a live, upright, opaque troll without stars, so
// a pose function sets only what differs. F is the leg nearer the viewer, painted over the body,
// and B the one painted behind it.
struct TrollPose {
    double stepF = 0, stepB = 0;  // foot forward offsets
    double liftF = 0, liftB = 0;  // foot lifts
    // Raises the hips and all that hangs on them; the feet ignore it and keep to the floor.
    double bob = 0;
    double armSwing = 0;
    double squash = 1;  // vertical scale of the body (dying flattens it)
    double tilt = 0;    // body rotation
    // Swaps the eyes and brow for crosses and nothing else; the fall itself comes from tilt,
    // squash and alpha.
    bool dead = false;
    // Turns made by the circling stars, so 1.5 is one and a half rounds; a negative value draws
    // none.
    double stars = -1;
    double alpha = 1;
};

// The ellipse is built under the scale, but the scale is undone before the ink goes on. Stroking
// while still scaled would make the outline thicker at the sides than at the top.
void foot(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.4, 0.8);
    cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
    cairo_restore(cr);
    fillInk(cr, shade(kSkin, 0.85), 4.5);
}

// Paints back to front: back leg, back arm, body, face, front arm, front leg. Changing the order
// changes what covers what.
void drawTroll(cairo_t* cr, const TrollPose& p) {
    const double floor = sizes::kTroll - 8, cx = 78;
    // The whole figure is drawn into a group so that alpha fades it as one picture; fading part by
    // part would let the limbs show through the body.
    cairo_push_group(cr);
    // Legs and feet (walking left: forward is -x).
    double hipY = floor - 34 - p.bob;
    limb(cr, cx + 14, hipY, cx + 14 - p.stepB, floor - 8 - p.liftB, 14, shade(kSkin, 0.8));
    // The foot sits 6 units left of the end of its leg, so the toes point the way the troll walks.
    foot(cr, cx + 8 - p.stepB, floor - 6 - p.liftB);
    // From here to the matching restore the origin is the hips. Squash acts before tilt, and both
    // keep the hips in place: at squash 0.55 the top of the body drops from 74 to about 41 above
    // them. A positive tilt leans the troll to the right, which is backwards.
    cairo_save(cr);
    cairo_translate(cr, cx, hipY);
    cairo_rotate(cr, p.tilt);
    cairo_scale(cr, 1.0, p.squash);
    // Back arm.
    limb(cr, 26, -40, 38 + p.armSwing * 8, -12 + std::fabs(p.armSwing) * 2, 13, shade(kSkin, 0.8));
    // Body: a pear shape with a furry loincloth.
    cairo_move_to(cr, -38, 0);
    cairo_curve_to(cr, -46, -40, -30, -72, 0, -74);
    cairo_curve_to(cr, 30, -72, 46, -40, 38, 0);
    cairo_curve_to(cr, 20, 12, -20, 12, -38, 0);
    cairo_close_path(cr);
    fillInk(cr, kSkin, kInk);
    cairo_save(cr);
    cairo_translate(cr, -4, -28);
    cairo_scale(cr, 1.0, 0.8);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    fillInk(cr, kBelly, 0);
    cairo_move_to(cr, -38, -6);
    // Nine points, 9.5 apart, run from -38 to 38 and alternate between -2 and 8, which gives four
    // hanging tufts.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, -38 + i * 9.5, i % 2 ? 8 : -2);
    cairo_line_to(cr, 38, -10);
    cairo_curve_to(cr, 10, -2, -10, -2, -38, -6);
    cairo_close_path(cr);
    fillInk(cr, kFur, 4);
    // Head merged into the body: horns, brow, big nose, underbite.
    for (double s : {-1.0, 1.0}) {
        // Both horns mirror around x = -6, while the eyes centre on -15; that shift turns the face
        // to the left.
        cairo_move_to(cr, s * 16 - 6, -68);
        cairo_curve_to(cr, s * 24 - 6, -84, s * 30 - 6, -88, s * 34 - 6, -94);
        cairo_curve_to(cr, s * 30 - 6, -80, s * 28 - 6, -72, s * 26 - 6, -64);
        cairo_close_path(cr);
        fillInk(cr, kHorn, 4);
    }
    if (p.dead) {
        cairo_set_line_width(cr, 4);
        setColor(cr, inkColor());
        for (double ex : {-24.0, -6.0}) {
            cairo_move_to(cr, ex - 5, -58);
            cairo_line_to(cr, ex + 5, -48);
            cairo_move_to(cr, ex + 5, -58);
            cairo_line_to(cr, ex - 5, -48);
        }
        // One stroke inks both crosses, as the loop only gathers their lines into a single path.
        cairo_stroke(cr);
    } else {
        for (double ex : {-24.0, -6.0}) {
            cairo_arc(cr, ex, -53, 7, 0, 2 * M_PI);
            fillInk(cr, hex(0xfff6a8), 3);
            cairo_arc(cr, ex - 2.5, -52, 3, 0, 2 * M_PI);
            setColor(cr, inkColor());
            cairo_fill(cr);
        }
        // A single slanted brow spans both eyes. It sets no colour and relies on the ink left by
        // the last pupil.
        cairo_move_to(cr, -34, -66);
        cairo_line_to(cr, 2, -60);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, -32, -40);
    cairo_scale(cr, 1.2, 0.9);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    fillInk(cr, shade(kSkin, 0.85), 4);
    cairo_move_to(cr, -30, -26);
    cairo_curve_to(cr, -22, -18, -4, -18, 6, -26);
    cairo_set_line_width(cr, 4);
    setColor(cr, inkColor());
    cairo_stroke(cr);
    for (double tx : {-24.0, -2.0}) {
        cairo_move_to(cr, tx - 3, -22);
        cairo_line_to(cr, tx, -30);
        cairo_line_to(cr, tx + 3, -22);
        cairo_close_path(cr);
        fillInk(cr, kHorn, 2);
    }
    // Front arm with a fist.
    double handX = -40 - p.armSwing * 10, handY = -10 + std::fabs(p.armSwing) * 3;
    // Uses the same swing as the back arm with the opposite sign, so one hand goes forward while
    // the other goes back.
    limb(cr, -22, -40, handX, handY, 14, kSkin);
    cairo_arc(cr, handX, handY, 10, 0, 2 * M_PI);
    fillInk(cr, kSkin, 4);
    cairo_restore(cr);
    // Drawn after the restore, so this leg stays clear of tilt and squash and its foot stays on
    // the floor while the body falls.
    limb(cr, cx - 14, hipY, cx - 14 - p.stepF, floor - 8 - p.liftF, 14, kSkin);
    foot(cr, cx - 20 - p.stepF, floor - 6 - p.liftF);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    if (p.stars >= 0) {
        // The stars come after the group is painted, so they keep full strength while the troll
        // fades. They sit a third of a turn apart on a flat ellipse at a fixed height in the
        // image.
        for (int i = 0; i < 3; ++i) {
            double a = p.stars * 2 * M_PI + i * 2 * M_PI / 3;
            star(cr, cx - 10 + 36 * std::cos(a), 28 + 8 * std::sin(a), 9, 4, 5, a);
            fillInk(cr, palette::neonYellow(), 2.5);
        }
    }
}

// The catalogue decides how many frames there are and how they are numbered. The pose function
// gets a zero-based index and the count; being a plain function pointer, it can't be a lambda with
// captures.
void addSeries(FrameSet& frames, const std::string& name, TrollPose (*poseAt)(int, int)) {
    const Animation& a = findAnimation("Troll", name);
    for (int i = 0; i < a.numFrames; ++i) {
        Image img(sizes::kTroll, sizes::kTroll);
        drawTroll(img.cr(), poseAt(i, a.numFrames));
        frames.add("sprites-2", animationFrameName(a.prefix, a.startFrame + i), std::move(img));
    }
}

}  // namespace

void addTrollFrames(FrameSet& frames) {
    addSeries(frames, "Walking", [](int i, int n) {
        // Dividing by n, not n - 1, stops the last frame one step short of the first, so the cycle
        // repeats without a doubled frame.
        double w = 2 * M_PI * i / n;
        TrollPose p;
        p.stepF = 14 * std::sin(w);
        p.stepB = -14 * std::sin(w);
        // A foot is in the air only while it moves forward. With 8 frames, frame 0 has the front
        // foot passing the hip at lift 10, and frame 2 has it planted 14 ahead with the back foot
        // 14 behind.
        p.liftF = std::max(0.0, 10 * std::cos(w));
        p.liftB = std::max(0.0, -10 * std::cos(w));
        p.bob = 4 * std::fabs(std::sin(w));
        p.armSwing = std::sin(w);
        p.tilt = 0.05 * std::sin(w);
        return p;
    });
    addSeries(frames, "Dying", [](int i, int n) {
        // Here the last frame must reach t = 1, the final pose, hence n - 1. The series needs at
        // least two frames, as one would divide zero by zero.
        double t = double(i) / (n - 1);
        TrollPose p;
        p.dead = true;
        p.tilt = 0.5 * std::min(1.0, t * 2);
        p.squash = 1.0 - 0.45 * t;
        // A hop during the first third: it peaks at 10 when t is 1/6 and is over by t = 1/3.
        p.bob = 10 * std::sin(std::min(1.0, t * 3) * M_PI);
        p.stars = t * 1.5;
        // Opaque up to t = 0.6, then down to 1 - 0.4 / 0.5 = 0.2, so the last frame is still
        // faintly visible.
        p.alpha = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.5;
        return p;
    });
}

}  // namespace assetgen
