#pragma once
// When every touch plan the planner tries ends in a hit: a depth-first search of the model, one
// choice every other update (nothing, touch or lift, fire, both), for any run of inputs that keeps
// the hero clear to the end of the look-ahead. Only what the screen shows is searched; states met
// before are not searched again, and the search gives up after a fixed number of them.

#include <cstdint>
#include <vector>

#include "Model.h"

namespace autoplay {

/// One update's inputs in a scripted plan.
enum ScriptInput : uint8_t { kScriptToggle = 1, kScriptFire = 2 };

struct EscapeSearch {
    int horizon = 75;  // updates
    float dt = 2.0f / 60;
    int budget = 20000;  // states searched at most
    /// Whether the search may fire (a first search without bullets keeps them for later).
    bool mayFire = true;
    /// A script that keeps the hero clear for `horizon` updates, or an empty one (none found).
    std::vector<uint8_t> find(const World& world, bool fingerDown) const;
};

}  // namespace autoplay
