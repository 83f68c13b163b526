// SDL2_mixer audio on the silent device: sounds keep their real length, finish call-backs cross from
// the mixer's thread to the main thread once, and pausing holds a sound back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "MixerClock.h"
#include "TestWav.h"
#include "e2d/backend/Platform.h"
#include "e2d/base/Log.h"
#include "e2d/core/AudioEngine.h"
#include "e2d/core/Files.h"
#include "e2d/core/FrameLoop.h"
#include "e2d/desktop/SdlMixerAudioBackend.h"

namespace {

class MixerPlatform : public e2d::Platform {
public:
    // On the silent device unless told to open the one SDL is set to.
    explicit MixerPlatform(bool silent = true) : audio(silent) {}
    e2d::View* createWindowView(const std::string& title) override {
        return e2d::View::create(title, {640, 360});
    }
    bool openURL(const std::string&) override { return false; }
    void showMessageBox(const std::string&, const std::string&) override {}
    e2d::AudioBackend& getAudioBackend() override { return audio; }
    e2d::desktop::SdlMixerAudioBackend audio;
};

class SilentDeviceAudio : public ::testing::Test {
protected:
    void SetUp() override {
        e2d::FrameLoop::getInstance().reset();
        e2d::setPlatform(&platform_);
        // A folder of this process's own: ctest runs the tests of this file in parallel processes.
        dir_ = std::string(DESKTOP_OUTPUT_DIR) + "/audio-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        e2d::Files::getInstance().setAssetRoot(dir_);
        writeWav(dir_ + "/short.wav", 0.15);
        writeWav(dir_ + "/medium.wav", 0.4);
        std::ofstream(dir_ + "/broken.mp3") << "not audio at all";
        if (!e2d::AudioEngine::lazyInit()) FAIL() << "the silent audio device did not open";
    }
    void TearDown() override {
        mixer_clock::restore();
        e2d::AudioEngine::end();
        e2d::setPlatform(nullptr);
        e2d::FrameLoop::getInstance().reset();
        std::filesystem::remove_all(dir_);
    }
    // Real time passes while frames run, as in a window.
    void runFrames(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            e2d::FrameLoop::getInstance().tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Frames until `done` holds, for at most `limit` seconds: a loaded machine mixes late.
    template <class Done>
    void runFramesUntil(Done done, double limit = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!done() && std::chrono::steady_clock::now() < end) runFrames(0.02);
    }
    // What the backend reported ended since the last frame took its reports.
    std::vector<int> reportedEnds() {
        std::vector<int> ended;
        platform_.audio.takeFinished(ended);
        return ended;
    }
    MixerPlatform platform_;
    std::string dir_;
};

TEST_F(SilentDeviceAudio, AnEffectsFinishArrivesOnceOnTheMainThread) {
    ASSERT_TRUE(platform_.audio.isSilent());
    const int id = e2d::AudioEngine::play2d("short.wav");
    ASSERT_NE(id, e2d::AudioEngine::INVALID_AUDIO_ID);
    int calls = 0;
    std::thread::id thread;
    e2d::AudioEngine::setFinishCallback(id, [&](int, const std::string& file) {
        ++calls;
        thread = std::this_thread::get_id();
        EXPECT_EQ(file, "short.wav");
    });
    EXPECT_EQ(e2d::AudioEngine::getState(id), e2d::AudioState::Playing);
    runFramesUntil([&] { return calls > 0; });
    runFrames(0.2);  // and no second report follows
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(e2d::AudioEngine::getState(id), e2d::AudioState::Error);
}

TEST_F(SilentDeviceAudio, PauseAllHoldsSoundsBackAndResumeAllLetsThemEnd) {
    // As at the game's start: the audio opens in SDL's first millisecond, where the mixer's tick count
    // reads 0 (slowed here, so that it lasts through the pause).
    e2d::AudioEngine::end();
    mixer_clock::restartSlowed(std::chrono::milliseconds(300));
    ASSERT_TRUE(e2d::AudioEngine::lazyInit());
    const int a = e2d::AudioEngine::play2d("medium.wav");
    const int b = e2d::AudioEngine::play2d("short.wav", false, 0.5f);
    ASSERT_NE(a, b);
    int finished = 0;
    for (int id : {a, b})
        e2d::AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    e2d::AudioEngine::pauseAll();
    runFrames(0.6);  // longer than either sound
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(e2d::AudioEngine::getState(a), e2d::AudioState::Paused);
    e2d::AudioEngine::resumeAll();
    runFramesUntil([&] { return finished == 2; });
    EXPECT_EQ(finished, 2);
}

TEST_F(SilentDeviceAudio, AStoppedLoopFallsSilentAndNeverReportsAFinish) {
    const int id = e2d::AudioEngine::play2d("short.wav", true);
    int calls = 0;
    e2d::AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    runFrames(0.3);  // a loop outlives its length
    EXPECT_EQ(e2d::AudioEngine::getState(id), e2d::AudioState::Playing);
    EXPECT_EQ(Mix_Playing(-1), 1);
    e2d::AudioEngine::stop(id);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the mixer itself is silent";
    runFrames(0.2);
    EXPECT_EQ(calls, 0);
}

// A preloaded sound is decoded ahead: it plays even with its file gone, so its first play decodes
// nothing inside a frame.
TEST_F(SilentDeviceAudio, APreloadedSoundPlaysWithItsFileGone) {
    e2d::AudioEngine::preload("short.wav");
    std::filesystem::remove(dir_ + "/short.wav");
    EXPECT_NE(e2d::AudioEngine::play2d("short.wav"), e2d::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SilentDeviceAudio, UndecodableFileLogsOneLineAndGivesTheInvalidId) {
    std::vector<std::string> warnings;
    e2d::setLogSink([&](e2d::LogLevel level, const std::string&, const std::string& text) {
        if (level >= e2d::LogLevel::Warning) warnings.push_back(text);
    });
    EXPECT_EQ(e2d::AudioEngine::play2d("broken.mp3"), e2d::AudioEngine::INVALID_AUDIO_ID);
    e2d::setLogSink([](e2d::LogLevel, const std::string& tag, const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken.mp3"), std::string::npos) << warnings[0];
}

// Music streams as the mixer's one music, not on an effect's channel, and lives as an effect does.
struct MusicCase {
    const char* name;
    bool loop;
    enum Then { PlayOn, PauseThenResume, Stop } then;
    bool reportsItsEnd;
};

TEST_F(SilentDeviceAudio, MusicStreamsLoopsPausesResumesStopsAndReportsItsEnd) {
    const MusicCase cases[] = {
        {"a track played once", false, MusicCase::PlayOn, true},
        {"a looping track", true, MusicCase::PlayOn, false},
        {"a track paused for longer than it lasts, then resumed", false, MusicCase::PauseThenResume, true},
        {"a stopped looping track", true, MusicCase::Stop, false},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = e2d::AudioEngine::playMusic("short.wav", c.loop, 0.5f);
        ASSERT_NE(id, e2d::AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(-1), 0) << "no effect channel plays it";
        int ends = 0;
        e2d::AudioEngine::setFinishCallback(id, [&](int ended, const std::string& file) {
            ++ends;
            EXPECT_EQ(ended, id);
            EXPECT_EQ(file, "short.wav");
        });
        if (c.then == MusicCase::PauseThenResume) {
            e2d::AudioEngine::pause(id);
            runFrames(0.4);  // longer than the track
            EXPECT_EQ(ends, 0);
            EXPECT_EQ(Mix_PausedMusic(), 1);
            EXPECT_EQ(e2d::AudioEngine::getState(id), e2d::AudioState::Paused);
            e2d::AudioEngine::resume(id);
        }
        if (c.then == MusicCase::Stop) {
            e2d::AudioEngine::stop(id);
            EXPECT_TRUE(reportedEnds().empty()) << "the mixer halts it at once, and quietly";
        }
        if (c.reportsItsEnd) {
            runFramesUntil([&] { return ends > 0; });
            runFrames(0.1);  // and no second report follows
        } else {
            runFrames(0.5);  // past three lengths
        }
        EXPECT_EQ(ends, c.reportsItsEnd ? 1 : 0);
        const bool playsOn = c.loop && c.then != MusicCase::Stop;
        EXPECT_EQ(Mix_PlayingMusic(), playsOn ? 1 : 0);
        EXPECT_EQ(e2d::AudioEngine::getState(id),
                  playsOn ? e2d::AudioState::Playing : e2d::AudioState::Error);
        e2d::AudioEngine::stop(id);
    }
}

TEST_F(SilentDeviceAudio, ASecondTrackReplacesTheFirstWhichEndsUnreported) {
    const int first = e2d::AudioEngine::playMusic("medium.wav");
    int firstEnds = 0, secondEnds = 0;
    e2d::AudioEngine::setFinishCallback(first, [&](int, const std::string&) { ++firstEnds; });
    e2d::AudioEngine::pause(first);  // as the pause box leaves it
    const int effect = e2d::AudioEngine::play2d("medium.wav", true);
    const int second = e2d::AudioEngine::playMusic("short.wav", false);
    ASSERT_NE(second, e2d::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(second, first);
    EXPECT_NE(second, effect);
    e2d::AudioEngine::setFinishCallback(second, [&](int, const std::string&) { ++secondEnds; });
    EXPECT_EQ(e2d::AudioEngine::getState(first), e2d::AudioState::Error);
    EXPECT_TRUE(reportedEnds().empty()) << "the first track ended quietly";
    EXPECT_EQ(Mix_PausedMusic(), 0) << "the new track plays";
    EXPECT_EQ(e2d::AudioEngine::getState(effect), e2d::AudioState::Playing) << "effects go on";
    runFramesUntil([&] { return secondEnds > 0; });
    EXPECT_EQ(secondEnds, 1);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the looping effect";
}

TEST_F(SilentDeviceAudio, MissingOrUndecodableMusicLogsOneLineAndEffectsGoOn) {
    for (const char* file : {"missing.mp3", "broken.mp3"}) {
        SCOPED_TRACE(file);
        std::vector<std::string> warnings;
        e2d::setLogSink([&](e2d::LogLevel level, const std::string&, const std::string& text) {
            if (level >= e2d::LogLevel::Warning) warnings.push_back(text);
        });
        EXPECT_EQ(e2d::AudioEngine::playMusic(file), e2d::AudioEngine::INVALID_AUDIO_ID);
        EXPECT_NE(e2d::AudioEngine::play2d("short.wav"), e2d::AudioEngine::INVALID_AUDIO_ID);
        e2d::setLogSink([](e2d::LogLevel, const std::string& tag, const std::string& text) {
            std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
        });
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
    }
}

// SDL's disk driver writes the mix to a file as it plays, in real time: 16-bit stereo at 44.1 kHz.
// What it wrote while the track played at a volume, or stood paused, has the track's level times it.
struct RecordedCase {
    const char* name;
    float volume;
    bool paused;
    double share;  // of the track's own amplitude
};

TEST_F(SilentDeviceAudio, TheStreamReachesTheMixAtItsVolumeAndNotWhilePaused) {
    constexpr int16_t kAmplitude = 8000;
    writeWav(dir_ + "/square.wav", 1.0, kAmplitude);
    const RecordedCase cases[] = {
        {"full volume", 1.0f, false, 1.0},
        {"half volume", 0.5f, false, 0.5},
        {"paused from the start", 1.0f, true, 0.0},
    };
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name);
        e2d::AudioEngine::end();
        const std::string mix = dir_ + "/mix.raw";
        setenv("SDL_DISKAUDIOFILE", mix.c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        MixerPlatform recording(false);
        e2d::setPlatform(&recording);
        ASSERT_TRUE(e2d::AudioEngine::lazyInit());
        const int id = e2d::AudioEngine::playMusic("square.wav", true, c.volume);
        if (c.paused) e2d::AudioEngine::pause(id);
        runFrames(0.3);
        e2d::AudioEngine::end();  // closes the file
        e2d::setPlatform(&platform_);

        std::ifstream in(mix, std::ios::binary);
        std::vector<int16_t> samples;
        for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
        ASSERT_GT(samples.size(), 44100u / 10) << "the driver wrote under 0.1 s of sound";
        // The median level: the resampler rings past the square's edges for a few samples.
        std::vector<int> levels;
        for (int16_t v : samples) levels.push_back(std::abs(int(v)));
        std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
        EXPECT_NEAR(levels[levels.size() / 2], c.share * kAmplitude, 0.05 * kAmplitude);
    }
    ASSERT_TRUE(e2d::AudioEngine::lazyInit());  // for the fixture's end
}

}  // namespace
