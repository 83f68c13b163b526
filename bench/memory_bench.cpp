// Memory of the game in a level beside the smallest program of our own on the same kind of context,
// started side by side in one run: the desktop executable offscreen at 1920 x 1080 drawing every
// frame of level 1-1 (a jump every two seconds), measured after 10 s and 30 s of play, and
// bench/minimal_gles_program after its frames. Prints both resident sizes, the decoded bytes of the
// eleven atlases and of every image, and the goal: at most the minimal program's plus 1.1 x the
// decoded atlases, after 30 s and at the game's peak so far (the store's cross-fade into the level,
// where both screens' images stand uploaded). Each process is measured while it waits to open a FIFO
// for writing, so the figure is taken exactly where the script says.
// Where Xvfb is installed, the same run in a 1920 x 1080 window follows, twice: the atlases loaded
// in one frame (as every run did before) and over frames (as a player's run does). Each prints its
// peak and its longest frame of work from the title to the menu and at the level's entry.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "e2d/core/Files.h"
#include "e2d/core/TextureCache.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kTimeoutSeconds = 600;

void onAlarm(int) {}

struct Resident {
    long kib = -1;
    long peakKiB = -1;  // the most so far: for the game, its loading screen's
};

// Opens `fifo` for reading, which waits for the writer; reads `pid`'s memory at that moment, then
// drains the FIFO so the writer goes on. -1 when nobody came within the timeout.
Resident measureWhenItOpens(const fs::path& fifo, pid_t pid) {
    alarm(kTimeoutSeconds);
    const int fd = open(fifo.c_str(), O_RDONLY);
    alarm(0);
    if (fd < 0) return {};
    const Resident resident{bench::residentKiB(pid), bench::peakResidentKiB(pid)};
    char buffer[4096];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    close(fd);
    return resident;
}

struct DecodedBytes {
    double atlasesMiB = 0, allImagesMiB = 0;
};

// From the PNG headers: the cache, decoding on first use, reads only the sizes.
DecodedBytes decodedBytes(const fs::path& assets) {
    e2d::Files::getInstance().setAssetRoot(assets.string());
    e2d::TextureCache& cache = e2d::TextureCache::getInstance();
    cache.setDecodeOnFirstUse(true);
    DecodedBytes bytes;
    for (const auto& entry : fs::directory_iterator(assets / "images")) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = "images/" + entry.path().filename().string();
        const double mib = double(cache.addImage(name)->getDecodedBytes()) / (1 << 20);
        bytes.allImagesMiB += mib;
        if (name.find("sprites-") != std::string::npos) bytes.atlasesMiB += mib;
    }
    cache.removeAllTextures();
    return bytes;
}

// The longest frame of work between two moments of game time (scripted runs step 1/60 s a frame).
double longestMs(const std::vector<double>& frames, double fromSeconds, double toSeconds) {
    double longest = 0;
    for (std::size_t i = std::size_t(fromSeconds * 60); i < frames.size() && i < std::size_t(toSeconds * 60);
         ++i)
        longest = std::max(longest, frames[i]);
    return longest;
}

struct WindowedRun {
    Resident at30;
    double titleToMenuMs = 0, levelEntryMs = 0;
};

// The level script in a window of the display `display`; -1 figures when it failed.
WindowedRun runInWindow(const fs::path& dir, const std::string& name, bool acrossFrames) {
    const fs::path fifo = dir / (name + ".json"), times = dir / (name + ".times"),
                   script = dir / (name + ".txt");
    mkfifo(fifo.c_str(), 0600);
    std::string text = "at 4.2 tap 1280 910\nat 4.6 tap 510 1036\nat 5.2 tap 1280 330\nat 5.6 tap 2200 264\n";
    for (int t = 8; t < 36; t += 2) text += "at " + std::to_string(t) + " tap 1000 700\n";
    text += "at 36 dump " + fifo.string() + "\nat 36.1 quit\n";
    std::ofstream(script) << text;
    std::vector<std::string> args = {
        "--size",   "1920x1080",     "--data-dir",    (dir / ("data-" + name)).string(),
        "--script", script.string(), "--frame-times", times.string()};
    if (acrossFrames) args.push_back("--load-across-frames");
    const pid_t game = bench::startChild(ZUVELIN_EXECUTABLE, args);
    WindowedRun run;
    run.at30 = measureWhenItOpens(fifo, game);
    if (bench::waitChild(game) != 0) run.at30 = {};
    std::vector<double> frames;
    std::ifstream in(times);
    for (double ms; in >> ms;) frames.push_back(ms);
    // The atlases load at 3 s, the menu has come in by 3.5 s; the level's first frames follow 5.6 s.
    run.titleToMenuMs = longestMs(frames, 2.95, 3.8);
    run.levelEntryMs = longestMs(frames, 5.55, 6.5);
    return run;
}

// Starts Xvfb on a display of its own at 1920 x 1080 and points DISPLAY at it; -1 without one.
pid_t startDisplay() {
    if (std::string(XVFB_PROGRAM).empty()) return -1;
    const std::string display = ":" + std::to_string(90 + getpid() % 800);
    const pid_t server =
        bench::startChild(XVFB_PROGRAM, {display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (server < 0 || !fs::exists(socket)) return -1;
    setenv("DISPLAY", display.c_str(), 1);
    return server;
}

}  // namespace

int main() {
    struct sigaction alarmAction {};
    alarmAction.sa_handler = onAlarm;  // no SA_RESTART: the alarm ends a waiting open
    sigaction(SIGALRM, &alarmAction, nullptr);

    const fs::path dir = fs::temp_directory_path() / "zuvelin-memory-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path minimalWait = dir / "minimal.wait", after10 = dir / "play10.json",
                   after30 = dir / "play30.json";
    for (const fs::path& fifo : {minimalWait, after10, after30}) mkfifo(fifo.c_str(), 0600);

    // World 1, level 1-1, OK on the store's introduction, play (from 5.6 s); then jumps.
    std::string script =
        "at 4.2 tap 1280 910\nat 4.6 tap 510 1036\nat 5.2 tap 1280 330\nat 5.6 tap 2200 264\n";
    for (int t = 8; t < 36; t += 2) script += "at " + std::to_string(t) + " tap 1000 700\n";
    script += "at 16 dump " + after10.string() + "\nat 36 dump " + after30.string() + "\nat 36.1 quit\n";
    std::ofstream(dir / "level.txt") << script;

    const pid_t game = bench::startChild(
        ZUVELIN_EXECUTABLE, {"--headless", "--draw-every-frame", "--size", "1920x1080", "--data-dir",
                             (dir / "data").string(), "--script", (dir / "level.txt").string()});
    const pid_t minimal = bench::startChild(MINIMAL_GLES_PROGRAM, {minimalWait.string()});
    const long minimalKiB = measureWhenItOpens(minimalWait, minimal).kib;
    const long game10KiB = measureWhenItOpens(after10, game).kib;
    const Resident game30 = measureWhenItOpens(after30, game);
    const long game30KiB = game30.kib;
    const int minimalStatus = bench::waitChild(minimal), gameStatus = bench::waitChild(game);
    if (minimalStatus != 0 || gameStatus != 0 || minimalKiB < 0 || game10KiB < 0 || game30KiB < 0) {
        std::printf("a run failed: minimal program exit %d, game exit %d\n", minimalStatus, gameStatus);
        return 1;
    }

    const DecodedBytes decoded = decodedBytes(ZUV_ASSET_DIR);
    const double minimalMiB = double(minimalKiB) / 1024, goalMiB = minimalMiB + 1.1 * decoded.atlasesMiB;
    std::printf("resident memory, offscreen 1920x1080, MiB\n");
    std::printf("  minimal SDL2 + GLES2 program            %8.1f\n", minimalMiB);
    std::printf("  game in level 1-1 after 10 s of play    %8.1f\n", double(game10KiB) / 1024);
    std::printf("  game in level 1-1 after 30 s of play    %8.1f\n", double(game30KiB) / 1024);
    std::printf("  game's peak, up to 30 s (the loading)   %8.1f\n", double(game30.peakKiB) / 1024);
    std::printf("decoded asset bytes, MiB\n");
    std::printf("  the eleven atlases                      %8.1f\n", decoded.atlasesMiB);
    std::printf("  every image                             %8.1f\n", decoded.allImagesMiB);
    std::printf("goal: minimal + 1.1 x atlases             %8.1f  (%s after 30 s, %s at the peak)\n", goalMiB,
                double(game30KiB) / 1024 <= goalMiB ? "met" : "missed",
                double(game30.peakKiB) / 1024 <= goalMiB ? "met" : "missed");

    const pid_t display = startDisplay();
    if (display < 0) {
        std::printf("no Xvfb: the windowed runs are skipped\n");
    } else {
        const WindowedRun atOnce = runInWindow(dir, "at-once", false);
        const WindowedRun across = runInWindow(dir, "across-frames", true);
        kill(display, SIGTERM);
        bench::waitChild(display);
        std::printf("the same run in a 1920x1080 window (Xvfb), MiB and ms of work a frame\n");
        std::printf(
            "  atlases loaded          peak   after 30 s   longest frame: title to menu, level entry\n");
        for (const auto& [label, run] : {std::pair<const char*, const WindowedRun&>{"in one frame", atOnce},
                                         std::pair<const char*, const WindowedRun&>{"over frames", across}}) {
            std::printf("  %-18s %10.1f %10.1f %22.1f %12.1f\n", label, double(run.at30.peakKiB) / 1024,
                        double(run.at30.kib) / 1024, run.titleToMenuMs, run.levelEntryMs);
        }
    }
    fs::remove_all(dir);
    return 0;
}
