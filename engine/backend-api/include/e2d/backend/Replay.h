#pragma once
// A replay: everything a run needs to happen again bit for bit. The seed, the screen size, the
// settings the run started from, the length of every frame, and every input with the frame it came
// before, closed by the fingerprint of the run the game computed.
//
// File layout, little-endian:
//   "ZUVREPLY"  8 bytes
//   version     u16 (kReplayVersion), then u16 flags: 1 when the run loaded its atlases across
//               frames (TextureCache::loadsAcrossFrames), the other bits 0
//   seed        u64
//   width, height  u32 each, the frame in pixels
//   run hash    u64
//   settings    u32 length, then the settings file's bytes
//   frames      u32 count, then one f32 frame length each
//   events      u32 count, then 16 bytes each: u32 frame, u8 kind, u8 touch id, u8 key, u8 0,
//               f32 x, f32 y (design points)
//   CRC-32 (zlib) of every byte before it, u32
// Anything else (another magic, version or length, an unknown flag or a reserved field not 0, a bad checksum,
// bytes after the end) is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "e2d/backend/Host.h"
#include "e2d/core/Touch.h"

namespace e2d {

constexpr uint16_t kReplayVersion = 1;
/// A day of frames at 60 a second and as many inputs; above that a count is taken for damage.
constexpr uint32_t kMaxReplayCount = 60u * 60 * 60 * 24;
/// The settings a replay may carry: as large as a settings file may be.
constexpr uint32_t kMaxReplaySettingsBytes = 1u << 20;
/// The largest file those limits allow (about 105 MB); a longer one is refused before it is read.
constexpr std::size_t kMaxReplayFileBytes =
    36 + 3 * 4 + kMaxReplaySettingsBytes + std::size_t(kMaxReplayCount) * 20 + 4;

struct ReplayEvent {
    /// The input kinds; the app going to the background or coming back; the window taking a new
    /// size in pixels (in `location`).
    enum class Kind : uint8_t {
        TouchBegan = 1,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        Background,
        Foreground,
        Resize
    };
    uint32_t frame = 0;  // played before this frame (counted from 0)
    Kind kind = Kind::TouchBegan;
    uint8_t touchId = 0;
    KeyCode key = KeyCode::Unknown;
    Vec2 location;
};

struct Replay {
    uint64_t seed = 0;
    uint32_t width = 0, height = 0;
    uint64_t runHash = 0;
    /// The loading screen spread its atlases over frames: the replay must load them so too.
    bool loadedAcrossFrames = false;
    std::string settings;
    std::vector<float> frameTimes;
    std::vector<ReplayEvent> events;
};

std::vector<uint8_t> encodeReplay(const Replay& replay);
/// False with one line in `error` for a file that is not a whole, undamaged replay of this version.
bool decodeReplay(const std::vector<uint8_t>& bytes, Replay& replay, std::string& error);
bool writeReplayFile(const std::string& path, const Replay& replay);
bool readReplayFile(const std::string& path, Replay& replay, std::string& error);

/// Builds a replay while a run goes on: frames as they are run, inputs as the host passes them on.
class ReplayRecorder {
public:
    /// Starts a recording and listens to the inputs `host` passes on (until `stop`).
    void start(Host& host, uint64_t seed, uint32_t width, uint32_t height, std::string settings);
    /// Stops listening.
    void stop();
    bool isRecording() const { return recording_; }
    /// The next frame will run for `dt` seconds.
    void frame(float dt) { replay_.frameTimes.push_back(dt); }
    void background(bool toBackground);
    void resize(float width, float height);
    Replay& replay() { return replay_; }

private:
    void add(ReplayEvent event);
    Replay replay_;
    Host* host_ = nullptr;  // the backend's, while recording
    bool recording_ = false;
};

/// Plays a replay's inputs back through the backend's host, frame by frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
    const Replay& replay() const { return replay_; }
    bool finished() const { return frame_ >= replay_.frameTimes.size(); }
    /// Dispatches the inputs due before the next frame and gives its length; the platform's own
    /// events (background, foreground, resize) go to `platformEvent`.
    template <typename PlatformEvent>
    float next(Host& host, PlatformEvent&& platformEvent);

private:
    static InputEvent inputOf(const ReplayEvent& e);
    Replay replay_;
    std::size_t frame_ = 0, event_ = 0;
};

template <typename PlatformEvent>
float ReplayPlayer::next(Host& host, PlatformEvent&& platformEvent) {
    while (event_ < replay_.events.size() && replay_.events[event_].frame <= frame_) {
        const ReplayEvent& e = replay_.events[event_++];
        if (e.kind >= ReplayEvent::Kind::Background) {
            platformEvent(e);
        } else {
            host.dispatch(inputOf(e));
        }
    }
    return replay_.frameTimes[frame_++];
}

}  // namespace e2d
