#pragma once
// A time budget looked at between pieces of work: a step ends at most one piece past it.

#include <chrono>

namespace e2d {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;
    explicit Deadline(double seconds)
        : end_(Clock::now() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}
    bool passed() const { return Clock::now() >= end_; }

private:
    Clock::time_point end_;
};

}  // namespace e2d
