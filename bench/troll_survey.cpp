// Where new trolls start and whether they walk: plays levels on the headless platform with the hero
// kept out of reach, looks at every troll from the frame it appears, and prints per level the share
// of trolls on each lane, the share that never walk (they stay within a few points of their starting
// place on the platform), and the share of the raised trolls (middle and top lanes) that start partly
// over a gap or off their standing pieces (a middle platform's ends do not count).
//   troll_survey [seconds [seeds [WIDTHxHEIGHT]]]   (defaults: 240 s, 8 seeds, 2560x1440)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GAMEHero.h"
#include "GAMEManager.h"
#include "GAMEScene.h"
#include "e2d/Files.h"
#include "e2d/FrameLoop.h"
#include "e2d/Random.h"
#include "e2d/SettingsStore.h"
#include "e2d/SpriteFrameCache.h"
#include "e2d/StringUtils.h"
#include "e2d/headless/HeadlessPlatform.h"

namespace {

enum Lane { kGround, kMiddle, kTop, kLanes };
const char* const kLaneNames[kLanes] = {"ground", "middle", "top"};

struct Watch {
    float start = 0;  // x less the left bound, when first seen
    float farthest = 0;
};

struct Tally {
    int trolls = 0, neverWalk = 0, overGap = 0, offStanding = 0;
    int lanes[kLanes] = {};
    void add(const Tally& t) {
        trolls += t.trolls;
        neverWalk += t.neverWalk;
        overGap += t.overGap;
        offStanding += t.offStanding;
        for (int l = 0; l < kLanes; ++l) lanes[l] += t.lanes[l];
    }
    void print(const char* what) const {
        auto pc = [this](int n) { return trolls ? 100.0 * n / trolls : 0.0; };
        const int raised = lanes[kMiddle] + lanes[kTop];
        auto pcRaised = [raised](int n) { return raised ? 100.0 * n / raised : 0.0; };
        std::printf("%-10s %5d trolls: ground %5.1f%%, middle %5.1f%%, top %5.1f%%; never walk %5.1f%%\n",
                    what, trolls, pc(lanes[kGround]), pc(lanes[kMiddle]), pc(lanes[kTop]), pc(neverWalk));
        std::printf("%-10s of the middle and top ones: over a gap %5.1f%%, off standing pieces %5.1f%%\n", "",
                    pcRaised(overGap), pcRaised(offStanding));
    }
};

GAMEPlatform* laneOf(GAMEScene* game, Lane lane) {
    return game->getPlatform(lane == kGround   ? kPlatformGround
                             : lane == kMiddle ? kPlatformMiddle
                                               : kPlatformHoarding);
}

// Points of [x0, x1] covered by the lane's pieces that pass `keep`.
template <class Keep>
float covered(GAMEPlatform* lane, float x0, float x1, Keep keep) {
    float sum = 0;
    for (const auto& piece : lane->getElements()) {
        if (!keep(piece.get())) continue;
        const e2d::Rect box = piece->getBoundingBox();
        sum += std::max(0.0f, std::min(x1, box.getMaxX()) - std::max(x0, box.getMinX()));
    }
    return sum;
}

void look(GAMEScene* game, GAMEEnemy* troll, Tally& tally) {
    const e2d::Rect box = troll->getEnemyBoundingBox();
    Lane lane = kGround;
    for (int l = 0; l < kLanes; ++l) {
        if (std::fabs(box.getMinY() - laneOf(game, Lane(l))->getGroundPosition()) < 0.5f) lane = Lane(l);
    }
    GAMEPlatform* platform = laneOf(game, lane);
    const float solid = covered(platform, box.getMinX(), box.getMaxX(),
                                [&](e2d::Sprite* p) { return !platform->isEmptyElement(p); });
    const float standing = covered(platform, box.getMinX(), box.getMaxX(), [&](e2d::Sprite* p) {
        return lane == kMiddle ? platform->isGroundElement(p) : !platform->isEmptyElement(p);
    });
    ++tally.trolls;
    ++tally.lanes[lane];
    if (solid < box.size.width - 0.5f) ++tally.overGap;
    if (standing < box.size.width - 0.5f) ++tally.offStanding;
}

Tally playLevel(e2d::headless::HeadlessPlatform& platform, int level, uint64_t seed, double seconds) {
    e2d::setRandomSeed(seed);
    GAMEManager::sharedInstance()->setGameLevel(level);
    e2d::Scene* scene = GAMEScene::scene();
    e2d::FrameLoop::getInstance().runWithScene(scene);
    GAMEScene* game = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* g = dynamic_cast<GAMEScene*>(child.get())) game = g;
    }
    Tally tally;
    std::map<const GAMEEnemy*, Watch> watched;
    auto finish = [&](const Watch& w) {
        if (w.farthest < 10) ++tally.neverWalk;
    };
    for (int frame = 0; frame < int(seconds * 60) && game->getPlayState() == GAMEScene::kPlayPlaying;
         ++frame) {
        GAMEHero* hero = game->getHero();
        if (hero->getHeroPowerUp() != kHeroPowerUpInvisible || hero->getTimeLeft() < 1)
            hero->setHeroPowerUp(kHeroPowerUpInvisible);
        platform.step();
        std::map<const GAMEEnemy*, Watch> now;
        for (const auto& enemy : game->getEnemyManager()->getEnemies()) {
            const float place = enemy->getPosition().x - enemy->getLeftBound();
            auto seen = watched.find(enemy.get());
            Watch w;
            if (seen == watched.end()) {
                look(game, enemy.get(), tally);
                w.start = place;
            } else {
                w = seen->second;
                watched.erase(seen);
            }
            w.farthest = std::max(w.farthest, std::fabs(place - w.start));
            now[enemy.get()] = w;
        }
        for (const auto& gone : watched) finish(gone.second);
        watched.swap(now);
    }
    for (const auto& left : watched) finish(left.second);
    e2d::FrameLoop::getInstance().reset();
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 240;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 8;
    float width = 2560, height = 1440;
    if (argc > 3 && std::sscanf(argv[3], "%fx%f", &width, &height) != 2) {
        std::fprintf(stderr, "usage: troll_survey [seconds [seeds [WIDTHxHEIGHT]]]\n");
        return 2;
    }
    e2d::headless::HeadlessDef def;
    def.frameSize = e2d::Size(width, height);
    e2d::headless::HeadlessPlatform platform(def);
    e2d::View* view = e2d::FrameLoop::getInstance().getView();
    view->setDesignResolutionSize(2560, 1440,
                                  width / height > 2560.0f / 1440 ? e2d::FitMode::FixedWidth
                                  : width / height < 1.5f         ? e2d::FitMode::ShowAll
                                                                  : e2d::FitMode::FixedHeight);
    const auto data = std::filesystem::temp_directory_path() / "zuvelin-troll-survey";
    std::filesystem::create_directories(data);
    e2d::SettingsStore::getInstance().setDirectory(data.string());
    e2d::Files::getInstance().setAssetRoot(ZUV_BENCH_ASSET_DIR);
    std::vector<std::string> atlases;
    for (int i = 0; i <= 2; ++i) atlases.push_back(e2d::format("images/sprites-%d.plist", i));
    e2d::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(atlases);

    std::printf("%g s of play per run, seeds 1 to %d, screen %gx%g\n", seconds, seeds, width, height);
    Tally all;
    for (int level : {15, 31}) {
        Tally tally;
        for (int seed = 1; seed <= seeds; ++seed)
            tally.add(playLevel(platform, level, uint64_t(seed), seconds));
        tally.print(e2d::format("level %d-%d", level / 10, level % 10).c_str());
        all.add(tally);
    }
    all.print("both");
    std::filesystem::remove_all(data);
    return 0;
}
