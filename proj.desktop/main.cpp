// The desktop executable: the game in a window, or offscreen with --headless (--help lists every
// flag). Without --assets it plays the asset tree the build generated.
#include "AppDelegate.h"
#include "GAMERunHash.h"
#include "e2d/desktop/Runner.h"

int main(int argc, char** argv) {
    e2d::desktop::RunOptions options = e2d::desktop::parseCommandLine(argc, argv);
    if (options.assets.empty()) options.assets = ZUV_BUILT_ASSET_DIR;
    GAMERunHash run;
    options.sampleRun = [&run] { run.sampleRunningScene(); };
    options.runHash = [&run] { return run.value(); };
    AppDelegate app;
    return e2d::desktop::runApplication(app, options);
}
