#pragma once
// Sound playback by id. Finish call-backs always run on the main thread, between frames.

#include <cstddef>
#include <functional>
#include <string>

namespace e2d {

enum class AudioState { Error = -1, Initializing, Playing, Paused };

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    /// Starts the platform's audio backend once; false when it cannot start.
    static bool lazyInit();
    static void end();
    /// Finds an asset file and has the backend make it ready (read, measured or decoded), so that its
    /// first play does no such work inside a frame. A missing file logs one line.
    static void preload(const std::string& file);
    /// Makes room, here and in the backend, for `count` sounds playing at once, so that a frame that
    /// starts one more than ever before allocates nothing.
    static void reserveVoices(std::size_t count);
    /// Plays an asset file; a missing or undecodable file logs one line and gives INVALID_AUDIO_ID.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    /// Plays an asset file as the one music track, streamed where the platform can: one still playing
    /// or paused from an earlier call is stopped first (no finish call-back). Otherwise as `play2d`.
    static int playMusic(const std::string& file, bool loop = true, float volume = 1.0f);
    static void stop(int id);
    static void pause(int id);
    static void resume(int id);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int id, float volume);
    static float getVolume(int id);
    /// Error for an id that is not (or no longer) playing or paused.
    static AudioState getState(int id);
    /// Called once when the sound ends by itself (never after stop), with the id and the file.
    static void setFinishCallback(int id, std::function<void(int id, const std::string& file)> callback);

private:
    friend class FrameLoop;
    /// The frame loop, at the start of each frame: the finish call-backs of the sounds the backend
    /// reported ended since the last one, in the order they ended.
    static void deliverFinished();
};

}  // namespace e2d
