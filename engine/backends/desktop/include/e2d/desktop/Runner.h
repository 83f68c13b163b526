#pragma once
// The entry the desktop executables share: parses the command line, sets the engine up and runs the
// application in a window, or offscreen with --headless (or when there is no display).
//
//   --headless        no window: an offscreen context on the virtual clock, as fast as it goes,
//                     drawing only the frames a screenshot needs
//   --draw-every-frame  offscreen, draw every frame all the same (memory and speed figures)
//   --size WxH        the frame in pixels (1280x720)
//   --script FILE     a scenario script (see e2d/backend/ScenarioScript.h); a scripted run in a window
//                     steps one frame interval per frame too, so it draws what offscreen draws
//   --seconds S       stop after S seconds of game time
//   --data-dir DIR    the settings store's folder
//   --assets DIR      the asset root
//   --seed N          the engine's random seed (offscreen runs default to 1, so they repeat)
//   --record FILE     write the run's replay to FILE (windowed runs also keep the last one as
//                     last-run.replay in the data dir)
//   --replay FILE     play a replay back: its seed, size, starting settings (in a scratch folder, so
//                     no progress changes), frame lengths and inputs; then say whether the run
//                     came out the same

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "e2d/Application.h"

namespace e2d::desktop {

struct RunOptions {
    bool headless = false, drawEveryFrame = false;
    int width = 1280, height = 720;
    std::string script, dataDir, assets;
    double seconds = 0;
    std::optional<uint64_t> seed;
    std::string record, replay;
    /// The application's fingerprint of the run, sampled after every frame and read at the end
    /// (replays compare it); empty when the application keeps none.
    std::function<void()> sampleRun;
    std::function<uint64_t()> runHash;
};

/// Unknown flags and bad values log one line each and leave the default.
RunOptions parseCommandLine(int argc, char** argv);
int runApplication(Application& app, const RunOptions& options);
int runApplication(Application& app, int argc, char** argv);

}  // namespace e2d::desktop
