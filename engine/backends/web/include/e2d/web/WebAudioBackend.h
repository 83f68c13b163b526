#pragma once
// Sounds through the page's Web Audio context: the browser decodes the MP3s, each voice is a buffer
// source behind a gain node, and a voice that ends by itself is reported to the engine. Browsers keep
// the context suspended until the first gesture on the page; sounds started before then begin with it.

#include <string>

#include "e2d/backend/AudioBackend.h"

namespace e2d::web {

class WebAudioBackend : public AudioBackend {
public:
    /// False (after one log line) when the browser has no Web Audio or refuses a context.
    static bool isAvailable();

    ~WebAudioBackend() override;
    bool init() override;
    void shutdown() override;
    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;

    /// The page reports a voice's end here.
    void reportFinished(int voice) { voiceFinished(voice); }

private:
    bool open_ = false;
    int nextVoice_ = 0;
};

}  // namespace e2d::web
