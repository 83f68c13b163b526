#pragma once
// What a backend's audio device provides to AudioEngine.

#include <functional>
#include <string>

namespace e2d {

/// Backend hook behind AudioEngine. Voice ids are the engine's ids.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool init() = 0;
    virtual void shutdown() = 0;
    /// Starts `fullPath`; returns a voice id of 0 or more, or -1 (after one log line) on failure.
    virtual int play(const std::string& fullPath, bool loop, float volume) = 0;
    /// Makes `fullPath` ready to start at once, ahead of its first play; a backend with nothing to
    /// read or decode ahead leaves it empty. A file that cannot be made ready logs one line.
    virtual void prepare(const std::string& /*fullPath*/) {}
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    /// Once a frame while the frame loop runs, with the frame's seconds. Backends that play in real time
    /// leave it empty; a backend on the virtual clock counts its voices' playing time here.
    virtual void advanceClock(float /*seconds*/) {}

    /// The engine installs this; the backend calls it once for each voice that ends by itself, from
    /// any thread. The engine forwards it to the main thread.
    void setFinishHandler(std::function<void(int voice)> handler) { finished_ = std::move(handler); }

protected:
    void voiceFinished(int voice) {
        if (finished_) finished_(voice);
    }

private:
    std::function<void(int)> finished_;
};

}  // namespace e2d
