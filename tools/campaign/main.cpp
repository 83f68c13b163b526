// The campaign tool: plays a fresh installation from level 1-1 with the bot as a new player would,
// or one level on chosen seeds.
//
//   zuvelin-campaign campaign [--tries N] [--out DIR]     the whole path, table and plot in DIR
//   zuvelin-campaign level LEVEL [--store L] [--seeds A-B]  one level, one line per seed
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Campaign.h"
#include "GAMEScene.h"
#include "Session.h"
#include "e2d/FrameLoop.h"

namespace {
int playLevel(int level, int store, int firstSeed, int lastSeed) {
    int wins = 0, clean = 0;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        autoplay::Session session(ZUV_BUILT_ASSET_DIR, "/tmp/zuvelin-campaign-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        session.setStoreLevels(store);
        if (std::getenv("ZUV_CHECK_MODEL")) {
            session.beforeFrame = [](const autoplay::AutoPlayer& bot, const GAMEScene& scene) {
                const autoplay::ForecastCheck& c = bot.lastCheck();
                static int lives = 3;
                if (scene.getDistance() == 0) lives = 3;
                static int hitsForeseen = 0;
                if (scene.getLives() < lives) {
                    std::printf("life lost at %d m: foreseen %d updates before; hero y %.0f state %d\n",
                                scene.getDistance(), hitsForeseen, c.heroY, c.state);
                }
                lives = scene.getLives();
                if (bot.updatedLastFrame() && hitsForeseen == 0 && bot.planner().lastOutcome().hits > 0 &&
                    bot.forecast()) {
                    const autoplay::World& w = *bot.forecast();
                    const autoplay::Plan& p = bot.planner().lastPlan();
                    std::printf("hit foreseen at %d m: hero y %.0f state %d jc %d jt %.2f ground %.0f; plan r%d p%d h%d p%d h%d f%d\n",
                                scene.getDistance(), w.y, w.state, w.mem.jumpCount, w.mem.jumpTime, w.mem.groundY,
                                p.releaseAt, p.pressAt, p.hold, p.press2At, p.hold2, p.shots);
                    for (const auto& t : w.trolls)
                        std::printf("  troll lane %d x %.0f y %.0f speed %.1f bounds %.0f..%.0f walking %d\n",
                                    int(t.lane), t.box.x, t.box.y, t.speed, t.leftBound, t.rightBound, t.walking);
                    for (int l = 1; l < 3; ++l) {
                        std::printf("  lane %d:", l);
                        for (const auto& pc : w.lanes[l]) std::printf(" %.0f+%.0f%s", pc.x, pc.w, pc.deck ? "" : "e");
                        std::printf("\n");
                    }
                }
                if (bot.updatedLastFrame()) hitsForeseen = bot.planner().lastOutcome().hits > 0 ? hitsForeseen + 1 : 0;
                static bool once = false;
                if (!once) {
                    once = true;
                    std::printf("rules: metre %.2f heroX %.1f hero %.0fx%.0f visible h %.0f right %.0f\n",
                                bot.rules().metre, bot.rules().heroX, bot.rules().heroW, bot.rules().heroH,
                                bot.rules().visibleHeight, bot.rules().visibleRight);
                }
                if (std::getenv("ZUV_TRACE"))
                    std::printf("speed %.3f model %.3f ", scene.getSpeed(), bot.forecast() ? bot.forecast()->mem.speed : 0.0f);
                if (std::getenv("ZUV_PROBE") && bot.updatedLastFrame()) {
                    const autoplay::ScreenView v = autoplay::look(scene);
                    for (const auto& t : v.trolls) std::printf("troll x %.2f y %.0f; ", t.box.x, t.box.y);
                    std::printf("street %.2f\n", v.lanes[0].front().x);
                }
                if (std::getenv("ZUV_TRACE"))
                std::printf("frame %llu moved %d y %.2f state %d\n",
                                (unsigned long long)e2d::FrameLoop::getInstance().getFrameCount(),
                                bot.updatedLastFrame(), c.heroY, c.state);
                if (!bot.updatedLastFrame() || !c.made) return;
                if (c.heroY != c.forecastY || c.state != c.forecastState || c.powerUp != c.forecastPowerUp ||
                    c.trollError > 0.5f)
                    std::printf("forecast: y %.2f/%.2f state %d/%d power-up %d/%d trolls %d off by %.2f\n",
                                c.heroY, c.forecastY, c.state, c.forecastState, c.powerUp, c.forecastPowerUp,
                                c.trolls, c.trollError);
            };
        }
        const autoplay::RunResult r = session.play(level, uint64_t(seed));
        std::printf("level %d seed %d: %s, lives lost %d, %.1f s, %d m, %d discs, %d kills, %d shots\n", level,
                    seed, r.won ? "won" : "lost", r.livesLost, r.seconds, r.distance, r.discs, r.kills, r.shots);
        wins += r.won;
        clean += r.won && r.livesLost == 0;
    }
    std::printf("level %d: won %d of %d, %d without losing a life\n", level, wins, lastSeed - firstSeed + 1,
                clean);
    return 0;
}

int runCampaign(int tries, const std::string& out) {
    std::filesystem::create_directories(out);
    autoplay::Session session(ZUV_BUILT_ASSET_DIR, "/tmp/zuvelin-campaign-" + std::to_string(::getpid()));
    const campaign::Report report = campaign::play(session, tries, 1);
    const std::string table = campaign::table(report);
    std::printf("%s", table.c_str());
    std::ofstream(out + "/campaign.md") << table;
    if (!campaign::plot(report, out + "/campaign.png")) {
        std::fprintf(stderr, "could not write %s/campaign.png\n", out.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "campaign")) {
        int tries = 10;
        std::string out = ".";
        for (int i = 2; i + 1 < argc; i += 2) {
            if (!std::strcmp(argv[i], "--tries")) tries = std::max(1, std::atoi(argv[i + 1]));
            if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        }
        return runCampaign(tries, out);
    }
    if (argc >= 3 && !std::strcmp(argv[1], "level")) {
        const int level = std::atoi(argv[2]);
        int store = 10, first = 1, last = 3;
        for (int i = 3; i + 1 < argc; i += 2) {
            if (!std::strcmp(argv[i], "--store")) store = std::atoi(argv[i + 1]);
            if (!std::strcmp(argv[i], "--seeds")) std::sscanf(argv[i + 1], "%d-%d", &first, &last);
        }
        return playLevel(level, store, first, last);
    }
    std::fprintf(stderr,
                 "usage: zuvelin-campaign campaign [--tries N] [--out DIR]\n"
                 "       zuvelin-campaign level LEVEL [--store L] [--seeds A-B]\n");
    return 2;
}
