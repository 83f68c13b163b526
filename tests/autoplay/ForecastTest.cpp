// The bot's model of the movement rules against the game: after every game update the hero's
// height, movement state and power-up, and every troll on screen, stand where the bot forecast them
// one update before (from the screen and its own inputs). Levels with trolls on every lane, the
// power-ups of a full store and, on the kill level, bullets in flight. The hero must agree on every
// update. A troll that walks the wrong way is ten points out; that may happen on a rare update (a
// turn at the end of a stretch that lies off screen, a troll that paces on the spot and has not
// shown it yet), never on more than one update in a hundred.
#include "GAMEScene.h"
#include "SessionFixture.h"

namespace {

struct Case {
    int level;
    int store;
    double seconds;
};

class ForecastTest : public SessionFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ForecastTest, TheNextUpdateIsWhereTheBotForesawIt) {
    const Case c = GetParam();
    session->setStoreLevels(c.store);
    int updates = 0, trolls = 0, airborne = 0, trollMisses = 0;
    bool agreed = true;
    session->beforeFrame = [&](const autoplay::AutoPlayer& bot, const GAMEScene& scene) {
        const autoplay::ForecastCheck& check = bot.lastCheck();
        if (!agreed || !bot.updatedLastFrame() || !check.made) return;
        ++updates;
        trolls += check.trolls;
        airborne += check.heroY > scene.getPlatformGroundGroundPosition();
        agreed = check.heroY == check.forecastY && check.state == check.forecastState &&
                 check.powerUp == check.forecastPowerUp;
        trollMisses += check.trollError >= 4;
        EXPECT_TRUE(agreed) << "update " << updates << " at " << scene.getDistance() << " m: hero y "
                            << check.heroY << " (forecast " << check.forecastY << "), state " << check.state
                            << " (" << check.forecastState << "), power-up " << check.powerUp << " ("
                            << check.forecastPowerUp << ")";
    };
    session->play(c.level, 7, c.seconds);
    // The comparison ran through jumps and past trolls, not just along an empty street.
    EXPECT_GT(updates, int(c.seconds * 25));
    EXPECT_GT(trolls, updates / 2);
    EXPECT_GT(airborne, updates / 10);
    EXPECT_LE(trollMisses, updates / 100);
}

INSTANTIATE_TEST_SUITE_P(Levels, ForecastTest,
                         ::testing::Values(Case{13, 0, 60}, Case{15, 10, 90}, Case{33, 10, 60}),
                         [](const auto& p) {
                             return "Level" + std::to_string(p.param.level) + "Store" +
                                    std::to_string(p.param.store);
                         });

}  // namespace
