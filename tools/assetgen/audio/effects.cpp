/*
 * Synthesises each sound by adding a few short voices to a Mixer and letting it finish them into
 * PCM at a chosen peak. The one-shots use a mixer somewhat longer than their main notes, to leave
 * room for the end of the sound. The loops last exactly 2 seconds, and whatever sounds across the
 * seam must complete whole cycles in that time. renderEffects runs all the recipes and pairs each
 * result with its file name and a loop flag.
 */
#include "audio/effects.h"

#include <cmath>

namespace assetgen::audio {
namespace {

// Shorthand for a voice, with times in seconds and frequencies in hertz. A freqEnd of 0 is passed
// for a steady note, any other value for a glide.
Voice tone(Wave wave, double start, double length, double freq, double freqEnd, double amp,
           Envelope env = {0.003, 0.05, 0.7, 0.05}) {
    Voice v;
    v.wave = wave;
    v.start = start;
    v.length = length;
    v.freq = freq;
    v.freqEnd = freqEnd;
    v.amp = amp;
    v.env = env;
    return v;
}

// Notes start one step apart and last 0.9 of a step, which leaves a small gap; the last rings for
// three. Five notes at 0.07 s with a tail of 0.2 make 0.55 s, and the last one runs from 0.28 to
// 0.49.
Pcm arpeggio(const std::vector<int>& notes, double step, Wave wave, double tail) {
    Mixer m(notes.size() * step + tail, false, 7);
    for (size_t i = 0; i < notes.size(); ++i) {
        m.add(tone(wave, i * step, step * (i + 1 == notes.size() ? 3 : 0.9), noteFrequency(notes[i]), 0, 0.3,
                   {0.003, 0.06, 0.6, 0.12}));
        // A quiet sine 12 semitones, one octave, higher brightens each note.
        m.add(tone(Wave::kSine, i * step, step, noteFrequency(notes[i] + 12), 0, 0.12));
    }
    return m.finish();
}

// A square wave sweeps upwards with a sine at half its frequency beneath it. Halving both ends
// keeps the two an octave apart all the way: 300 to 700 goes with 150 to 350.
Pcm jump(double from, double to, double length) {
    Mixer m(length + 0.06, false);
    m.add(tone(Wave::kSquare, 0, length, from, to, 0.3, {0.004, 0.05, 0.8, 0.05}));
    m.add(tone(Wave::kSine, 0, length, from / 2, to / 2, 0.25));
    return m.finish(0.8);
}

// Two quick notes, the second five semitones higher and starting at 0.05 s, just as the first
// ends.
Pcm vinyl(int note) {
    Mixer m(0.24, false);
    m.add(tone(Wave::kSquare, 0, 0.05, noteFrequency(note), 0, 0.25, {0.002, 0.03, 0.6, 0.03}));
    m.add(tone(Wave::kSquare, 0.05, 0.12, noteFrequency(note + 5), 0, 0.25, {0.002, 0.05, 0.5, 0.06}));
    return m.finish(0.75);
}

// A falling sweep, as callers pass from above to, with 20 ms of noise at the front as a click.
Pcm shot(double from, double to, Wave wave, double length) {
    Mixer m(length + 0.04, false);
    m.add(tone(wave, 0, length, from, to, 0.35, {0.001, 0.04, 0.5, 0.04}));
    m.add(tone(Wave::kNoise, 0, 0.02, 1, 0, 0.1, {0.001, 0.01, 0.3, 0.01}));
    return m.finish(0.75);
}

// The seed varies the noise between the two crashes. The tone falls to 40% of its pitch, so 220 Hz
// ends at 88.
Pcm crash(std::uint64_t seed, double pitch) {
    Mixer m(0.5, false, seed);
    m.add(tone(Wave::kNoise, 0, 0.18, 1, 0, 0.6, {0.001, 0.1, 0.3, 0.2}));
    m.add(tone(Wave::kSquare, 0, 0.25, pitch, pitch * 0.4, 0.3, {0.001, 0.1, 0.5, 0.15}));
    m.kick(0, 0.8);
    m.lowPass(5000);
    return m.finish(0.85);
}

// Loops are built from frequencies that fit a whole number of cycles into
// the loop, plus noise the mixer wraps, so the end joins the start.
double fit(double freq, double seconds) { return std::round(freq * seconds) / seconds; }

// Wind noise over a low rumble.
Pcm flyLoop() {
    const double len = 2.0;
    Mixer m(len, true, 31);
    m.add(tone(Wave::kNoise, 0, len, 1, 0, 0.5, {0.0001, 0.0001, 1.0, 0.0001}));
    m.lowPass(900);
    // The rumble has a mixer of its own so that the 900 Hz low-pass dulls only the noise and each
    // part gets its own peak.
    Mixer rumble(len, true);
    rumble.add(tone(Wave::kSaw, 0, len, fit(55, len), 0, 0.25, {0.0001, 0.0001, 1.0, 0.0001}));
    Pcm a = m.finish(0.7), b = rumble.finish(0.3);
    // Both buffers come from mixers of the same length, so one index serves both. The peaks add up
    // to at most 0.7 + 0.3, the wobble never exceeds 1, and the factor 0.9 then keeps the sum
    // below full scale.
    for (size_t i = 0; i < a.size(); ++i) {
        double wobble = 0.85 + 0.15 * std::sin(2 * M_PI * 4.0 * i / kRate);  // 8 whole cycles in 2 s
        a[i] = static_cast<float>((a[i] + b[i]) * wobble * 0.9);
    }
    return a;
}

Pcm magnetLoop() {
    const double len = 2.0;
    Mixer m(len, true);
    // Over 2 seconds fit rounds to steps of 0.5 Hz, so these three pass unchanged; it matters as
    // soon as one is retuned.
    for (double f : {110.0, 220.0, 331.0}) {
        Voice v = tone(Wave::kSine, 0, len, fit(f, len), 0, 0.25, {0.0001, 0.0001, 1.0, 0.0001});
        m.add(v);
    }
    // The peak is set before the pulsing, whose gain runs from 0.2 to 1.0 and so can only lower
    // it.
    Pcm pcm = m.finish(0.7);
    for (size_t i = 0; i < pcm.size(); ++i)  // pulsing field, 3 pulses per loop
        pcm[i] *= static_cast<float>(0.6 + 0.4 * std::sin(2 * M_PI * 1.5 * i / kRate));
    return pcm;
}

Pcm invisibleLoop() {
    const double len = 2.0;
    Mixer m(len, true, 53);
    // Six notes up and back down, played twice in the loop; the closing 88 leads straight into the
    // opening 84.
    const int notes[] = {84, 88, 91, 95, 91, 88};
    for (int i = 0; i < 12; ++i)
        m.add(tone(Wave::kSine, i * len / 12, len / 12 * 0.6, noteFrequency(notes[i % 6]), 0, 0.2,
                   {0.01, 0.05, 0.5, 0.2}));
    // This drone sounds across the seam and so needs fit: 261.63 Hz would make 523.25 cycles in 2
    // s, which is rounded to 523, or 261.5 Hz.
    m.add(tone(Wave::kTriangle, 0, len, fit(noteFrequency(60), len), 0, 0.12, {0.0001, 0.0001, 1.0, 0.0001}));
    return m.finish(0.7);
}

Pcm gameOver() {
    Mixer m(1.9, false);
    // Four notes, each a semitone below the one before.
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        Voice v = tone(Wave::kSquare, i * 0.38, i == 3 ? 0.8 : 0.3, noteFrequency(notes[i]), 0, 0.28,
                       {0.005, 0.1, 0.6, 0.2});
        // Only the long last note wavers.
        v.vibrato = i == 3 ? 0.5 : 0;
        m.add(v);
        m.add(tone(Wave::kTriangle, i * 0.38, 0.3, noteFrequency(notes[i] - 12), 0, 0.2));
    }
    return m.finish();
}

Pcm levelCompleted() {
    Mixer m(2.0, false);
    const int notes[] = {72, 76, 79, 84};
    // The chord is first spelled out note by note, with a snare hit on each, and then struck whole
    // at 0.6 s with a kick. Four notes sounding together get a lower level each, 0.13 against
    // 0.22.
    for (int i = 0; i < 4; ++i) m.add(tone(Wave::kSquare, i * 0.14, 0.12, noteFrequency(notes[i]), 0, 0.22));
    for (int n : {72, 76, 79, 84})
        m.add(tone(Wave::kSquare, 0.6, 0.9, noteFrequency(n), 0, 0.13, {0.01, 0.2, 0.7, 0.4}));
    for (int b = 0; b < 4; ++b) m.snare(b * 0.14, 0.2);
    m.kick(0.6, 0.6);
    return m.finish();
}

Pcm land() {
    Mixer m(0.16, false);
    m.kick(0, 0.7);
    m.add(tone(Wave::kNoise, 0, 0.03, 1, 0, 0.2, {0.001, 0.02, 0.3, 0.03}));
    // Takes the hiss off the noise so that it blends with the kick into a dull thud.
    m.lowPass(2500);
    return m.finish(0.7);
}

Pcm heroDying() {
    Mixer m(1.3, false);
    // Slides from 660 to 110 Hz in one second, with 0.3 s left after it.
    Voice v = tone(Wave::kSquare, 0, 1.0, 660, 110, 0.3, {0.005, 0.2, 0.8, 0.2});
    v.vibrato = 1.0;
    m.add(v);
    return m.finish(0.6);  // a long held square wave: as loud as the others at a lower peak
}

Pcm enemyDying() {
    Mixer m(0.7, false, 9);
    // A wavering saw wave sinks from 180 to 70 Hz, with a short burst of noise over its start.
    Voice groan = tone(Wave::kSaw, 0, 0.5, 180, 70, 0.35, {0.01, 0.1, 0.7, 0.15});
    groan.vibrato = 0.8;
    m.add(groan);
    m.add(tone(Wave::kNoise, 0, 0.08, 1, 0, 0.25, {0.001, 0.05, 0.3, 0.05}));
    m.lowPass(3000);
    return m.finish(0.8);
}

Pcm jewel() {
    Mixer m(0.55, false);
    const int notes[] = {88, 91, 96, 100};
    // Notes start every 0.06 s but last 0.15, so up to three overlap and shimmer.
    for (int i = 0; i < 4; ++i)
        m.add(tone(Wave::kSine, i * 0.06, 0.15, noteFrequency(notes[i]), 0, 0.25, {0.002, 0.05, 0.5, 0.2}));
    return m.finish(0.75);
}

}  // namespace

std::vector<Effect> renderEffects() {
    std::vector<Effect> fx;
    auto one = [&fx](const std::string& file, Pcm pcm) { fx.push_back({file, false, std::move(pcm)}); };
    // The flag only describes the sound, whose seamless join is made in its own function.
    // writeSoundBank uses it to choose which effects also get a WAV copy.
    auto loop = [&fx](const std::string& file, Pcm pcm) { fx.push_back({file, true, std::move(pcm)}); };
    // writeSoundBank compares this exact name to give the tune its lower gain, so a rename must be
    // made there too.
    one("gameover.mp3", gameOver());
    one("levelcompleted.mp3", levelCompleted());
    one("jump.mp3", jump(300, 700, 0.2));
    // Starts lower, ends higher and lasts longer than the plain jump, so the two are easy to tell
    // apart.
    one("jump higher.mp3", jump(250, 1100, 0.35));
    loop("fly.mp3", flyLoop());
    loop("magnet.mp3", magnetLoop());
    loop("invisible.mp3", invisibleLoop());
    // The three variants climb by two semitones each.
    one("pick up vinyl1.mp3", vinyl(84));
    one("pick up vinyl2.mp3", vinyl(86));
    one("pick up vinyl3.mp3", vinyl(88));
    one("pick up power up.mp3", arpeggio({72, 76, 79, 84, 88}, 0.07, Wave::kSquare, 0.2));
    one("pick up bullet powerup.mp3", arpeggio({79, 84, 91}, 0.08, Wave::kTriangle, 0.15));
    one("pick up jewel.mp3", jewel());
    one("land.mp3", land());
    one("select1.mp3", shot(1200, 500, Wave::kSquare, 0.1));
    one("select2.mp3", shot(1500, 700, Wave::kSquare, 0.09));
    one("select3.mp3", shot(1000, 420, Wave::kTriangle, 0.12));
    one("select4.mp3", shot(1800, 900, Wave::kSaw, 0.08));
    one("hero dying.mp3", heroDying());
    one("hero crashing1.mp3", crash(41, 220));
    one("hero crashing2.mp3", crash(43, 180));
    one("enemy dying.mp3", enemyDying());
    one("upgrade.mp3", arpeggio({67, 72, 76, 79, 84, 91}, 0.06, Wave::kSine, 0.3));
    return fx;
}

}  // namespace assetgen::audio
