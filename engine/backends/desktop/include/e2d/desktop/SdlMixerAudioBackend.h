#pragma once
// Audio on SDL2_mixer. An effect is a decoded chunk on a mixer channel; the music track streams as the
// mixer's one music, decoded on its thread as it plays. Both take the same ids, and any of them can be
// paused, resumed or stopped. Without an audio device (CI, a muted box) it opens SDL's dummy driver:
// silent, but sounds still take their real time and end.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "e2d/backend/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace e2d::desktop {

class SdlMixerAudioBackend : public AudioBackend {
public:
    /// `forceSilent` goes straight to the silent device (tests).
    explicit SdlMixerAudioBackend(bool forceSilent = false) : forceSilent_(forceSilent) {}
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool init() override;
    void shutdown() override;
    int play(const std::string& fullPath, bool loop, float volume) override;
    /// Opens the file (its headers only) and streams it, in place of the track before.
    int playMusic(const std::string& fullPath, bool loop, float volume) override;
    /// Decodes the sound into its kept chunk.
    void prepare(const std::string& fullPath) override;
    void reserveVoices(std::size_t count) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;

    /// True when playing on the silent device.
    bool isSilent() const { return silent_; }

private:
    struct Channel {
        int voice = -1;
        bool active = false;  // playing or paused one of our voices
    };
    static void channelFinished(int channel);  // the mixer's call-backs, on its audio thread
    static void musicFinished();
    /// Halts and frees the track, without a finish report.
    void endMusic();
    /// True while `voice` is our track, playing or paused.
    bool isMusic(int voice);
    bool openMixer();
    Mix_Chunk* chunkFor(const std::string& path);
    int channelOf(int voice);
    int claimChannel(int voice);

    bool forceSilent_;
    bool open_ = false, silent_ = false;
    int nextVoice_ = 0;
    // Shared with the audio thread. Never held while calling the mixer, which calls back under its
    // own lock.
    std::mutex mutex_;
    std::vector<Channel> channels_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // decoded once, freed at shutdown
    // Under the lock too: the music's finish hook reads them.
    int musicVoice_ = -1;
    bool musicActive_ = false;     // playing or paused our track
    _Mix_Music* music_ = nullptr;  // the main thread's alone: open until stopped or replaced
};

}  // namespace e2d::desktop
