#pragma once
// Looks a few seconds ahead: tries touches (now or a little later, short or long, and a second one
// after the landing) and a shot, plays each through the model and keeps the best; when all of them
// end in a hit, it has the escape search look for any inputs that get through. Hits weigh most,
// then the level's target, then discs and pickups; on levels that are not about kills a bullet is
// spent only when it takes a hit away.

#include <cstdint>
#include <vector>

#include "Model.h"

namespace autoplay {

struct Goals {
    eLevelTargetType target = kLevelTargetStage;
    float discValue = 1.5f;
    float pickupValue = 20;
    /// Extra for the power-ups that keep trolls away (Jet, Invisible, Bumper).
    float shieldValue = 150;
    float killValue = 0;
    float shotCost = 60;
    /// Updates looked ahead.
    int horizon = 75;
    float dt = 2.0f / 60;
    static Goals forTarget(eLevelTargetType target);
};

/// Timed touches from now on, counted in updates.
struct Plan {
    int releaseAt = -1;  // while the finger is down: when to lift it (as soon as the jump allows)
    int pressAt = -1;    // when to touch (as soon as the game takes it from then on)
    int hold = 0;        // updates the finger stays down once the touch is taken
    int press2At = -1;   // a second touch, after the first one has been lifted
    int hold2 = 0;
    /// Shots fired from `shotAt` on, one every few updates.
    int shots = 0;
    int shotAt = 0;
    /// When not empty, the plan is this instead: one entry per update from now, its ScriptInput bits
    /// (touch or lift, fire), as the escape search found it.
    std::vector<uint8_t> script;
    /// Counts on bullets that go only a little way into a troll (a last way out).
    bool closeShots = false;
};

struct Outcome {
    float score = 0;
    int hits = 0;
};

struct Decision {
    bool fire = false, release = false, press = false;
};

/// Whether a touch now would be taken by the game (and do something).
bool touchTaken(const World& w);
/// Whether the finger may come up now without the game's shortest-jump delay.
bool mayLift(const World& w);

class Planner {
public:
    explicit Planner(const Goals& goals) : goals_(goals) {}
    /// The actions for this update, given the world and whether the finger is down.
    Decision decide(const World& world, bool fingerDown);
    Outcome simulate(World w, const Plan& plan, bool fingerDown) const;
    const Plan& lastPlan() const { return best_; }
    /// What the chosen plan was expected to bring.
    const Outcome& lastOutcome() const { return bestOutcome_; }

private:
    float shotCost(int bullets, int metresLeft) const;
    Goals goals_;
    Plan best_;
    Outcome bestOutcome_;
    bool haveBest_ = false;
};

}  // namespace autoplay
