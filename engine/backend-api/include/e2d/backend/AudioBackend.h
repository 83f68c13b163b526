#pragma once
// What a backend's audio device provides to AudioEngine.

#include <mutex>
#include <string>
#include <vector>

namespace e2d {

/// Backend hook behind AudioEngine. Voice ids are the engine's ids.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool init() = 0;
    virtual void shutdown() = 0;
    /// Starts `fullPath`; returns a voice id of 0 or more, or -1 (after one log line) on failure.
    virtual int play(const std::string& fullPath, bool loop, float volume) = 0;
    /// Starts `fullPath` as the one music track, as `play` does; a backend that can streams it,
    /// decoding as it plays, so that nothing is decoded whole inside a frame. The engine has stopped
    /// the track before by then. Voice ids are shared with `play`'s.
    virtual int playMusic(const std::string& fullPath, bool loop, float volume) {
        return play(fullPath, loop, volume);
    }
    /// Makes `fullPath` ready to start at once, ahead of its first play; a backend with nothing to
    /// read or decode ahead leaves it empty. A file that cannot be made ready logs one line.
    virtual void prepare(const std::string& /*fullPath*/) {}
    /// Makes room for `count` voices at once ahead of play, so that plays up to that many allocate
    /// nothing; a backend whose voices need no room of their own leaves it empty.
    virtual void reserveVoices(std::size_t /*count*/) {}
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    /// Once a frame while the frame loop runs, with the frame's seconds. Backends that play in real time
    /// leave it empty; a backend on the virtual clock counts its voices' playing time here.
    virtual void advanceClock(float /*seconds*/) {}

    /// The main thread, in its frame: replaces `ended` with the voices that ended by themselves since
    /// the last call, in the order they ended. The two lists swap, so neither side allocates once both
    /// have grown.
    void takeFinished(std::vector<int>& ended);

protected:
    /// From any thread, once for each voice that ends by itself: only queues the id. No engine or game
    /// code runs on the reporting thread, which may be the mixer's.
    void voiceFinished(int voice);

private:
    std::mutex finishedMutex_;
    std::vector<int> finishedVoices_;  // reported, not yet taken
};

}  // namespace e2d
