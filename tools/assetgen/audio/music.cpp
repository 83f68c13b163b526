/*
 * Turns tables of chords and melody steps into voices placed on a looping mixer exactly as long as
 * the song. Each theme first lays down bass and chords bar by bar, then the melodies through
 * playMelody and the drums, and filters and finishes the mix last. All times are in seconds from
 * the start of the song and derive from its beat, so a new tempo moves everything together. The
 * tables aren't checked against the bars, so their beats must add up by hand.
 */
#include "audio/music.h"

#include <vector>

namespace assetgen::audio {
namespace {

// The menu arpeggio reads tones 0 to 2, so a chord needs at least three.
struct Chord {
    int root;                // MIDI note of the bass
    std::vector<int> tones;  // chord tones for pads and arpeggios
};

// Assumes four beats to the bar: at 128 bpm a beat is 0.46875 s, and 16 bars, or 64 beats, last 30
// s.
struct Song {
    double bpm;
    int bars;
    double beat() const { return 60.0 / bpm; }
    double length() const { return bars * 4 * beat(); }
};

// A melody step: scale-free MIDI note (0 = rest) lasting `beats`.
struct Step {
    int note;
    double beats;
};

// Walks through the steps with a running clock. A note sounds for 80% of its time while the clock
// moves on by all of it, so repeated notes stay separate.
void playMelody(Mixer& mix, const Song& song, double barStart, const std::vector<Step>& steps, Wave wave,
                double amp, double pulseWidth = 0.5) {
    double t = barStart;
    for (const Step& s : steps) {
        // A rest adds no voice but still moves the clock below.
        if (s.note > 0) {
            Voice v;
            v.wave = wave;
            v.pulseWidth = pulseWidth;
            v.start = t;
            v.length = s.beats * song.beat() * 0.8;
            v.freq = noteFrequency(s.note);
            v.amp = amp;
            // Only notes of a beat or longer get vibrato; shorter ones would end before it could
            // be heard.
            v.vibrato = s.beats >= 1 ? 0.15 : 0;
            v.env = {0.006, 0.08, 0.6, 0.06};
            mix.add(v);
        }
        t += s.beats * song.beat();
    }
}

// Kick on the first and third beats, snare on the second and fourth, hats on every half beat. The
// half-time version silences the snare on the second beat and drops the extra kick that otherwise
// closes every second bar.
void drums(Mixer& mix, const Song& song, bool halfTimeSnare) {
    for (int bar = 0; bar < song.bars; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            double t = (bar * 4 + beat) * song.beat();
            if (beat == 0 || beat == 2 || (!halfTimeSnare && beat == 3 && bar % 2 == 1)) mix.kick(t, 0.55);
            if (beat == 1 || beat == 3) mix.snare(t, halfTimeSnare && beat == 1 ? 0.0 : 0.32);
            // The last argument is true only for the final off-beat of each fourth bar, which
            // marks the end of a phrase.
            mix.hat(t + song.beat() / 2, 0.09, bar % 4 == 3 && beat == 3);
            mix.hat(t, 0.05);
        }
}

}  // namespace

Pcm renderMainTheme() {
    const Song song{128, 16};
    Mixer mix(song.length(), true, 101);
    // I - V - vi - IV, twice per eight bars.
    const Chord chords[] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = chords[bar % 4];
        double t0 = bar * 4 * song.beat();
        for (int e = 0; e < 8; ++e) {  // pumping eighth-note bass
            Voice b;
            b.wave = Wave::kSaw;
            b.start = t0 + e * song.beat() / 2;
            // Each note fills 0.35 of its half-beat slot, and the gap gives the bass its pulse.
            b.length = song.beat() * 0.35;
            // The fourth and eighth notes of the bar jump up an octave.
            b.freq = noteFrequency(c.root + (e % 4 == 3 ? 12 : 0));
            b.amp = 0.22;
            b.env = {0.004, 0.06, 0.5, 0.04};
            mix.add(b);
        }
        for (int beat = 0; beat < 4; ++beat)  // off-beat chord stabs
            for (int tone : c.tones) {
                Voice s;
                s.wave = Wave::kTriangle;
                // The added half beat puts the stabs between the bass drum and the snare.
                s.start = t0 + (beat + 0.5) * song.beat();
                s.length = song.beat() * 0.25;
                s.freq = noteFrequency(tone);
                s.amp = 0.07;
                mix.add(s);
            }
    }
    // Melody: a call in bars 1-4, an answer in 5-8, a higher chorus in 9-16.
    const std::vector<Step> call = {{72, 1},   {74, 0.5}, {76, 0.5}, {79, 1},   {76, 1},   {74, 1}, {71, 0.5},
                                    {74, 0.5}, {79, 1},   {0, 1},    {76, 0.5}, {74, 0.5}, {72, 1}, {69, 1},
                                    {72, 1},   {77, 1},   {76, 0.5}, {74, 0.5}, {72, 2}};
    const std::vector<Step> answer = {{72, 0.5}, {72, 0.5}, {76, 1},   {79, 1}, {81, 1}, {79, 1},
                                      {74, 1},   {71, 1},   {74, 1},   {76, 1}, {72, 1}, {69, 1},
                                      {72, 1},   {77, 0.5}, {76, 0.5}, {74, 1}, {72, 2}};
    const std::vector<Step> chorus = {
        {84, 1.5}, {83, 0.5}, {81, 1},   {79, 1}, {83, 1.5}, {81, 0.5}, {79, 2},   {81, 1}, {84, 1}, {88, 1},
        {84, 1},   {81, 0.5}, {79, 0.5}, {77, 1}, {76, 2},   {84, 1.5}, {83, 0.5}, {81, 1}, {79, 1}, {83, 1},
        {86, 1},   {83, 2},   {81, 1},   {79, 1}, {77, 1},   {74, 1},   {76, 1},   {74, 1}, {72, 2}};
    const double bar = 4 * song.beat();
    // call and answer hold 16 beats each, or four bars, and chorus holds 32. That is why they
    // start at bars 0, 4 and 8 and end exactly with the loop; a changed duration needs another to
    // make up for it.
    playMelody(mix, song, 0, call, Wave::kSquare, 0.11, 0.25);
    playMelody(mix, song, 4 * bar, answer, Wave::kSquare, 0.11, 0.25);
    playMelody(mix, song, 8 * bar, chorus, Wave::kSquare, 0.12, 0.35);
    // The same notes again as a soft triangle, to make the chorus fuller.
    playMelody(mix, song, 8 * bar, chorus, Wave::kTriangle, 0.06);
    drums(mix, song, false);
    mix.lowPass(9000);
    return mix.finish(0.85);
}

Pcm renderMenuTheme() {
    const Song song{104, 12};
    Mixer mix(song.length(), true, 202);
    // I - vi - IV - V in F.
    const Chord chords[] = {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {65, 70, 74}}, {48, {64, 67, 72}}};
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = chords[bar % 4];
        double t0 = bar * 4 * song.beat();
        // Two long bass notes per bar, each 1.6 beats of the 2 available.
        for (int beat : {0, 2}) {
            Voice b;
            b.wave = Wave::kSine;
            b.start = t0 + beat * song.beat();
            b.length = song.beat() * 1.6;
            b.freq = noteFrequency(c.root);
            b.amp = 0.3;
            b.env = {0.01, 0.2, 0.6, 0.15};
            mix.add(b);
        }
        for (int s = 0; s < 16; ++s) {  // rising-falling sixteenth arpeggio, plucked
            // A six-step rise and fall played twice, then four steps to fill the bar's sixteen; it
            // stops on 1 so that the next bar can begin on 0.
            static const int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 1};
            int idx = kOrder[s];
            // Index 3 isn't in the chord: it is the first tone an octave up. The F chord thus
            // climbs 65, 69, 72, 77.
            int note = idx == 3 ? c.tones[0] + 12 : c.tones[idx];
            Voice p;
            p.wave = Wave::kTriangle;
            p.start = t0 + s * song.beat() / 4;
            p.length = song.beat() * 0.12;
            p.freq = noteFrequency(note);
            p.amp = 0.08;
            p.env = {0.002, 0.1, 0.2, 0.12};
            mix.add(p);
        }
    }
    // 32 beats, or eight bars. The closing rest makes no sound and only completes the last bar.
    const std::vector<Step> tune = {{77, 1.5}, {76, 0.5}, {74, 1}, {72, 1}, {74, 1.5}, {72, 0.5}, {69, 2},
                                    {70, 1},   {74, 1},   {77, 1}, {74, 1}, {76, 2},   {72, 2},   {77, 1},
                                    {79, 0.5}, {81, 0.5}, {82, 1}, {81, 1}, {79, 1.5}, {77, 0.5}, {74, 2},
                                    {70, 1},   {72, 1},   {74, 1}, {76, 1}, {77, 3},   {0, 1}};
    const double bar = 4 * song.beat();
    playMelody(mix, song, 0, tune, Wave::kSine, 0.16);
    // The last four bars: 16 beats that end on a long F, the home note, before the loop starts
    // over.
    playMelody(mix, song, 8 * bar,
               {{81, 1},
                {79, 1},
                {77, 1},
                {76, 1},
                {74, 1},
                {76, 1},
                {77, 2},
                {79, 1},
                {77, 1},
                {76, 1},
                {72, 1},
                {77, 4}},
               Wave::kSine, 0.16);
    // One held note per bar beneath the tune, each taken from that bar's chord.
    playMelody(mix, song, 8 * bar, {{65, 4}, {62, 4}, {70, 4}, {67, 4}}, Wave::kTriangle, 0.05);
    drums(mix, song, true);
    mix.lowPass(7000);
    return mix.finish(0.85);
}

}  // namespace assetgen::audio
