#pragma once
// The entry the desktop executables share: parses the command line, sets the engine up and runs the
// application in a window, or offscreen with --headless (or when there is no display).

// --help prints every flag (usageText() below).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "e2d/core/Application.h"

namespace e2d::desktop {

struct RunOptions {
    bool headless = false, drawEveryFrame = false, loadAcrossFrames = false;
    bool showUsage = false;  ///< --help or -h: print usageText() and run nothing
    int width = 1280, height = 720;
    std::string script, dataDir, assets;
    double seconds = 0;
    std::optional<uint64_t> seed;
    std::string record, replay;
    std::string frameTimes;  ///< --frame-times FILE: each frame's start written there (FrameTimeLog)
    /// The application's fingerprint of the run, sampled after every frame and read at the end
    /// (replays compare it); empty when the application keeps none.
    std::function<void()> sampleRun;
    std::function<uint64_t()> runHash;
};

/// Every flag with what it does, as --help prints it.
const char* usageText();
/// Unknown flags and bad values log one line each and leave the default.
RunOptions parseCommandLine(int argc, char** argv);
int runApplication(Application& app, const RunOptions& options);
int runApplication(Application& app, int argc, char** argv);

}  // namespace e2d::desktop
