// One frame of the engine (schedules, actions, draw-list building) with 1,000 and 10,000 sprites that
// run actions, and the heap allocations a steady frame makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "DemoScene.h"
#include "e2d/FrameLoop.h"
#include "e2d/headless/HeadlessPlatform.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_Frame(benchmark::State& state) {
    e2d::headless::HeadlessPlatform platform;
    e2d::FrameLoop::getInstance().runWithScene(scenarios::createDemoScene({int(state.range(0)), 7}));
    platform.step(120);  // let every vector reach its steady size
    long before = allocations.load();
    for (auto _ : state) platform.step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    state.counters["quads"] = double(platform.renderer().lastFrame().size());
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
