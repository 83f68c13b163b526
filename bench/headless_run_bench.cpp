// The desktop executable offscreen (--headless, 1920 x 1080) on a scripted 10-minute run of level
// 1-1: in from the menu, a jump every two seconds, the level restarted each time it ends. Prints game
// time against wall time with no frame captured, then with one screenshot a minute, and the peak RSS
// of a 1-minute and a 10-minute run (memory must not grow with the length of the run). Best of three
// runs each: the machine is shared.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// From a fresh installation: world 1, level 1-1, OK on the store's introduction, play. Then a tap
// every two seconds, where the results' restart button is: a jump while playing, a new start once the
// level has ended.
std::string levelScript(double seconds, bool screenshots, const fs::path& dir) {
    std::string s = "at 4.2 tap 1280 910\nat 4.6 tap 510 1036\nat 5.2 tap 1280 330\nat 5.6 tap 2200 264\n";
    for (int t = 8; t < seconds; t += 2) s += "at " + std::to_string(t) + " tap 1023 306\n";
    if (screenshots) {
        for (int t = 60; t <= seconds; t += 60)
            s += "at " + std::to_string(t) + " screenshot " +
                 (dir / ("minute" + std::to_string(t / 60) + ".png")).string() + "\n";
    }
    return s + "at " + std::to_string(seconds) + " quit\n";
}

bench::ChildResult play(const fs::path& dir, const std::string& name, double seconds, bool screenshots) {
    const fs::path script = dir / (name + ".txt");
    std::ofstream(script) << levelScript(seconds, screenshots, dir);
    fs::remove_all(dir / (name + "-data"));
    return bench::runChild(ZUVELIN_EXECUTABLE,
                           {"--headless", "--size", "1920x1080", "--data-dir",
                            (dir / (name + "-data")).string(), "--script", script.string()});
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "zuvelin-headless-run-bench";
    fs::create_directories(dir);
    std::printf("%-34s %10s %10s %12s %14s\n", "run (1920x1080 offscreen)", "game s", "wall s", "x real time",
                "peak RSS MiB");
    struct Case {
        const char* name;
        double seconds;
        bool screenshots;
    };
    for (const Case& c : {Case{"1 minute, no capture", 60, false}, Case{"10 minutes, no capture", 600, false},
                          Case{"10 minutes, a screenshot a minute", 600, true}}) {
        const std::string name = c.name[1] == ' ' ? "one" : c.screenshots ? "shots" : "ten";
        bench::ChildResult r;
        for (int run = 0; run < 3; ++run) {
            const bench::ChildResult next = play(dir, name, c.seconds, c.screenshots);
            if (run == 0 || next.exitStatus != 0 || next.wallSeconds < r.wallSeconds) r = next;
            if (r.exitStatus != 0) break;
        }
        if (r.exitStatus != 0) {
            std::printf("%-34s failed (exit status %d)\n", c.name, r.exitStatus);
            continue;
        }
        std::printf("%-34s %10.0f %10.3f %12.0f %14.1f\n", c.name, c.seconds, r.wallSeconds,
                    c.seconds / r.wallSeconds, double(r.peakRssKiB) / 1024);
    }
    fs::remove_all(dir);
    return 0;
}
