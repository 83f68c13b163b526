// The game in a real window beside the smallest SDL2 + GLES2 window of our own, side by side in one
// run: the desktop executable at 1920 x 1080 plays scenarios/windowed-play.txt (splash, loading, the
// menu, the store, level 1-1 with jumps and shots, restarts from the pause box, the main menu and the
// level again) while bench/minimal_gles_program --window draws one textured full-screen quad a frame
// for as long in real time, vsynced and paced as the game is. Both write each frame's start
// (--frame-times); this prints their real frame intervals (median, 99th percentile, the largest), the
// game's three largest frames with the script step and the screen they fell in, the ratio of the
// largest frames, and each one's peak resident memory (VmHWM, read while it waits at a FIFO after its
// last frame) against the goal: the minimal window's peak plus 1.1 x the decoded atlases, with the
// frame the game's peak came in.
// The game loads its atlases over frames, as a player's run does; --load-at-once loads them in one
// frame, as every run did before, for the figures side by side.
// Needs a display: scripts/bench-window.sh runs it under Xvfb. --seconds S plays only the script's
// first S seconds (quick checks).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DecodedImages.h"
#include "e2d/backend/ScenarioScript.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNoDisplay = 77;  // ctest's skip code

struct Frame {
    double realSeconds = 0, gameSeconds = 0;
    int screen = 0;
    long peakKiB = 0;  // the most resident so far, at the frame's start
};

struct Interval {
    double ms = 0;
    Frame frame;  // the frame it measures, from its start
};

std::vector<Interval> readIntervals(const fs::path& log) {
    std::vector<Frame> frames;
    std::ifstream in(log);
    for (Frame f; in >> f.realSeconds >> f.gameSeconds >> f.screen >> f.peakKiB;) frames.push_back(f);
    // The last frame has no end: it is the one that waits to be measured.
    std::vector<Interval> intervals;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
        intervals.push_back({(frames[i + 1].realSeconds - frames[i].realSeconds) * 1e3, frames[i]});
    return intervals;
}

struct Summary {
    std::size_t frames = 0;
    double wallSeconds = 0, medianMs = 0, p99Ms = 0, largestMs = 0;
    std::size_t overTwoIntervals = 0;
};

Summary summarise(const std::vector<Interval>& intervals) {
    Summary s;
    s.frames = intervals.size();
    if (intervals.empty()) return s;
    std::vector<double> ms;
    for (const Interval& i : intervals) {
        ms.push_back(i.ms);
        s.wallSeconds += i.ms / 1e3;
        s.overTwoIntervals += i.ms > 2e3 / 60;
    }
    std::sort(ms.begin(), ms.end());
    s.medianMs = ms[ms.size() / 2];
    s.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    s.largestMs = ms.back();
    return s;
}

// The script's lines as written, for the steps' own words: each command with the comment above it.
struct Script {
    e2d::ScenarioScript parsed;
    std::vector<std::string> lines;
    double quitAt = 0;
};

Script readScript(const fs::path& path) {
    Script s;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    s.parsed = e2d::ScenarioScript::parse(text.str(), path.string());
    std::istringstream split(text.str());
    for (std::string line; std::getline(split, line);) s.lines.push_back(line);
    for (const e2d::ScenarioCommand& c : s.parsed.commands())
        if (c.kind == e2d::ScenarioCommand::Kind::Quit && s.quitAt == 0) s.quitAt = c.time;
    return s;
}

// The script up to `seconds`, ending there with a dump into `waitFifo` (the game waits there to be
// measured) and a quit.
std::string cutScript(const Script& script, double seconds, const fs::path& waitFifo) {
    std::vector<bool> dropped(script.lines.size() + 1, false);
    for (const e2d::ScenarioCommand& c : script.parsed.commands())
        dropped[std::size_t(c.line)] = c.time >= seconds || c.kind == e2d::ScenarioCommand::Kind::Quit;
    std::string out;
    for (std::size_t i = 0; i < script.lines.size(); ++i)
        if (!dropped[i + 1]) out += script.lines[i] + "\n";
    char end[64];
    std::snprintf(end, sizeof end, "at %.3f dump ", seconds);
    out += end + waitFifo.string() + "\n";
    std::snprintf(end, sizeof end, "at %.3f quit\n", seconds);
    return out + end;
}

// The command a frame fell after, with the comment heading its part of the script.
std::string stepAt(const Script& script, double gameSeconds) {
    const e2d::ScenarioCommand* step = nullptr;
    for (const e2d::ScenarioCommand& c : script.parsed.commands())
        if (c.time <= gameSeconds + 5e-4) step = &c;
    if (!step) {
        char before[64];
        std::snprintf(before, sizeof before, "before the first command (at %g s)",
                      script.parsed.commands().front().time);
        return before;
    }
    std::string said = script.lines[std::size_t(step->line - 1)];
    for (int l = step->line - 1; l >= 1; --l) {
        const std::string& line = script.lines[std::size_t(l - 1)];
        if (line.rfind('#', 0) == 0) {
            said += "  (" + line.substr(line.find_first_not_of("# ")) + ")";
            break;
        }
    }
    return said;
}

// Its window is shown once its first frame is written; false when it ended or took half a minute.
bool firstFrameWritten(const fs::path& frames, pid_t pid) {
    for (int tenths = 0; tenths < 300; ++tenths) {
        std::error_code ec;
        if (fs::file_size(frames, ec) > 0 && !ec) return true;
        if (bench::hasEnded(pid)) return false;
        usleep(100 * 1000);
    }
    return false;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one + " " + five;
}

// The frame during which the peak came: the one before the first to start with it. Null when it came
// after the last frame began (the measuring itself).
const Interval* frameOfPeak(const std::vector<Interval>& intervals, long peakKiB) {
    for (std::size_t i = 1; i < intervals.size(); ++i)
        if (intervals[i].frame.peakKiB >= peakKiB) return &intervals[i - 1];
    return nullptr;
}

void printRow(const char* name, const Summary& s) {
    std::printf("  %-22s %7zu %8.1f %9.1f %8.1f %10.1f %11zu\n", name, s.frames, s.wallSeconds, s.medianMs,
                s.p99Ms, s.largestMs, s.overTwoIntervals);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    bool loadAtOnce = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--load-at-once")) {
            loadAtOnce = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--seconds S] [--load-at-once]   (under a display: scripts/bench-window.sh)\n",
                argv[0]);
            return 2;
        }
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("no display (DISPLAY is not set): run it under Xvfb, as scripts/bench-window.sh does\n");
        return kNoDisplay;
    }
    const Script script = readScript(ZUV_WINDOWED_SCENARIO);
    if (script.quitAt <= 0) {
        std::printf("%s has no quit: nothing to measure to\n", ZUV_WINDOWED_SCENARIO);
        return 1;
    }
    if (seconds <= 0 || seconds > script.quitAt) seconds = script.quitAt;

    const fs::path dir = fs::temp_directory_path() / ("zuvelin-window-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path gameWait = dir / "game.wait", minimalWait = dir / "minimal.wait";
    for (const fs::path& fifo : {gameWait, minimalWait}) mkfifo(fifo.c_str(), 0600);
    std::ofstream(dir / "script.txt") << cutScript(script, seconds, gameWait);

    const std::string loadAtStart = loadAverage();
    // The minimal window first: on one X display the window shown last has the focus, and the game
    // goes to the background when it loses it.
    const pid_t minimal = bench::startChild(
        MINIMAL_GLES_PROGRAM,
        {"--window", std::to_string(seconds), (dir / "minimal.frames").string(), minimalWait.string()},
        (dir / "minimal.log").string());
    if (!firstFrameWritten(dir / "minimal.frames", minimal)) {
        std::printf("the minimal window drew no frame; its output is in %s\n", dir.c_str());
        bench::waitChild(minimal);
        return 1;
    }
    std::vector<std::string> gameArgs = {"--size",        "1920x1080",
                                         "--seed",        "1",
                                         "--data-dir",    (dir / "data").string(),
                                         "--script",      (dir / "script.txt").string(),
                                         "--frame-times", (dir / "game.frames").string()};
    if (!loadAtOnce) gameArgs.push_back("--load-across-frames");
    std::printf("the game loads its atlases %s\n", loadAtOnce ? "in one frame" : "over frames");
    const pid_t game = bench::startChild(ZUVELIN_EXECUTABLE, gameArgs, (dir / "game.log").string());
    // The game's script runs on game time: a slow machine makes it longer in real time.
    const unsigned timeout = unsigned(seconds) * 4 + 300;
    const bench::Resident minimalMemory = bench::residentWhenItOpens(minimalWait, minimal, timeout);
    const bench::Resident gameMemory = bench::residentWhenItOpens(gameWait, game, timeout);
    const int minimalStatus = bench::waitChild(minimal), gameStatus = bench::waitChild(game);
    const std::string loadAtEnd = loadAverage();
    if (minimalStatus != 0 || gameStatus != 0 || minimalMemory.peakKiB < 0 || gameMemory.peakKiB < 0) {
        std::printf("a run failed: minimal window exit %d, game exit %d; their output is in %s\n",
                    minimalStatus, gameStatus, dir.c_str());
        return 1;
    }

    const std::vector<Interval> gameFrames = readIntervals(dir / "game.frames");
    const Summary minimalSummary = summarise(readIntervals(dir / "minimal.frames")),
                  gameSummary = summarise(gameFrames);
    std::printf(
        "windowed 1920x1080 on DISPLAY %s, %s to %.1f s; load average (1, 5 min) %s at the start, "
        "%s at the end\n",
        display, fs::path(ZUV_WINDOWED_SCENARIO).filename().c_str(), seconds, loadAtStart.c_str(),
        loadAtEnd.c_str());
    std::printf("real frame intervals  %15s %8s %9s %8s %10s %11s\n", "frames", "wall s", "median ms",
                "p99 ms", "largest ms", "over 33 ms");
    printRow("minimal SDL2 + GLES2", minimalSummary);
    printRow("game", gameSummary);
    // A game that went to the background stays on its first screen.
    std::printf("the game ran %d screens (a new one at each scene change)\n",
                gameFrames.empty() ? 0 : gameFrames.back().frame.screen);
    std::printf("game's largest frame / minimal window's  %.2fx\n",
                gameSummary.largestMs / std::max(minimalSummary.largestMs, 1e-9));

    std::vector<Interval> largest = gameFrames;
    const std::size_t shown = std::min<std::size_t>(3, largest.size());
    std::partial_sort(largest.begin(), largest.begin() + long(shown), largest.end(),
                      [](const Interval& a, const Interval& b) { return a.ms > b.ms; });
    std::printf("game's largest frames (game time, screen since start, the script's last step):\n");
    for (std::size_t i = 0; i < shown; ++i) {
        const Interval& f = largest[i];
        std::printf("  %7.1f ms at %6.2f s, screen %d: %s\n", f.ms, f.frame.gameSeconds, f.frame.screen,
                    stepAt(script, f.frame.gameSeconds).c_str());
    }

    const bench::DecodedBytes decoded = bench::decodedImageBytes(ZUV_ASSET_DIR);
    const double minimalMiB = double(minimalMemory.peakKiB) / 1024,
                 gameMiB = double(gameMemory.peakKiB) / 1024;
    const double goalMiB = minimalMiB + 1.1 * decoded.atlasesMiB;
    std::printf("peak resident memory (VmHWM), MiB\n");
    std::printf("  minimal SDL2 + GLES2 window             %8.1f\n", minimalMiB);
    std::printf("  game                                    %8.1f\n", gameMiB);
    std::printf("  game at the end (VmRSS)                 %8.1f\n", double(gameMemory.kib) / 1024);
    if (const Interval* peak = frameOfPeak(gameFrames, gameMemory.peakKiB)) {
        std::printf("  the game's peak came in its frame at %.2f s, screen %d: %s\n", peak->frame.gameSeconds,
                    peak->frame.screen, stepAt(script, peak->frame.gameSeconds).c_str());
    } else {
        std::printf("  the game's peak came after its last frame began\n");
    }
    std::printf("  the eleven atlases decoded              %8.1f\n", decoded.atlasesMiB);
    std::printf("goal: minimal + 1.1 x atlases             %8.1f  (the game's peak is %.2fx it: %s)\n",
                goalMiB, gameMiB / goalMiB, gameMiB <= goalMiB ? "met" : "missed");
    fs::remove_all(dir);
    return 0;
}
