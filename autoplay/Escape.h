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
    /// Whether the search may fire.
    bool mayFire = true;
    /// Bullets a script may fire at most.
    int mostShots = 1000;
    struct Found {
        std::vector<uint8_t> script;
        /// Updates it keeps the hero clear: `horizon` when it gets through. When nothing gets
        /// through, the script that puts the hit off longest (more time to see a way out later).
        int clearFor = 0;
        bool through = false;
    };
    Found find(const World& world, bool fingerDown) const;
};

}  // namespace autoplay
