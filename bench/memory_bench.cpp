// Memory of the game in a level beside the smallest program of our own on the same kind of context,
// started side by side in one run: the desktop executable offscreen at 1920 x 1080 drawing every
// frame of level 1-1 (a jump every two seconds), measured after 10 s and 30 s of play, and
// bench/minimal_gles_program after its frames. Prints both resident sizes, the decoded bytes of the
// eleven atlases and of every image, and the goal: at most the minimal program's plus 1.1 x the
// decoded atlases, after 30 s, at the peak up to 10 s (the store's cross-fade into the level, where
// the level's images load) and at the peak up to 30 s. Each process is measured while it waits to
// open a FIFO for writing, so the figure is taken exactly where the script says.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "DecodedImages.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kTimeoutSeconds = 600;

}  // namespace

int main() {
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
    const long minimalKiB = bench::residentWhenItOpens(minimalWait, minimal, kTimeoutSeconds).kib;
    const bench::Resident game10 = bench::residentWhenItOpens(after10, game, kTimeoutSeconds);
    const long game10KiB = game10.kib;
    const bench::Resident game30 = bench::residentWhenItOpens(after30, game, kTimeoutSeconds);
    const long game30KiB = game30.kib;
    const int minimalStatus = bench::waitChild(minimal), gameStatus = bench::waitChild(game);
    if (minimalStatus != 0 || gameStatus != 0 || minimalKiB < 0 || game10KiB < 0 || game30KiB < 0) {
        std::printf("a run failed: minimal program exit %d, game exit %d\n", minimalStatus, gameStatus);
        return 1;
    }

    const bench::DecodedBytes decoded = bench::decodedImageBytes(ZUV_ASSET_DIR);
    const double minimalMiB = double(minimalKiB) / 1024, goalMiB = minimalMiB + 1.1 * decoded.atlasesMiB;
    std::printf("resident memory, offscreen 1920x1080, MiB\n");
    std::printf("  minimal SDL2 + GLES2 program            %8.1f\n", minimalMiB);
    std::printf("  game in level 1-1 after 10 s of play    %8.1f\n", double(game10KiB) / 1024);
    std::printf("  game in level 1-1 after 30 s of play    %8.1f\n", double(game30KiB) / 1024);
    std::printf("  game's peak, up to 10 s (level entry)   %8.1f\n", double(game10.peakKiB) / 1024);
    std::printf("  game's peak, up to 30 s                 %8.1f\n", double(game30.peakKiB) / 1024);
    std::printf("decoded asset bytes, MiB\n");
    std::printf("  the eleven atlases                      %8.1f\n", decoded.atlasesMiB);
    std::printf("  every image                             %8.1f\n", decoded.allImagesMiB);
    auto verdict = [goalMiB](long kib) { return double(kib) / 1024 <= goalMiB ? "met" : "missed"; };
    std::printf(
        "goal: minimal + 1.1 x atlases             %8.1f  (%s after 30 s, %s at level entry, %s at the "
        "peak)\n",
        goalMiB, verdict(game30KiB), verdict(game10.peakKiB), verdict(game30.peakKiB));
    fs::remove_all(dir);
    return 0;
}
