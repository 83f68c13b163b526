#pragma once
// One line a frame for the windowed frame benchmark: when the frame began in real seconds since the
// log was opened, the game time at that moment, which screen was running (1 for the first scene,
// one more at each change) and the process's peak resident memory so far in KiB, as
// "real game screen peakKiB". Cheap enough for every frame: a buffered line
// through stdio, no allocation once open; the first line is on disk as soon as the frame begins.

#include <cstdio>
#include <string>

#include "e2d/core/Ref.h"
#include "e2d/core/Scene.h"

namespace e2d::desktop {

class FrameTimeLog {
public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    /// Starts the real clock at 0; false (one log line) when the file cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    /// Call at the start of each frame with the game time and the scene about to run.
    void frameStarted(double gameSeconds, Scene* running);

private:
    std::FILE* file_ = nullptr;
    long long startNanos_ = 0;
    // Weak, so a new scene at a freed one's address still counts as a change.
    WeakRef<Scene> screen_;
    int screenNumber_ = 0;
    bool flushedFirst_ = false;
};

}  // namespace e2d::desktop
