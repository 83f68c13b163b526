#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2d::desktop {

/// Writes RGBA pixels (top row first) as a PNG file; false (one log line) when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace e2d::desktop
