#pragma once
// Real-time frame pacing for windowed runs: frame lengths from a monotonic clock, and a sleep that
// keeps frames at the interval where vsync does not (a 144 Hz screen, Xvfb, vsync refused).

#include <chrono>

namespace e2d::desktop {

class FramePacer {
public:
    /// Longer gaps than this (a debugger pause, a window drag) count as one frame, so the game
    /// does not jump ahead.
    static constexpr double kMaxStallSeconds = 0.25;

    /// Seconds since the previous call (one interval on the first call), clamped as said above.
    float nextDelta(float frameInterval);
    /// Sleeps until one interval after the start of the current frame.
    void waitForNextFrame(float frameInterval);

    /// The dt a frame gets for a measured gap.
    static float clampedDelta(double elapsedSeconds, float frameInterval);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_{};
    bool started_ = false;
};

}  // namespace e2d::desktop
