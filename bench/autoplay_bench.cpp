// The bot playing whole levels headless with a full store: simulated seconds of play per wall-clock
// second (the game's frames and the bot's planning together). Figures only.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GAMEScene.h"
#include "Session.h"

namespace {
struct Figure {
    double simulated = 0, wall = 0;
    autoplay::RunResult run;
};

Figure playOnce(int level, uint64_t seed) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("zuvelin-bench-" + std::to_string(::getpid()))).string();
    autoplay::Session session(ZUV_BENCH_ASSET_DIR, dir);
    session.setStoreLevels(10);
    const auto start = std::chrono::steady_clock::now();
    Figure f;
    f.run = session.play(level, seed);
    f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.simulated = f.run.seconds;
    return f;
}
}  // namespace

int main() {
    std::printf("%-6s %-5s %12s %10s %14s %s\n", "level", "seed", "played (s)", "wall (s)", "sim s / wall s",
                "result");
    for (int level : {11, 15, 35}) {
        for (uint64_t seed : {1, 2}) {
            const Figure f = playOnce(level, seed);
            std::printf("%-6d %-5llu %12.1f %10.2f %14.1f %s\n", level, (unsigned long long)seed, f.simulated,
                        f.wall, f.simulated / f.wall, f.run.won ? "won" : "lost");
        }
    }
    return 0;
}
