#pragma once
// One installation of the game on the headless platform, with the bot to play its levels: the
// settings in a folder of its own, the generated assets, the atlases loaded as the loading screen
// loads them, the screen fitted as the game fits it. Tests, the benchmarks and the campaign tool
// share it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "GAMEStoreElement.h"
#include "e2d/headless/HeadlessPlatform.h"

namespace autoplay {

struct RunResult {
    bool won = false;
    int livesLost = 0;
    double seconds = 0;  // of play, on the game's clock
    int discs = 0, kills = 0, distance = 0, shots = 0;
};

class Session {
public:
    /// A fresh installation in `dataDir` (emptied first), playing the assets under `assetDir` on a
    /// screen of `frameSize` pixels.
    Session(const std::string& assetDir, const std::string& dataDir, e2d::Size frameSize = {2560, 1440});
    ~Session();

    /// Every store item at `level` (0 to 10), as if bought.
    void setStoreLevels(int level);
    /// Starts `level` from its entry, with the game's randomness seeded with `seed`, for a caller that
    /// steps the frames itself; null if the level was not built.
    GAMEScene* startLevel(int level, uint64_t seed);
    /// One run of `level` from its start until it is won or lost (or `maxSeconds` pass), with the
    /// game's randomness seeded with `seed`.
    RunResult play(int level, uint64_t seed, double maxSeconds = 900);
    /// Called before each frame the bot plays, with the bot and the level (for checks of the model).
    std::function<void(const AutoPlayer&, const GAMEScene&)> beforeFrame;

    e2d::headless::HeadlessPlatform& platform() { return platform_; }
    /// The level being played, during `play`'s frame call-back; null otherwise.
    GAMEScene* scene() const { return scene_; }

private:
    e2d::headless::HeadlessPlatform platform_;
    std::string dataDir_;
    GAMEScene* scene_ = nullptr;
};

}  // namespace autoplay
