#include "e2d/desktop/FrameTimeLog.h"

#include <sys/resource.h>

#include <chrono>

#include "e2d/base/Log.h"

namespace e2d::desktop {

namespace {
long long steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

FrameTimeLog::~FrameTimeLog() {
    if (file_) std::fclose(file_);
}

bool FrameTimeLog::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        E2D_LOGE("frames", "cannot write the frame times to %s", path.c_str());
        return false;
    }
    startNanos_ = steadyNanos();
    return true;
}

void FrameTimeLog::frameStarted(double gameSeconds, Scene* running) {
    if (!file_) return;
    const long long now = steadyNanos();
    if (running != screen_.get()) {
        screen_ = running;
        ++screenNumber_;
    }
    // The peak so far, so the frame that raised it can be found; getrusage is a cheap call.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(file_, "%.6f %.4f %d %ld\n", double(now - startNanos_) * 1e-9, gameSeconds, screenNumber_,
                 long(usage.ru_maxrss));
    // The first line at once, so a watcher knows the frames have begun.
    if (!flushedFirst_) {
        std::fflush(file_);
        flushedFirst_ = true;
    }
}

}  // namespace e2d::desktop
