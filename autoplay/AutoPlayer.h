#pragma once
// The bot at the controls of a running level: after every game update it looks at the screen, asks
// the planner, and touches, lifts the finger or presses the fire key through the headless platform,
// as a player's hands would.

#include <optional>

#include "Planner.h"
#include "e2d/headless/HeadlessPlatform.h"

class GAMEScene;

namespace autoplay {

/// The rules a player of this level knows: sizes on screen and the power-up durations of the store.
Rules rulesFor(const GAMEScene& scene);

/// How the forecast of the last update compared with what the screen then showed.
struct ForecastCheck {
    bool made = false;
    float heroY = 0, forecastY = 0;
    eHeroState state = kHeroStateRunning, forecastState = kHeroStateRunning;
    eHeroPowerUp powerUp = kHeroPowerUpNone, forecastPowerUp = kHeroPowerUpNone;
    /// The largest distance between a troll on screen and the forecast one nearest to it.
    float trollError = 0;
    int trolls = 0;
};

class AutoPlayer {
public:
    AutoPlayer(e2d::headless::HeadlessPlatform& platform, GAMEScene& scene);
    /// Looks, acts when a game update has just run, then steps the platform one frame.
    void playFrame();

    /// The model's forecast of the screen after the next game update, made with the last actions;
    /// empty before the first update.
    const std::optional<World>& forecast() const { return forecast_; }
    /// True right after a frame in which the game updated.
    bool updatedLastFrame() const { return updated_; }
    /// The forecast made at the update before the last one, against the last one's screen.
    const ForecastCheck& lastCheck() const { return check_; }
    const Rules& rules() const { return rules_; }
    int shotsFired() const { return shots_; }
    const Planner& planner() const { return planner_; }

private:
    bool worldMoved(const ScreenView& view);
    void reconcile(const ScreenView& view);
    void compare(const ScreenView& view);

    e2d::headless::HeadlessPlatform& platform_;
    GAMEScene& scene_;
    Rules rules_;
    Planner planner_;
    Memory memory_;
    std::optional<World> forecast_;
    ForecastCheck check_;
    bool fingerDown_ = false;
    bool updated_ = false;
    float lastStreetX_ = 0, lastStreetW_ = 0;
    bool haveStreet_ = false;
    int shots_ = 0;
};

}  // namespace autoplay
