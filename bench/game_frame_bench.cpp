// Frames of level 1-1 on the headless platform as a player sees them (the game scene's update every
// second frame, pickups, trolls, HUD, draw-list building), in two cases:
//   steady  the level as it comes, the hero kept out of the trolls' reach (invisible);
//   busy    30 trolls kept in play, the magnet on, a bullet fired every 20 frames, the hero immune.
// For each: mean, 99th percentile and worst frame, and the heap allocations made inside the frames
// (counted at malloc, so C libraries count too). What the benchmark itself does between frames (firing,
// adding trolls) is not counted. Also the level's entry: building the game scene with its images not
// yet loaded.
//   game_frame_bench [--trace]   --trace writes the stack of each allocation inside a measured frame to
//                                stderr (addresses for addr2line), then the frame's number.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GAMEEnemyManager.h"
#include "GAMEHero.h"
#include "GAMEManager.h"
#include "GAMEScene.h"
#include "e2d/Files.h"
#include "e2d/FrameLoop.h"
#include "e2d/SettingsStore.h"
#include "e2d/SpriteFrameCache.h"
#include "e2d/StringUtils.h"
#include "e2d/TextureCache.h"
#include "e2d/headless/HeadlessPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 3000;

struct Figures {
    std::vector<double> micros;
    long allocations = 0;
    int framesThatAllocate = 0;
};

void print(const char* name, Figures f, std::size_t quads) {
    std::sort(f.micros.begin(), f.micros.end());
    double sum = 0;
    for (double m : f.micros) sum += m;
    const std::size_t n = f.micros.size();
    std::printf("%-8s %9.2f %9.2f %9.2f %14.3f %12d %7zu\n", name, sum / double(n),
                f.micros[std::min(n - 1, n * 99 / 100)], f.micros.back(), double(f.allocations) / double(n),
                f.framesThatAllocate, quads);
}

GAMEScene* gameLayerOf(e2d::Scene* scene) {
    for (const auto& child : scene->getChildren()) {
        if (auto* g = dynamic_cast<GAMEScene*>(child.get())) return g;
    }
    return nullptr;
}

// One level from its entry; `busy` keeps the crowd described above. Returns the entry's milliseconds.
double playLevel(e2d::headless::HeadlessPlatform& platform, bool busy, bool trace, Figures& figures,
                 std::size_t& quads) {
    GAMEManager::sharedInstance()->setGameLevel(11);
    const auto entry = Clock::now();
    e2d::Scene* scene = GAMEScene::scene();
    const double entryMs = std::chrono::duration<double, std::milli>(Clock::now() - entry).count();
    e2d::FrameLoop::getInstance().runWithScene(scene);
    GAMEScene* game = gameLayerOf(scene);

    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        GAMEHero* hero = game->getHero();
        if (busy) {
            if (hero->getHeroPowerUp() != kHeroPowerUpMagnet || hero->getTimeLeft() < 1)
                hero->setHeroPowerUp(kHeroPowerUpMagnet);
            if (!hero->isBlinking()) hero->startBlinking();
            while (game->getEnemyManager()->getEnemies().size() < 30) game->getEnemyManager()->createEnemy();
            if (frame % 20 == 0) game->btnFire(nullptr);
        } else if (hero->getHeroPowerUp() != kHeroPowerUpInvisible || hero->getTimeLeft() < 1) {
            hero->setHeroPowerUp(kHeroPowerUpInvisible);
        }
        const bool traced = trace && frame >= kWarmUpFrames;
        if (traced) bench::traceAllocations(true);
        const long before = bench::heapAllocations();
        const auto start = Clock::now();
        platform.step();
        const auto end = Clock::now();
        const long made = bench::heapAllocations() - before;
        if (traced) bench::traceAllocations(false);
        if (traced && made > 0)
            std::fprintf(stderr, "-- above: %s frame %d\n", busy ? "busy" : "steady", frame);
        if (frame < kWarmUpFrames) continue;
        figures.micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        figures.allocations += made;
        figures.framesThatAllocate += made > 0;
    }
    quads = platform.renderer().lastFrame().size();
    return entryMs;
}

}  // namespace

int main(int argc, char** argv) {
    const bool trace = argc > 1 && std::string(argv[1]) == "--trace";
    const auto data = std::filesystem::temp_directory_path() / "zuvelin-game-frame-bench";
    std::printf("%d frames of level 1-1 after %d of warm-up, microseconds\n", kMeasuredFrames, kWarmUpFrames);
    std::printf("%-8s %9s %9s %9s %14s %12s %7s\n", "case", "mean", "p99", "worst", "allocs/frame",
                "frames alloc", "quads");
    for (bool busy : {false, true}) {
        e2d::headless::HeadlessPlatform platform;
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        e2d::SettingsStore::getInstance().setDirectory(data.string());
        e2d::Files::getInstance().setAssetRoot(ZUV_BENCH_ASSET_DIR);
        std::vector<std::string> atlases;
        for (int i = 0; i <= 2; ++i) atlases.push_back(e2d::format("images/sprites-%d.plist", i));
        e2d::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(atlases);
        Figures figures;
        std::size_t quads = 0;
        const double entryMs = playLevel(platform, busy, trace, figures, quads);
        print(busy ? "busy" : "steady", figures, quads);
        if (!busy) std::printf("  level entry (scene built, its images decoded): %.1f ms\n", entryMs);
        e2d::FrameLoop::getInstance().reset();
    }
    std::filesystem::remove_all(data);
    return 0;
}
