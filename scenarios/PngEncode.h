#pragma once
// Encodes RGBA pixels as PNG bytes, for fixtures and benchmarks that make their images on the fly.

#include <cstdint>
#include <string>
#include <vector>

namespace scenarios {

/// `rgba` holds width * height * 4 straight-alpha bytes; throws std::runtime_error when encoding fails.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace scenarios
