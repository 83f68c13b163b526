#pragma once
// The tick count SDL2_mixer reads (SDL_GetTicks) is replaced in this test program, so that a test can
// start it again at zero and slow it down: SDL's first millisecond then lasts long enough to act in.
// Until a test does so, it is SDL's own count.

#include <chrono>

namespace mixer_clock {

/// From now on the mixer's ticks count again from 0, one tick per `tick` of real time.
void restartSlowed(std::chrono::milliseconds tick);
/// SDL's own count again.
void restore();

}  // namespace mixer_clock
