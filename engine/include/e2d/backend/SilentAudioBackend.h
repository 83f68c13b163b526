#pragma once

#include <map>
#include <string>

#include "e2d/backend/AudioBackend.h"

namespace e2d {

/// Silent audio on the virtual clock: a sound lasts what its MP3 frame headers say, advances only while
/// playing (not paused), and reports its end through the finish handler. Loops never end by themselves.
/// For backends with no sound device: headless runs, offscreen runs.
class SilentAudioBackend : public AudioBackend {
public:
    bool init() override;
    void shutdown() override;
    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    /// Advances every playing voice.
    void advanceClock(float seconds) override;

    struct Voice {
        std::string path;
        float duration = 0, played = 0, volume = 1;
        bool loop = false, paused = false;
    };
    /// Voices that are playing or paused, for tests.
    const std::map<int, Voice>& voices() const { return voices_; }

private:
    std::map<int, Voice> voices_;
    int nextVoice_ = 0;
};

}  // namespace e2d
