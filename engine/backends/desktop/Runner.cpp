#include "e2d/desktop/Runner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "e2d/Files.h"
#include "e2d/Log.h"
#include "e2d/Random.h"
#include "e2d/SettingsStore.h"
#include "e2d/desktop/DesktopPlatform.h"

namespace e2d::desktop {

namespace {
const char* kTag = "runner";

bool parseSize(const char* text, int& w, int& h) {
    int width = 0, height = 0;
    char extra = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &extra) != 2) return false;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    w = width;
    h = height;
    return true;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

RunOptions parseCommandLine(int argc, char** argv) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        if (!std::strcmp(flag, "--headless")) {
            o.headless = true;
            continue;
        }
        if (!std::strcmp(flag, "--draw-every-frame")) {
            o.drawEveryFrame = true;
            continue;
        }
        const bool takesValue = !std::strcmp(flag, "--size") || !std::strcmp(flag, "--script") ||
                                !std::strcmp(flag, "--seconds") || !std::strcmp(flag, "--data-dir") ||
                                !std::strcmp(flag, "--assets") || !std::strcmp(flag, "--seed");
        if (!takesValue) {
            E2D_LOGW(kTag, "unknown argument '%s' ignored", flag);
            continue;
        }
        if (i + 1 >= argc) {
            E2D_LOGW(kTag, "%s needs a value; ignored", flag);
            continue;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (!std::strcmp(flag, "--size")) {
            if (!parseSize(value, o.width, o.height)) E2D_LOGW(kTag, "--size wants WxH, not '%s'", value);
        } else if (!std::strcmp(flag, "--script")) {
            o.script = value;
        } else if (!std::strcmp(flag, "--seconds")) {
            const double s = std::strtod(value, &end);
            if (*end || !std::isfinite(s) || s <= 0) {
                E2D_LOGW(kTag, "--seconds wants a positive number, not '%s'", value);
            } else {
                o.seconds = s;
            }
        } else if (!std::strcmp(flag, "--data-dir")) {
            o.dataDir = value;
        } else if (!std::strcmp(flag, "--assets")) {
            o.assets = value;
        } else {
            const unsigned long long seed = std::strtoull(value, &end, 10);
            if (*end || !*value || *value == '-') {
                E2D_LOGW(kTag, "--seed wants a whole number, not '%s'", value);
            } else {
                o.seed = seed;
            }
        }
    }
    return o;
}

int runApplication(Application& app, const RunOptions& options) {
    DesktopDef def;
    def.offscreen = options.headless;
    if (!def.offscreen && !hasDisplay()) {
        std::printf("No display found (DISPLAY is not set): running offscreen instead.\n");
        std::fflush(stdout);
        def.offscreen = true;
    }
    def.frameSize = Size(float(options.width), float(options.height));
    def.scriptFile = options.script;
    def.seconds = options.seconds;
    def.drawEveryFrame = options.drawEveryFrame;
    if (!options.dataDir.empty()) SettingsStore::getInstance().setDirectory(options.dataDir);
    if (!options.assets.empty()) Files::getInstance().setAssetRoot(options.assets);
    // Offscreen runs repeat exactly; a player's runs differ.
    const uint64_t clockSeed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    setRandomSeed(options.seed.value_or(def.offscreen ? 1 : clockSeed));
    DesktopPlatform platform(def);
    return platform.run(app);
}

int runApplication(Application& app, int argc, char** argv) {
    return runApplication(app, parseCommandLine(argc, argv));
}

}  // namespace e2d::desktop
