#pragma once
// A fingerprint of a run as a player would see it change: the hero's height, the distance, the
// discs, the lives, the kills and the play state, mixed in after every frame (FNV-1a). Two runs with
// the same fingerprint went the same way; replays and the golden run compare them.

#include <cstdint>

class GAMEScene;

class GAMERunHash {
public:
    /// Mixes in the state of `scene` now.
    void sample(const GAMEScene& scene);
    /// Mixes in the level being played, if the running scene is one; other screens add nothing.
    void sampleRunningScene();
    uint64_t value() const { return hash_; }

private:
    void mix(int64_t value);
    uint64_t hash_ = 1469598103934665603ull;
};
