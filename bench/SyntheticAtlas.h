#pragma once
// A stand-in for a packed sprite atlas: soft-edged shapes with gradients and a little noise on a
// transparent background, so PNG compression and filtering behave as they do on real art.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

std::vector<uint8_t> syntheticAtlasPixels(int side, unsigned seed);

}  // namespace bench
