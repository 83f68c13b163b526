#include "MixerClock.h"

#include <SDL.h>

#include <atomic>

namespace {
// Read on the mixer's thread too.
std::atomic<Uint64> origin{0};
std::atomic<Uint64> msPerTick{0};  // 0: SDL's own count
}  // namespace

namespace mixer_clock {

void restartSlowed(std::chrono::milliseconds tick) {
    origin = SDL_GetTicks64();
    msPerTick = Uint64(tick.count());
}

void restore() { msPerTick = 0; }

}  // namespace mixer_clock

// The shared mixer library finds this definition before SDL's own. SDL's calls to itself do not
// come through here.
extern "C" Uint32 SDL_GetTicks(void) {
    const Uint64 now = SDL_GetTicks64();
    const Uint64 perTick = msPerTick;
    return Uint32(perTick == 0 ? now : (now - origin) / perTick);
}
