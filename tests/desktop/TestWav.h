#pragma once
// A sound file the desktop audio tests can play without the asset generator.

#include <cstdint>
#include <fstream>
#include <string>

// A mono 16-bit WAV lasting `seconds`: quiet noise, or with `amplitude` a 100 Hz square wave that
// swings to plus and minus it.
inline void writeWav(const std::string& path, double seconds, int16_t amplitude = 0) {
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2);
    u16(2), u16(16), f.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) {
        const int16_t square = (i / (rate / 200)) % 2 ? -amplitude : amplitude;
        u16(amplitude ? uint16_t(square) : uint16_t((i * 37) % 200));
    }
}
