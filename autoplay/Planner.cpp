#include "Planner.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Escape.h"

namespace autoplay {

namespace {
constexpr float kHitCost = 1000;
constexpr float kCloseCall = 10;  // points between the hero and a troll that count as too close
constexpr float kCloseCost = 300;
constexpr float kDoorValue = 2000;
constexpr float kTouchCost = 0.5f;
constexpr float kAirCost = 0.2f;
constexpr float kOffScreenCost = 150;
constexpr float kScarceShot = 1500;  // a shot's extra cost, shared out over the bullets left  // per point
                                     // above the carrying surface at the end of the look-ahead
constexpr float kMissWeight = 3;     // a bullet that kills nothing leaves a troll to dodge or shoot later
constexpr float kFirstShotMiss = 400;
constexpr float kSpentBeforeALife = 0.8f;  // of a hit's cost: what a shot may cost at most
constexpr float kMetresPerShot = 25;       // about how often a long level needs a bullet
constexpr float kLongWayCost = 200;
constexpr float kLongWayCap = 600;
constexpr float kSureShot = 15;  // points of a bullet's height that must go into a troll
constexpr float kCloseShot = 4;  // the same, when nothing else gets through
constexpr int kShotSpacing = 6;  // updates between two planned shots

/// Gap between two boxes: negative when they overlap.
float gap(const Box& a, const Box& b) {
    const float dx = std::max(b.x - a.right(), a.x - b.right());
    const float dy = std::max(b.y - a.top(), a.y - b.top());
    return std::max(dx, dy);
}

float closestTroll(const World& w) {
    if (w.blinking || w.powerUp == kHeroPowerUpInvisible) return 1e9f;
    const Box hero = w.heroBox();
    float closest = 1e9f;
    for (const SimTroll& t : w.trolls) {
        if (t.gone || !t.walking) continue;
        closest = std::min(closest, gap(hero, t.box));
    }
    return closest;
}

/// A scripted plan's inputs for update `t`.
void playScripted(World& w, const std::vector<uint8_t>& script, int t, bool& fingerDown, int& firedShots,
                  float& score) {
    const uint8_t input = t < int(script.size()) ? script[size_t(t)] : 0;
    if ((input & kScriptFire) && fire(w)) ++firedShots;
    if (!(input & kScriptToggle)) return;
    if (fingerDown) {
        release(w);
    } else {
        press(w);
        score -= kTouchCost;
    }
    fingerDown = !fingerDown;
}

bool shoots(const Plan& p) {
    return p.shots > 0 ||
           std::any_of(p.script.begin(), p.script.end(), [](uint8_t input) { return input & kScriptFire; });
}

Plan shifted(Plan p) {
    if (!p.script.empty()) {
        // A script from the escape search was chosen with its shots: they stay part of it.
        p.script.erase(p.script.begin());
        return p;
    }
    auto earlier = [](int& at) {
        if (at > 0) --at;
    };
    earlier(p.releaseAt);
    earlier(p.pressAt);
    earlier(p.press2At);
    p.shots = 0;
    return p;
}
}  // namespace

Goals Goals::forTarget(eLevelTargetType target) {
    Goals g;
    g.target = target;
    if (target == kLevelTargetCoins) g.discValue = 12;
    if (target == kLevelTargetEnemies) {
        g.killValue = 80;
        g.shotCost = 30;  // bullets are what the level is won with: a shot that misses is a loss
        g.pickupValue = 25;
    }
    return g;
}

float Planner::shotCost(int bullets, int metresLeft) const {
    if (goals_.killValue > 0) return goals_.shotCost;
    // The last few bullets are kept for the trolls nothing else gets past, and a long way still to
    // go with few bullets makes each one dearer.
    const float wanted = float(metresLeft) / kMetresPerShot;
    return goals_.shotCost + kScarceShot / float(bullets + 1) +
           std::min(kLongWayCap, kLongWayCost * wanted / float(bullets + 1));
}

bool touchTaken(const World& w) {
    if (w.state == kHeroStateDying || w.state == kHeroStateFinished) return false;
    if (w.state == kHeroStateRunning && w.y != w.mem.groundY) return false;
    if (w.powerUp == kHeroPowerUpJet) return w.state != kHeroStateFlying;
    return w.mem.jumpCount == 0;
}

bool mayLift(const World& w) { return !(w.state == kHeroStateJumping && w.mem.jumpTime < 0.31f); }

Outcome Planner::simulate(World w, const Plan& plan, bool fingerDown) const {
    Outcome out;
    w.shotMargin = plan.closeShots ? kCloseShot : kSureShot;
    int pressedAt = fingerDown ? -1000 : -1;
    int holdFor = plan.hold;
    int stage = 0;  // touches taken so far
    float closest = 1e9f;
    float peak = w.y;
    int firedShots = 0;
    const int startBullets = w.bullets;
    const bool scripted = !plan.script.empty();
    for (int t = 0; t < goals_.horizon; ++t) {
        if (scripted) {
            playScripted(w, plan.script, t, fingerDown, firedShots, out.score);
        } else {
            if (firedShots < plan.shots && t >= plan.shotAt + firedShots * kShotSpacing && fire(w))
                ++firedShots;
            if (fingerDown) {
                const bool due = (pressedAt == -1000) ? (plan.releaseAt >= 0 && t >= plan.releaseAt)
                                                      : t >= pressedAt + holdFor;
                if (due && mayLift(w)) {
                    release(w);
                    fingerDown = false;
                }
            } else {
                const int want = stage == 0 ? plan.pressAt : stage == 1 ? plan.press2At : -1;
                if (want >= 0 && t >= want && touchTaken(w)) {
                    press(w);
                    fingerDown = true;
                    pressedAt = t;
                    holdFor = stage == 0 ? plan.hold : plan.hold2;
                    ++stage;
                    out.score -= kTouchCost;
                }
            }
        }
        const int hitsBefore = w.hits;
        step(w, goals_.dt);
        if (w.hits > hitsBefore) {
            // Sooner is worse: there is less time left to set it right.
            out.score -= kHitCost * (2.0f - float(t) / float(goals_.horizon));
        }
        peak = std::max(peak, w.y);
        const float c = closestTroll(w);
        if (c < closest) closest = c;
        if (w.reachedDoor) break;
    }
    out.hits = w.hits;
    // Out of the top of the screen (a Bumper jump from a billboard): a long fall that cannot dodge.
    const float over = peak + w.rules.heroH - w.rules.visibleHeight;
    if (over > 0 && w.powerUp != kHeroPowerUpJet) out.score -= kOffScreenCost + kAirCost * over;
    // Still in the air when the look-ahead ends: the higher, the longer the hero cannot dodge.
    if (w.state == kHeroStateJumping || w.state == kHeroStateLanding || w.state == kHeroStateFlying) {
        if (w.powerUp != kHeroPowerUpJet) out.score -= kAirCost * std::max(0.0f, w.y - w.mem.groundY);
    }
    if (closest < kCloseCall) out.score -= kCloseCost * (1 - std::max(0.0f, closest) / kCloseCall);
    out.score += std::min(closest, 80.0f) * 0.2f;
    out.score += goals_.discValue * float(w.discs) + goals_.pickupValue * float(w.powerUps) +
                 goals_.shieldValue * float(w.shields) + goals_.killValue * float(w.kills);
    const float cost = shotCost(startBullets, w.metresLeft);
    // A shot that kills nothing is a bullet gone, however good the rest of the volley is.
    float shooting =
        cost * float(firedShots) + kMissWeight * cost * float(std::max(0, firedShots - w.freshKills));
    // A volley is a plan, but only its first bullet leaves now: later ones are chosen again when due.
    if (!scripted && plan.shotAt == 0 && firedShots > 0 && !w.firstShotKilled) shooting += kFirstShotMiss;
    // However dear, bullets are there to be spent rather than a life.
    if (goals_.killValue <= 0) {
        shooting = std::min(shooting, kSpentBeforeALife * kHitCost * float(firedShots));
        // A way out the escape search found keeps a life, whatever its bullets.
        if (scripted && w.hits == 0) shooting = std::min(shooting, kSpentBeforeALife * kHitCost);
    }
    out.score -= shooting;
    out.score += float(w.bullets - startBullets + firedShots) * (goals_.killValue > 0 ? 10.0f : 2.0f);
    if (w.reachedDoor) out.score += kDoorValue;
    return out;
}

Decision Planner::decide(const World& world, bool fingerDown) {
    const bool jet = world.powerUp == kHeroPowerUpJet;
    std::vector<Plan> plans;
    Plan idle;
    if (fingerDown) {
        for (int r : {0, 1, 2, 3, 5, 7, 10, 14, 18, 24}) {
            Plan p;
            p.releaseAt = r;
            plans.push_back(p);
            for (int k : {2, 6, 12, 20}) {
                for (int d : {10, 17, 26}) {
                    Plan q = p;
                    q.pressAt = r + k;
                    q.hold = d;
                    plans.push_back(q);
                }
            }
        }
        if (jet) {
            Plan p;
            p.releaseAt = goals_.horizon;
            plans.push_back(p);
        }
    } else {
        plans.push_back(idle);
        for (int k : {0, 1, 2, 3, 4, 6, 8, 10, 13, 16, 20, 25, 30, 36, 42}) {
            for (int d : {10, 13, 17, 21, 26}) {
                Plan p;
                p.pressAt = k;
                p.hold = d;
                plans.push_back(p);
            }
            if (jet) {
                for (int d : {40, 60, 90}) {
                    Plan p;
                    p.pressAt = k;
                    p.hold = d;
                    plans.push_back(p);
                }
            }
        }
    }
    if (haveBest_) plans.push_back(shifted(best_));

    bool canFire = world.bullets > 0 && !jet && world.state != kHeroStateDying;
    if (canFire) {
        canFire = std::any_of(world.trolls.begin(), world.trolls.end(),
                              [](const SimTroll& t) { return t.walking && !t.gone; });
    }

    Plan bestPlan = idle;
    Outcome best;
    bool first = true;
    bool dodged = false;  // some plan that fires nothing keeps the hero clear
    auto consider = [&](const Plan& p) {
        const Outcome o = simulate(world, p, fingerDown);
        if (o.hits == 0 && !shoots(p)) dodged = true;
        if (first || o.score > best.score) {
            best = o;
            bestPlan = p;
            first = false;
        }
    };
    for (const Plan& p : plans) {
        consider(p);
        if (!canFire) continue;
        for (int shots : {1, 3}) {
            Plan f = p;
            f.shots = shots;
            consider(f);
        }
    }
    // When nothing keeps the hero clear yet, try a shot a little later, then two touches in a row.
    if (best.hits > 0 && canFire) {
        for (const Plan& p : plans) {
            for (int at : {3, 6, 10, 15}) {
                Plan f = p;
                f.shots = 1;
                f.shotAt = at;
                consider(f);
            }
        }
    }
    if (best.hits > 0 && !fingerDown) {
        for (int k : {0, 1, 2, 4, 6, 9, 12, 16, 20}) {
            for (int d : {10, 15, 21, 26}) {
                for (int j : {0, 3, 6, 10, 15, 22}) {
                    for (int d2 : {10, 15, 21, 26}) {
                        Plan p;
                        p.pressAt = k;
                        p.hold = d;
                        p.press2At = k + d + 1 + j;
                        p.hold2 = d2;
                        consider(p);
                        if (canFire) {
                            p.shots = 2;
                            consider(p);
                        }
                    }
                }
            }
        }
    }
    // A bullet is about to go where no touch plan tried gets past: on levels that are not about kills,
    // search for a way past that fires nothing first, so that bullets are kept for the trolls that
    // nothing else gets past.
    if (best.hits == 0 && !dodged && goals_.killValue <= 0 && shoots(bestPlan)) {
        EscapeSearch search;
        search.horizon = goals_.horizon;
        search.dt = goals_.dt;
        search.mayFire = false;
        World w = world;
        w.freshShots = 0;
        Plan p;
        const EscapeSearch::Found found = search.find(w, fingerDown);
        p.script = found.script;
        if (found.through) consider(p);
    }
    // A shot that must go is fired as late as it still does its work: a platform or pickup that
    // comes on screen meanwhile may open a way past without it.
    if (best.hits == 0 && goals_.killValue <= 0 && bestPlan.script.empty() && bestPlan.shots > 0 &&
        bestPlan.shotAt == 0) {
        for (int at : {12, 8, 4}) {
            Plan f = bestPlan;
            f.shotAt = at;
            const Outcome o = simulate(world, f, fingerDown);
            if (o.hits == 0 && o.score >= best.score - 1) {
                best = o;
                bestPlan = f;
                break;
            }
        }
    }
    // Still nothing: search the model for any inputs that get through, update by update. With as
    // few bullets as will do (a search that may fire finds shots before it finds a later touch),
    // then counting on closer shots. When nothing gets through, the scripts that put the hit off
    // longest are scored too.
    if (best.hits > 0) {
        EscapeSearch search;
        search.horizon = goals_.horizon;
        search.dt = goals_.dt;
        World w = world;
        w.freshShots = 0;
        const int passes[][2] = {{0, 0}, {1, 0}, {3, 0}, {1000, 0}, {1000, 1}};  // bullets, closer shots
        for (const auto& pass : passes) {
            if (pass[0] > 0 && !canFire) break;
            search.mayFire = pass[0] > 0;
            search.mostShots = pass[0];
            Plan p;
            p.closeShots = pass[1] != 0;
            w.shotMargin = p.closeShots ? kCloseShot : kSureShot;
            const EscapeSearch::Found found = search.find(w, fingerDown);
            p.script = found.script;
            if (!p.script.empty()) consider(p);
            if (found.through) break;
        }
    }
    best_ = bestPlan;
    bestOutcome_ = best;
    haveBest_ = true;

    Decision d;
    World w = world;
    if (!bestPlan.script.empty()) {
        d.fire = (bestPlan.script[0] & kScriptFire) && fire(w);
        if (bestPlan.script[0] & kScriptToggle) {
            if (fingerDown) {
                d.release = mayLift(w);
            } else {
                d.press = touchTaken(w);
            }
        }
        return d;
    }
    d.fire = bestPlan.shots > 0 && bestPlan.shotAt == 0;
    if (d.fire) fire(w);
    if (fingerDown) {
        d.release = bestPlan.releaseAt == 0 && mayLift(w);
        if (d.release) best_.releaseAt = -1;
    } else {
        d.press = bestPlan.pressAt == 0 && touchTaken(w);
    }
    if (d.press) {
        // From here on the finger is down: the rest of the plan counts its hold from now.
        best_.releaseAt = bestPlan.hold;
        best_.pressAt = bestPlan.press2At;
        best_.hold = bestPlan.hold2;
        best_.press2At = -1;
    }
    return d;
}

}  // namespace autoplay
