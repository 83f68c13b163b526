#include "Escape.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Planner.h"

namespace autoplay {

namespace {
constexpr int kEvery = 2;  // updates between two choices
// Doing nothing first: the script found acts as late as it can, which leaves the most open.
constexpr uint8_t kInputs[] = {0, kScriptToggle, kScriptFire, kScriptToggle | kScriptFire};

class Search {
public:
    explicit Search(const EscapeSearch& s) : s_(s) {}

    /// Whether some script that starts with `input` at update `t` gets through; `script` is then it.
    bool tryInput(const World& w, bool finger, int t, uint8_t input, std::vector<uint8_t>& script) {
        World v = w;
        if (input & kScriptFire) {
            const bool targets =
                s_.mayFire && std::any_of(v.trolls.begin(), v.trolls.end(),
                                          [](const SimTroll& tr) { return tr.walking && !tr.gone; });
            if (!targets || !fire(v)) return false;
        }
        if (input & kScriptToggle) {
            if (finger ? !mayLift(v) : !touchTaken(v)) return false;
            finger ? release(v) : press(v);
            finger = !finger;
        }
        for (int k = 0; k < kEvery && v.hits == 0; ++k) step(v, s_.dt);
        script.push_back(input);
        script.push_back(0);
        if (run(v, finger, t + kEvery, script)) return true;
        script.resize(script.size() - kEvery);
        return false;
    }

private:
    bool run(const World& w, bool finger, int t, std::vector<uint8_t>& script) {
        if (w.hits > 0) return false;
        if (t >= s_.horizon) return true;
        if (++searched_ > s_.budget || !seen_.insert(key(w, finger, t)).second) return false;
        for (uint8_t input : kInputs) {
            if (tryInput(w, finger, t, input, script)) return true;
        }
        return false;
    }

    /// What tells two searched states apart, coarsely: the same key means the same future.
    static uint64_t key(const World& w, bool finger, int t) {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](int64_t v) {
            h ^= uint64_t(v);
            h *= 1099511628211ull;
        };
        mix(t);
        mix(std::lround(w.y * 2));
        mix(w.state);
        mix(w.powerUp);
        mix(w.blinking);
        mix(finger);
        mix(w.mem.jumpCount);
        mix(std::lround(w.mem.jumpTime * 120));
        mix(std::lround(w.mem.pendingStop * 120));
        mix(std::lround(w.mem.groundY));
        mix(w.bullets);
        mix(int64_t(w.shots.size()));
        for (const SimTroll& tr : w.trolls) mix(tr.walking * 2 + tr.gone);
        return h;
    }

    const EscapeSearch& s_;
    std::unordered_set<uint64_t> seen_;
    int searched_ = 0;
};
}  // namespace

std::vector<std::vector<uint8_t>> EscapeSearch::find(const World& world, bool fingerDown) const {
    World w = world;
    w.hits = 0;
    std::vector<std::vector<uint8_t>> found;
    for (uint8_t first : kInputs) {
        std::vector<uint8_t> script;
        if (Search(*this).tryInput(w, fingerDown, 0, first, script)) found.push_back(script);
        if (int(found.size()) >= most) break;
    }
    return found;
}

}  // namespace autoplay
