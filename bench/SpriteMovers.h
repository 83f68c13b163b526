#pragma once
// What the sprite benchmark's contenders share: the design and frame sizes, the atlas and its cells,
// N sprites bouncing around the design area, and the frame timing.

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "e2d/base/PixelBytes.h"

namespace bench {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDesignW = 2560, kDesignH = 1440, kSpriteSize = 16;
constexpr int kAtlasCells = 4, kCellPixels = 32;

/// The atlas's RGBA pixels: each 32-pixel cell its own colour, every pixel opaque.
inline e2d::PixelBytes atlasPixels() {
    const int side = kAtlasCells * kCellPixels;
    e2d::PixelBytes rgba = e2d::PixelBytes::unfilled(std::size_t(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &rgba[std::size_t(y * side + x) * 4];
            const int cell = (y / kCellPixels) * kAtlasCells + x / kCellPixels;
            p[0] = uint8_t(40 + cell * 13), p[1] = uint8_t(255 - cell * 11), p[2] = uint8_t(x * 2),
            p[3] = 255;
        }
    }
    return rgba;
}

struct Mover {
    float x, y, vx, vy;
};

inline std::vector<Mover> makeMovers(int n) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> px(0, kDesignW), py(0, kDesignH), v(-400, 400);
    std::vector<Mover> m(static_cast<std::size_t>(n));
    for (auto& s : m) s = {px(random), py(random), v(random), v(random)};
    return m;
}

inline void bounce(Mover& m, float dt) {
    m.x += m.vx * dt;
    m.y += m.vy * dt;
    if (m.x < 0 || m.x > kDesignW) m.vx = -m.vx;
    if (m.y < 0 || m.y > kDesignH) m.vy = -m.vy;
}

template <class Frame>
double msPerFrame(int frames, Frame&& frame) {
    for (int i = 0; i < 10; ++i) frame();  // warm caches and the driver
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           frames;
}

}  // namespace bench
