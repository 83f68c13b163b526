/*
 * Sums synthesised voices into one mono buffer. The drum methods only fill in voices and hand them
 * to add(), which computes them sample by sample. lowPass() and finish() rework the whole mix in
 * place, so they belong after the last voice. Noise voices draw on one shared generator state, so
 * their samples depend on the order of the calls.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Mixer::Mixer(double seconds, bool loop, std::uint64_t noiseSeed)
    : pcm_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop), noiseState_(noiseSeed) {}

// A xorshift step whose top 24 bits, 0 to 16777215, are mapped onto -1 to 1. The seed must not be
// zero: zero shifts to zero, and the noise would stay at -1.
float Mixer::noise() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 7;
    noiseState_ ^= noiseState_ << 17;
    return static_cast<float>((noiseState_ >> 40) & 0xFFFFFF) / 8388607.5f - 1.0f;
}

namespace {

// The release factor multiplies whatever level attack and decay have reached, so a voice shorter
// than those two still fades to zero.
double envelopeAt(const Envelope& e, double t, double length) {
    double level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    if (t > length) level *= std::max(0.0, 1.0 - (t - length) / e.release);
    return level;
}

}  // namespace

void Mixer::add(const Voice& v) {
    const long n = static_cast<long>(pcm_.size());
    const long first = std::lround(v.start * kRate);
    const long count = std::lround((v.length + v.env.release) * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // The second modulo brings negative positions into range: with n = 100, -30 becomes 70.
        if (loop_)
            at = ((at % n) + n) % n;
        else if (at < 0 || at >= n)
            continue;
        double t = static_cast<double>(i) / kRate;
        double f = v.freq;
        // Glides exponentially, evenly in pitch: from 150 to 42 Hz it passes about 79 Hz halfway,
        // then holds 42 Hz through the release.
        if (v.freqEnd > 0) f = v.freq * std::pow(v.freqEnd / v.freq, std::min(1.0, t / v.length));
        if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
        // Adding up the phase step by step keeps the wave continuous while glide and vibrato
        // change the frequency.
        phase += f / kRate;
        phase -= std::floor(phase);
        double s;
        switch (v.wave) {
            case Wave::kSine: s = std::sin(2 * M_PI * phase); break;
            case Wave::kTriangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
            case Wave::kSquare: s = phase < v.pulseWidth ? 0.7 : -0.7; break;
            case Wave::kSaw: s = 2 * phase - 1; break;
            case Wave::kNoise: s = noise(); break;
            default: s = 0;
        }
        pcm_[at] += static_cast<float>(s * v.amp * envelopeAt(v.env, t, v.length));
    }
}

void Mixer::kick(double at, double amp) {
    Voice v;
    v.start = at;
    v.length = 0.12;
    v.freq = 150;
    v.freqEnd = 42;
    v.amp = amp;
    v.env = {0.002, 0.1, 0.4, 0.1};
    add(v);
}

void Mixer::snare(double at, double amp) {
    Voice body;
    body.start = at;
    body.length = 0.05;
    body.freq = 190;
    body.freqEnd = 150;
    body.amp = amp * 0.5;
    body.env = {0.001, 0.05, 0.2, 0.06};
    add(body);
    Voice rattle = body;
    rattle.wave = Wave::kNoise;
    rattle.amp = amp * 0.6;
    rattle.length = 0.08;
    rattle.env = {0.001, 0.06, 0.3, 0.1};
    add(rattle);
}

void Mixer::hat(double at, double amp, bool open) {
    Voice v;
    v.wave = Wave::kNoise;
    v.start = at;
    v.length = open ? 0.12 : 0.02;
    v.amp = amp;
    v.env = {0.001, 0.02, 0.3, open ? 0.1 : 0.03};
    add(v);
}

void Mixer::lowPass(double cutoffHz) {
    const double a = 1.0 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double y = 0;
    // A loop runs twice so the filter's state at the start is the one it has at the end.
    int passes = loop_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (float& s : pcm_) {
            y += a * (s - y);
            // The first pass over a loop only settles y; storing its output too would filter the
            // samples twice.
            if (pass == passes - 1) s = static_cast<float>(y);
        }
}

Pcm Mixer::finish(double peak) {
    float loudest = 0;
    for (float& s : pcm_) {
        s = static_cast<float>(std::tanh(s));
        loudest = std::max(loudest, std::fabs(s));
    }
    float scale = loudest > 0 ? static_cast<float>(peak / loudest) : 1.0f;
    for (float& s : pcm_) s *= scale;
    if (!loop_) {
        // At most 176 samples (4 ms) at each end, and no more than a quarter of the sound, so the
        // two ramps can't overlap.
        const size_t fade = std::min(pcm_.size() / 4, static_cast<size_t>(kRate * 0.004));
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / fade;
            pcm_[i] *= g;
            pcm_[pcm_.size() - 1 - i] *= g;
        }
    }
    return pcm_;
}

}  // namespace assetgen::audio
