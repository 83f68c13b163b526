#pragma once
// The entry the desktop executables share: parses the command line, sets the engine up and runs the
// application in a window, or offscreen with --headless (or when there is no display).
//
//   --headless        no window: an offscreen context on the virtual clock, as fast as it goes
//   --size WxH        the frame in pixels (1280x720)
//   --script FILE     a scenario script (see e2d/backend/ScenarioScript.h); a scripted run in a window
//                     steps one frame interval per frame too, so it draws what offscreen draws
//   --seconds S       stop after S seconds of game time
//   --data-dir DIR    the settings store's folder
//   --assets DIR      the asset root
//   --seed N          the engine's random seed (offscreen runs default to 1, so they repeat)

#include <cstdint>
#include <optional>
#include <string>

#include "e2d/Application.h"

namespace e2d::desktop {

struct RunOptions {
    bool headless = false;
    int width = 1280, height = 720;
    std::string script, dataDir, assets;
    double seconds = 0;
    std::optional<uint64_t> seed;
};

/// Unknown flags and bad values log one line each and leave the default.
RunOptions parseCommandLine(int argc, char** argv);
int runApplication(Application& app, const RunOptions& options);
int runApplication(Application& app, int argc, char** argv);

}  // namespace e2d::desktop
