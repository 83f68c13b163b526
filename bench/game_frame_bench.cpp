// One frame of level 1-1 as a player sees it (the game scene's update every second frame, pickups,
// trolls, HUD, draw-list building), and the heap allocations a frame makes on average.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>
#include "AllocationCounter.h"

#include "GAMEHero.h"
#include "GAMEManager.h"
#include "GAMEScene.h"
#include "e2d/Files.h"
#include "e2d/FrameLoop.h"
#include "e2d/SettingsStore.h"
#include "e2d/SpriteFrameCache.h"
#include "e2d/StringUtils.h"
#include "e2d/headless/HeadlessPlatform.h"

static void BM_GameFrame(benchmark::State& state) {
    e2d::headless::HeadlessPlatform platform;
    const auto data = std::filesystem::temp_directory_path() / "zuvelin-game-frame-bench";
    std::filesystem::create_directories(data);
    e2d::SettingsStore::getInstance().setDirectory(data.string());
    e2d::Files::getInstance().setAssetRoot(ZUV_BENCH_ASSET_DIR);
    std::vector<std::string> atlases;
    for (int i = 0; i <= 2; ++i) atlases.push_back(e2d::format("images/sprites-%d.plist", i));
    e2d::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(atlases);
    GAMEManager::sharedInstance()->setGameLevel(11);
    e2d::Scene* scene = GAMEScene::scene();
    e2d::FrameLoop::getInstance().runWithScene(scene);
    GAMEScene* game = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* g = dynamic_cast<GAMEScene*>(child.get())) game = g;
    }
    platform.step(60);

    long before = bench::heapAllocations();
    for (auto _ : state) {
        // Keep the hero out of the trolls' reach so the run goes on.
        GAMEHero* hero = game->getHero();
        if (hero->getHeroPowerUp() != kHeroPowerUpInvisible || hero->getTimeLeft() < 1)
            hero->setHeroPowerUp(kHeroPowerUpInvisible);
        platform.step();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::heapAllocations() - before) / double(state.iterations()));
    state.counters["quads"] = double(platform.renderer().lastFrame().size());
    e2d::FrameLoop::getInstance().reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
