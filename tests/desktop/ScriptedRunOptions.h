#pragma once
// The run options every scripted-run test starts from: offscreen, at a small size, playing a script.

#include <string>

#include "e2d/desktop/Runner.h"

inline e2d::desktop::RunOptions offscreenScriptedRun(const std::string& script, int width, int height) {
    e2d::desktop::RunOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.script = script;
    return options;
}
