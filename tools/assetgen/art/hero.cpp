// The hero: a young street musician in an orange hoodie with headphones and
// a guitar on his back, drawn from a simple skeleton so every animation is a
// real sequence of poses. All frames share one size so the bounding box, and
// with it the game's metre, never changes.
#include "animation_catalogue.h"
#include "art/art.h"
#include "art/palette.h"
#include "sizes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen {
namespace {

// Bone lengths in image units. build() turns them into joints, and torso() uses kTorso again, so
// body and joints stay matched.
constexpr double kThigh = 36, kShin = 36, kTorso = 50, kUpperArm = 27, kForearm = 25;
constexpr double kHeadR = 25, kNeck = 22;
constexpr double kFloor = sizes::kHeroH - 4;

// One frame's worth of input for drawHero(). The F limbs are drawn in front of the torso and the B
// limbs behind it. An animation sets just the fields it needs, and the defaults give a plain
// figure with the guitar on its back.
struct Pose {
    double lean = 0.08;  // torso tilt forward, radians
    double hipX = 62;    // firing steps back so the trumpet stays in the frame
    // As a shin angle does not include the thigh's, a knee is bent by making the shin smaller than
    // the thigh: thigh 0.6 with shin -0.4 folds the leg back by one radian.
    double thighF = 0, shinF = 0, thighB = 0, shinB = 0;  // absolute angles from straight down
    double armF = 0, foreF = 0.9, armB = 0, foreB = 0.9;
    double lift = 0;      // extra height above the floor
    double rotation = 0;  // whole-body spin (dying)
    bool jetpack = false;
    // Read when jetpack is set; at zero or below no flame is drawn.
    double flame = 0;   // jet flame length
    // Read when trumpet is set.
    double muzzle = 0;  // size of the trumpet's note burst
    bool trumpet = false;
    bool dizzy = false;
    double stars = -1;  // >= 0: dizzy stars at this phase
    double mouthOpen = 0;
};

struct Pt {
    double x, y;
};

// Sine goes to x and cosine to y because angles count from straight down and y grows downwards.
// Angle 0 leads down, π/2 leads forward: from (0, 0) with length 36 it gives (36, 0).
Pt along(Pt p, double angle, double len) {
    return {p.x + std::sin(angle) * len, p.y + std::cos(angle) * len};
}

// Joint positions in image units, worked out from a pose. Both arms share one shoulder and both
// legs share one hip.
struct Skeleton {
    Pt hip, neck, head, shoulder, kneeF, footF, kneeB, footB, elbowF, handF, elbowB, handB;
};

// Follows the bones outwards from the hip, so each joint needs the one before it. The spine runs
// upwards, hence the subtracted cosines, and a positive lean carries neck and head forward.
Skeleton build(const Pose& p, Pt hip) {
    Skeleton s;
    s.hip = hip;
    s.neck = {hip.x + std::sin(p.lean) * kTorso, hip.y - std::cos(p.lean) * kTorso};
    s.head = {s.neck.x + std::sin(p.lean) * kNeck, s.neck.y - std::cos(p.lean) * kNeck};
    // The shoulder sits at 82 % of the torso, 41 units up from the hip.
    s.shoulder = {hip.x + std::sin(p.lean) * kTorso * 0.82, hip.y - std::cos(p.lean) * kTorso * 0.82};
    s.kneeF = along(hip, p.thighF, kThigh);
    s.footF = along(s.kneeF, p.shinF, kShin);
    s.kneeB = along(hip, p.thighB, kThigh);
    s.footB = along(s.kneeB, p.shinB, kShin);
    s.elbowF = along(s.shoulder, p.armF, kUpperArm);
    s.handF = along(s.elbowF, p.foreF, kForearm);
    s.elbowB = along(s.shoulder, p.armB, kUpperArm);
    s.handB = along(s.elbowB, p.foreB, kForearm);
    return s;
}

// Places the hip so that the lowest foot stands on the floor (less the lift).
Skeleton grounded(const Pose& p) {
    // The first build is a measurement with the hip at height 0; the second uses the height found.
    // This works because moving the hip shifts all joints equally. With straight legs the feet are
    // at 72, the soles at 79, and the hip goes to kFloor - 79. Bending both legs therefore lowers
    // the body and doesn't raise the feet.
    Skeleton s = build(p, {p.hipX, 0});
    double lowest = std::max(s.footF.y, s.footB.y) + 7;  // sole thickness
    return build(p, {p.hipX, kFloor - lowest - p.lift});
}

const Color kSkin = hex(0xf2c29b), kHoodie = hex(0xff7a29), kJeans = hex(0x3b5bdb), kShoe = hex(0xffffff),
            kHair = hex(0x4a2a1a), kPhones = hex(0x35d0ff), kGuitar = hex(0xc2413a), kBrass = hex(0xffc93c);

void shoe(cairo_t* cr, Pt foot, double angle) {
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    // The shoe follows half of the shin's angle. A shin trailing at -1.0 turns it by +0.5, which
    // on this downward y axis tips the toe down.
    cairo_rotate(cr, -angle * 0.5);
    // The lower edge is 7 below the foot joint, the same sole thickness that grounded() allows
    // for. Change both together.
    roundedRect(cr, -8, -6, 26, 13, 6);
    fillInk(cr, kShoe, 4);
    cairo_rectangle(cr, -8, 3, 26, 4);
    setColor(cr, palette::buttonRed());
    cairo_fill(cr);
    cairo_restore(cr);
}

void leg(cairo_t* cr, Pt hip, Pt knee, Pt foot, double shinAngle, Color c) {
    limb(cr, hip.x, hip.y, knee.x, knee.y, 17, c);
    limb(cr, knee.x, knee.y, foot.x, foot.y, 15, c);
    // The shoe comes last so that it covers the end of the shin.
    shoe(cr, foot, shinAngle);
}

void arm(cairo_t* cr, Pt shoulder, Pt elbow, Pt hand, Color sleeve) {
    limb(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, 14, sleeve);
    limb(cr, elbow.x, elbow.y, hand.x, hand.y, 12, sleeve);
    cairo_arc(cr, hand.x, hand.y, 7, 0, 2 * M_PI);
    fillInk(cr, kSkin, 3.5);
}

// Hangs behind the hip and turns with the torso. The added 0.55 radians tilt the neck forward, up
// towards the shoulder.
void guitar(cairo_t* cr, const Skeleton& s, double lean) {
    cairo_save(cr);
    cairo_translate(cr, s.hip.x - 16, s.hip.y - 26);
    cairo_rotate(cr, 0.55 + lean);
    roundedRect(cr, -4, -62, 8, 50, 3);  // neck
    fillInk(cr, hex(0x6b3b1f), 3.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 2, 15, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the two circles of the body with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 20, 19, 0, 2 * M_PI);
    fillInk(cr, kGuitar, 4);
    cairo_arc(cr, 0, 12, 5, 0, 2 * M_PI);
    setColor(cr, inkColor());
    cairo_fill(cr);
    cairo_restore(cr);
}

// Takes the guitar's place on the back and turns with the lean. The flames are painted before the
// tanks, whose nozzles then hide the flames' flat upper ends.
void jetpack(cairo_t* cr, const Skeleton& s, const Pose& p) {
    cairo_save(cr);
    cairo_translate(cr, s.hip.x - 14, s.hip.y - 30);
    cairo_rotate(cr, p.lean);
    if (p.flame > 0) {
        for (double x : {-9.0, 9.0}) {
            cairo_move_to(cr, x - 8, 24);
            cairo_curve_to(cr, x - 9, 24 + p.flame * 0.5, x - 2, 24 + p.flame * 0.8, x, 24 + p.flame);
            cairo_curve_to(cr, x + 2, 24 + p.flame * 0.8, x + 9, 24 + p.flame * 0.5, x + 8, 24);
            cairo_close_path(cr);
            fillInk(cr, palette::horizon(), 0);
            cairo_move_to(cr, x - 4, 24);
            // The inner flame reaches 65 % of the outer one: with a flame of 40 they end at 50 and
            // 64.
            cairo_curve_to(cr, x - 4, 24 + p.flame * 0.4, x, 24 + p.flame * 0.6, x, 24 + p.flame * 0.65);
            cairo_curve_to(cr, x, 24 + p.flame * 0.6, x + 4, 24 + p.flame * 0.4, x + 4, 24);
            cairo_close_path(cr);
            fillInk(cr, palette::neonYellow(), 0);
        }
    }
    for (double x : {-9.0, 9.0}) {
        roundedRect(cr, x - 9, -26, 18, 52, 8);
        fillInk(cr, palette::steel(), 4);
        roundedRect(cr, x - 6, 18, 12, 9, 2);
        fillInk(cr, palette::steelDark(), 3);
    }
    roundedRect(cr, -16, -8, 32, 10, 3);
    fillInk(cr, palette::buttonRed(), 3);
    cairo_restore(cr);
}

void torso(cairo_t* cr, const Skeleton& s, double lean) {
    cairo_save(cr);
    cairo_translate(cr, s.hip.x, s.hip.y);
    // Turning by the lean around the hip puts (0, -kTorso) exactly on the neck joint from build(),
    // so the hoodie and the arms stay attached at any tilt.
    cairo_rotate(cr, lean);
    // The body runs from 6 above the neck to 8 below the hip, which covers the top of the back
    // leg.
    roundedRect(cr, -20, -kTorso - 6, 40, kTorso + 14, 14);
    fillInk(cr, kHoodie, kInk);
    // Hood strings and pocket give the hoodie its shape.
    cairo_set_line_width(cr, 3);
    setColor(cr, inkColor());
    cairo_move_to(cr, 4, -kTorso + 4);
    cairo_line_to(cr, 6, -kTorso + 22);
    cairo_move_to(cr, 12, -kTorso + 2);
    cairo_line_to(cr, 13, -kTorso + 20);
    cairo_stroke(cr);
    roundedRect(cr, -8, -16, 26, 12, 5);
    fillInk(cr, shade(kHoodie, 0.85), 3);
    // Guitar strap across the chest.
    cairo_move_to(cr, -20, -14);
    cairo_line_to(cr, 18, -kTorso + 2);
    cairo_set_line_width(cr, 6);
    setColor(cr, hex(0x6b3b1f));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void head(cairo_t* cr, const Skeleton& s, const Pose& p) {
    cairo_save(cr);
    cairo_translate(cr, s.head.x, s.head.y);
    // Taking half of the lean keeps the face looking ahead when the body bends.
    cairo_rotate(cr, p.lean * 0.5);
    // Hair: a spiky tuft behind and above.
    cairo_move_to(cr, -26, 2);
    cairo_line_to(cr, -30, -14);
    cairo_line_to(cr, -20, -18);
    cairo_line_to(cr, -22, -30);
    cairo_line_to(cr, -8, -26);
    cairo_line_to(cr, -2, -36);
    cairo_line_to(cr, 8, -26);
    cairo_line_to(cr, 22, -28);
    cairo_line_to(cr, 18, -14);
    cairo_close_path(cr);
    fillInk(cr, kHair, 4);
    cairo_arc(cr, 0, 0, kHeadR, 0, 2 * M_PI);
    fillInk(cr, kSkin, kInk);
    // Fringe over the forehead.
    cairo_move_to(cr, -22, -8);
    cairo_curve_to(cr, -18, -30, 14, -32, 22, -12);
    cairo_curve_to(cr, 10, -18, 0, -14, -6, -18);
    cairo_curve_to(cr, -10, -12, -16, -10, -22, -8);
    cairo_close_path(cr);
    fillInk(cr, kHair, 3.5);
    // Headphones: band over the top, cup over the ear.
    cairo_arc(cr, -2, -2, kHeadR + 4, M_PI * 1.05, M_PI * 1.75);
    cairo_set_line_width(cr, 7);
    setColor(cr, inkColor());
    // The same arc is stroked twice, 7 wide in ink and then 4 wide in colour, which leaves an ink
    // edge of 1.5 on either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, kPhones);
    cairo_stroke(cr);
    roundedRect(cr, -24, -9, 14, 20, 6);
    fillInk(cr, kPhones, 4);
    // Face, looking forward.
    if (p.dizzy) {
        cairo_set_line_width(cr, 3.5);
        setColor(cr, inkColor());
        for (double cx : {8.0, 19.0}) {
            cairo_move_to(cr, cx - 4, -6);
            cairo_line_to(cr, cx + 4, 2);
            cairo_move_to(cr, cx + 4, -6);
            cairo_line_to(cr, cx - 4, 2);
        }
        cairo_stroke(cr);
    } else {
        for (double cx : {9.0, 19.0}) {
            cairo_save(cr);
            cairo_translate(cr, cx, -3);
            cairo_scale(cr, 0.8, 1.0);
            cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
            // The path survives the restore but the scaling does not, so the oval eye gets an
            // outline of even width. The open mouth below uses the same order.
            cairo_restore(cr);
            fillInk(cr, hex(0xffffff), 2.5);
            cairo_arc(cr, cx + 2, -2, 2.8, 0, 2 * M_PI);
            setColor(cr, inkColor());
            cairo_fill(cr);
        }
    }
    cairo_arc(cr, 25, 4, 3.5, 0, 2 * M_PI);  // nose
    fillInk(cr, shade(kSkin, 0.9), 2.5);
    if (p.mouthOpen > 0) {
        cairo_save(cr);
        cairo_translate(cr, 14, 13);
        // The added 0.4 keeps a barely open mouth from collapsing into a line. At 0.6 the mouth is
        // a full circle of radius 5.
        cairo_scale(cr, 1.0, 0.4 + p.mouthOpen);
        cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
        cairo_restore(cr);
        fillInk(cr, hex(0x8a1f2d), 2.5);
    } else {
        cairo_arc(cr, 14, 8, 7, 0.3, M_PI - 0.5);
        cairo_set_line_width(cr, 3);
        setColor(cr, inkColor());
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void trumpet(cairo_t* cr, const Skeleton& s, double muzzle) {
    cairo_save(cr);
    // Moves to the front hand without turning, so the trumpet stays level whatever the arm does.
    cairo_translate(cr, s.handF.x, s.handF.y);
    cairo_move_to(cr, -6, -5);
    cairo_line_to(cr, 24, -5);
    cairo_line_to(cr, 40, -17);
    cairo_line_to(cr, 40, 11);
    cairo_line_to(cr, 24, 4);
    cairo_line_to(cr, -6, 4);
    cairo_close_path(cr);
    fillInk(cr, kBrass, 3.5);
    for (double x : {6.0, 13.0}) {  // valves
        roundedRect(cr, x, -13, 5, 9, 2);
        fillInk(cr, kBrass, 2.5);
    }
    if (muzzle > 0) {
        // The burst sits just beyond the bell, which ends at 40, and both its radii grow with
        // muzzle.
        star(cr, 44, -3, 9 * muzzle, 4 * muzzle, 6, muzzle);
        fillInk(cr, palette::neonYellow(), 2.5);
    }
    cairo_restore(cr);
}

// Paints from back to front: far arm and leg, the load on the back, torso, near leg, head, near
// arm. This order is what gives the flat shapes depth.
void drawHero(cairo_t* cr, const Pose& p) {
    Skeleton s = grounded(p);
    cairo_save(cr);
    if (p.rotation != 0) {
        double cx = sizes::kHeroW / 2.0, cy = sizes::kHeroH / 2.0 + 10;
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, p.rotation);
        // A turned body needs more width, so it is shrunk to 85 % around the same centre it spins
        // about.
        cairo_scale(cr, 0.85, 0.85);
        cairo_translate(cr, -cx, -cy);
    }
    Color backSleeve = shade(kHoodie, 0.8), backJeans = shade(kJeans, 0.8);
    arm(cr, s.shoulder, s.elbowB, s.handB, backSleeve);
    leg(cr, s.hip, s.kneeB, s.footB, p.shinB, backJeans);
    if (p.jetpack)
        jetpack(cr, s, p);
    else
        guitar(cr, s, p.lean);
    torso(cr, s, p.lean);
    leg(cr, s.hip, s.kneeF, s.footF, p.shinF, kJeans);
    head(cr, s, p);
    arm(cr, s.shoulder, s.elbowF, s.handF, kHoodie);
    if (p.trumpet) trumpet(cr, s, p.muzzle);
    cairo_restore(cr);
    // Drawn after the restore, so the stars circle a fixed spot near the top of the frame and do
    // not turn with the body. They are a third of a turn apart, and a phase of 1 is one full
    // round.
    if (p.stars >= 0) {
        for (int i = 0; i < 3; ++i) {
            double a = p.stars * 2 * M_PI + i * 2 * M_PI / 3;
            star(cr, 65 + 34 * std::cos(a), 30 + 9 * std::sin(a), 9, 4, 5, a);
            fillInk(cr, palette::neonYellow(), 2.5);
        }
    }
}

// One stride: legs swing opposite, knees fold on the forward swing, arms
// counter-swing; phase 0..1.
Pose runPose(double phase) {
    double a = 2 * M_PI * phase;
    Pose p;
    p.lean = 0.16;
    // At w = 0 the thigh hangs straight and the knee is folded by 1.4; at a quarter turn the thigh
    // is at 0.62 and the fold is down to 0.25. The back leg runs half a turn later.
    auto legAt = [](double w, double& thigh, double& shin) {
        thigh = 0.62 * std::sin(w);
        double bend = 0.25 + 1.15 * std::max(0.0, std::cos(w));  // folded while swinging forward
        shin = thigh - bend;
    };
    legAt(a, p.thighF, p.shinF);
    legAt(a + M_PI, p.thighB, p.shinB);
    p.armF = -0.75 * std::sin(a);
    p.foreF = p.armF + 1.5;
    p.armB = 0.75 * std::sin(a);
    p.foreB = p.armB + 1.5;
    // The body is 4 higher as the legs pass each other and touches down at full stride, twice per
    // cycle.
    p.lift = 4 * std::fabs(std::cos(a));
    return p;
}

using PoseAt = std::function<Pose(int index, int count)>;

// The catalogue decides the number of frames and their names; poseAt turns an index into a pose.
// Jumping, Landing and Dying divide by count - 1, so they need at least two frames.
void addAnimation(FrameSet& frames, const std::string& name, const PoseAt& poseAt) {
    const Animation& a = findAnimation("Hero", name);
    for (int i = 0; i < a.numFrames; ++i) {
        Image img(sizes::kHeroW, sizes::kHeroH);
        drawHero(img.cr(), poseAt(i, a.numFrames));
        frames.add("sprites-1", animationFrameName(a.prefix, a.startFrame + i), std::move(img));
    }
}

// Smooth step from 0 to 1 with no speed at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. It
// does not clamp, so callers keep t within 0 to 1.
double ease(double t) { return t * t * (3 - 2 * t); }

}  // namespace

void addHeroFrames(FrameSet& frames) {
    // Dividing by n and not n - 1 leaves out phase 1, which equals phase 0 and would show the same
    // pose twice when the run loops.
    addAnimation(frames, "Running", [](int i, int n) { return runPose(double(i) / n); });

    addAnimation(frames, "Jumping", [](int i, int n) {
        double t = double(i) / (n - 1);
        Pose p;
        // The push-off takes the first three frames whatever the length, with k at 0, 0.5 and 1.
        if (i < 3) {  // push off: legs extend, arms swing up
            double k = i / 2.0;
            p.lean = 0.1;
            p.thighF = 0.2 - 0.2 * k;
            p.shinF = -0.1;
            p.thighB = -0.3 - 0.2 * k;
            p.shinB = -0.6;
            p.armF = 0.5 + 2.0 * k;
            p.foreF = p.armF + 0.4;
            p.armB = -0.3 + 1.8 * k;
            p.foreB = p.armB + 0.4;
        } else {  // tuck in the air, one knee high, arms up
            double k = ease((t - 0.2) / 0.8);
            p.lean = 0.12;
            p.thighF = 1.0 + 0.4 * k;
            p.shinF = p.thighF - 1.9;
            p.thighB = -0.2 + 0.3 * k;
            p.shinB = p.thighB - 1.2;
            p.armF = 2.6 - 0.6 * k;
            p.foreF = p.armF + 0.5;
            p.armB = 2.2 - 0.8 * k;
            p.foreB = p.armB + 0.6;
            p.mouthOpen = 0.4;
        }
        return p;
    });

    addAnimation(frames, "Flying", [](int i, int n) {
        (void)n;
        // Flight is timed by frame number, counted from 1, so a longer animation doesn't stretch
        // the ignition.
        int f = i + 1;
        Pose p;
        p.jetpack = true;
        double ignite = std::min(1.0, f / 16.0);
        p.lean = 0.1 + 0.35 * ease(ignite);
        p.thighF = 0.3 - 0.7 * ease(ignite);
        p.shinF = p.thighF - 0.5;
        p.thighB = -0.2 - 0.6 * ease(ignite);
        p.shinB = p.thighB - 0.9;
        p.armF = 1.4;
        p.foreF = 2.2;
        p.armB = 1.1;
        p.foreB = 2.0;
        // Frames 17 to 23 hold exactly one flicker cycle. Ignition is complete at 16, so nothing
        // else moves in them, and the seven can repeat without a jump.
        double flicker = (f >= 17 && f <= 23) ? std::sin((f - 17) * 2 * M_PI / 7) : std::sin(f * 1.7);
        p.flame = 8 + 30 * ignite + 9 * flicker;
        p.lift = 6 * ignite;
        p.mouthOpen = f < 6 ? 0.5 : 0;
        return p;
    });

    addAnimation(frames, "Landing", [](int i, int n) {
        double t = double(i) / (n - 1);
        double squat = std::sin(t * M_PI);  // down, then back up into the stride
        // All angles are set again below; what stays from the stride is its lift of 4.
        Pose p = runPose(0.0);
        p.lean = 0.2 + 0.25 * squat;
        p.thighF = 0.9 * squat + 0.1;
        p.shinF = p.thighF - 1.9 * squat - 0.2;
        p.thighB = 0.5 * squat - 0.2;
        p.shinB = p.thighB - 1.6 * squat - 0.3;
        p.armF = 1.2 * squat + 0.2;
        p.foreF = p.armF + 0.6;
        p.armB = -0.9 * squat;
        p.foreB = p.armB + 0.8;
        return p;
    });

    addAnimation(frames, "Firing", [](int i, int n) {
        Pose p = runPose(double(i) / n);
        p.trumpet = true;
        // Frame 0 raises the trumpet without a burst, then recoil falls from 1 over 2/3 to 1/3 in
        // frames 1 to 3, and muzzle with it from 1.1 to about 0.77.
        double recoil = i >= 1 && i <= 3 ? 1.0 - (i - 1) / 3.0 : 0.0;
        p.hipX = 34;
        p.armF = 1.25 - 0.15 * recoil;
        p.foreF = 1.6;
        p.lean = 0.1 - 0.08 * recoil;
        p.muzzle = recoil > 0 ? 0.6 + 0.5 * recoil : 0;
        p.mouthOpen = 0.3;
        return p;
    });

    addAnimation(frames, "Dying", [](int i, int n) {
        double t = double(i) / (n - 1);
        Pose p;
        p.dizzy = true;
        p.mouthOpen = 0.6;
        p.thighF = 0.6;
        p.shinF = 0.1;
        p.thighB = -0.4;
        p.shinB = -0.9;
        p.armF = 2.6;
        p.foreF = 3.0;
        p.armB = 2.2;
        p.foreB = 2.8;
        p.lean = -0.2 - 0.2 * std::min(1.0, t * 4);
        // The fall backwards starts after a fifth of the time; max() holds the angle at zero until
        // then.
        p.rotation = -1.35 * ease(std::max(0.0, (t - 0.2) / 0.8));
        // One hop that peaks at 16 when t = 0.2 and is over at t = 0.4.
        p.lift = 20 * std::sin(std::min(1.0, t * 2.5) * M_PI) * (1 - t);
        p.stars = t * 2;
        return p;
    });
}

}  // namespace assetgen
