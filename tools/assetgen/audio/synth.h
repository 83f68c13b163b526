// Sound synthesis: oscillators with envelopes and pitch glides, noise and a
// few drum voices, all mixed into mono float buffers at 44.1 kHz. A buffer
// can be treated as a loop: voices that run past its end continue at its
// start, so the loop has no seam.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::audio {

constexpr int kRate = 44100;
using Pcm = std::vector<float>;

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };

struct Envelope {
    double attack = 0.005, decay = 0.08, sustain = 0.7, release = 0.08;
};

struct Voice {
    Wave wave = Wave::kSine;
    double start = 0;     // seconds
    double length = 0.2;  // seconds until release begins
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end of length; 0: no glide
    double amp = 0.3;
    double vibrato = 0;  // depth in semitones at 5.5 Hz
    double pulseWidth = 0.5;
    Envelope env;
};

class Mixer {
public:
    // A buffer of `seconds`; `loop` wraps voices that run past the end.
    Mixer(double seconds, bool loop, std::uint64_t noiseSeed = 1);

    void add(const Voice& v);
    void kick(double at, double amp);
    void snare(double at, double amp);
    void hat(double at, double amp, bool open = false);

    // Smooths the mix with a one-pole low-pass; a loop is filtered circularly.
    void lowPass(double cutoffHz);
    // Soft-limits and scales so the loudest sample is `peak`; fades the very
    // start and end of a one-shot sound so it begins and ends at rest.
    Pcm finish(double peak = 0.89);

private:
    float noise();
    Pcm pcm_;
    bool loop_;
    std::uint64_t noiseState_;
};

double noteFrequency(int midiNote);

}  // namespace assetgen::audio
