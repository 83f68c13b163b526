// Built with ThreadSanitizer: SDL2_mixer reports ended sounds from its own audio thread while the main
// thread plays, stops and takes the ended voices as a frame would. Any access the two threads share
// without a lock (the finish queue, the channel table, the open backend) makes ThreadSanitizer fail
// the run; the ids that come back must be exactly those of the sounds that ended by themselves.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestWav.h"
#include "e2d/desktop/SdlMixerAudioBackend.h"

namespace {

// Takes ended voices, as frames do, until `expected` have come or a loaded machine's 10 s are over.
// Nothing here calls the mixer: the finish queue's own lock is all that orders it with the audio thread.
std::vector<int> takeUntil(e2d::desktop::SdlMixerAudioBackend& audio, std::size_t expected) {
    std::vector<int> all, frame;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (all.size() < expected && std::chrono::steady_clock::now() < end) {
        audio.takeFinished(frame);
        all.insert(all.end(), frame.begin(), frame.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A little longer: a stopped sound must not come back late.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio.takeFinished(frame);
    all.insert(all.end(), frame.begin(), frame.end());
    return all;
}

}  // namespace

int main() {
    const std::string dir = std::string(DESKTOP_OUTPUT_DIR) + "/race-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    writeWav(dir + "/blip.wav", 0.03);
    writeWav(dir + "/long.wav", 2.0);
    int failures = 0;
    // Each round opens and shuts the mixer again, as a game that ends its audio and starts it later.
    for (int round = 0; round < 3; ++round) {
        e2d::desktop::SdlMixerAudioBackend audio(true);
        if (!audio.init()) {
            std::fprintf(stderr, "the silent audio device did not open\n");
            return 1;
        }
        std::vector<int> played;
        for (int i = 0; i < 6; ++i) played.push_back(audio.play(dir + "/blip.wav", false, 0.5f));
        // The music reports from the mixer's thread too; the second track replaces the first quietly.
        audio.playMusic(dir + "/long.wav", true, 0.5f);
        played.push_back(audio.playMusic(dir + "/blip.wav", false, 0.5f));
        const int stopped = audio.play(dir + "/long.wav", false, 0.5f);
        std::vector<int> ended = takeUntil(audio, played.size());
        audio.stop(stopped);
        std::vector<int> late = takeUntil(audio, 0);
        audio.shutdown();
        std::sort(ended.begin(), ended.end());
        if (ended != played || !late.empty()) {
            std::fprintf(stderr, "round %d: %zu of %zu sounds reported ended, %zu after the stop\n", round,
                         ended.size(), played.size(), late.size());
            ++failures;
        }
    }
    std::filesystem::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
