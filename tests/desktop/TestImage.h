#pragma once
// PNG reading and comparison for the image tests.

#include <cstdint>
#include <string>
#include <vector>

struct TestImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// False when the file is missing or not a PNG.
bool readPng(const std::string& path, TestImage& out);

/// Pixels whose colour differs by more than `tolerance` in any channel; -1 when the sizes differ.
long countDifferentPixels(const TestImage& a, const TestImage& b, int tolerance);

/// True when EGL can make an offscreen ES 2 context here; otherwise the caller skips.
bool offscreenGLAvailable();
