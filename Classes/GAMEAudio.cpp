#include "GAMEAudio.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "e2d/base/Log.h"
#include "e2d/base/Random.h"
#include "e2d/base/StringUtils.h"
#include "e2d/core/AudioEngine.h"

using e2d::AudioEngine;

namespace {
// Room made ahead for sounds at once: the music, a looping power-up and a busy moment's shots, hits
// and pickups stay well under it.
constexpr std::size_t kVoicesAtOnce = 32;

// The file of an effect type, or with `variants` above 0 a pattern for files 1 to `variants`, one of
// them drawn each time the effect plays; empty for music and unknown types.
struct EffectFiles {
    const char* pattern;
    int variants;
};

EffectFiles effectFiles(eGameAudioType type) {
    switch (type) {
        case kAudioGameOver: return {"sounds/gameover.mp3", 0};
        case kAudioLevelCompleted: return {"sounds/levelcompleted.mp3", 0};
        case kAudioJump: return {"sounds/jump.mp3", 0};
        case kAudioJumpHigher: return {"sounds/jump higher.mp3", 0};
        case kAudioFly: return {"sounds/fly.mp3", 0};
        case kAudioMagnet: return {"sounds/magnet.mp3", 0};
        case kAudioInvisible: return {"sounds/invisible.mp3", 0};
        case kAudioPickUpVinyl: return {"sounds/pick up vinyl%d.mp3", 3};
        case kAudioPickUpPowerUp: return {"sounds/pick up power up.mp3", 0};
        case kAudioPickUpBulletPowerUp: return {"sounds/pick up bullet powerup.mp3", 0};
        case kAudioPickUpJewel: return {"sounds/pick up jewel.mp3", 0};
        case kAudioLand: return {"sounds/land.mp3", 0};
        case kAudioShot: return {"sounds/select%d.mp3", 4};
        case kAudioHeroDying: return {"sounds/hero dying.mp3", 0};
        case kAudioHeroCrashing: return {"sounds/hero crashing%d.mp3", 2};
        case kAudioEnemyDying: return {"sounds/enemy dying.mp3", 0};
        case kAudioSelect: return {"sounds/select%d.mp3", 3};
        case kAudioUpgrade: return {"sounds/upgrade.mp3", 0};
        default: return {"", 0};
    }
}

// The file of one variant (ignored for a type without variants).
void variantFile(const EffectFiles& files, int variant, char (&name)[64]) {
    std::snprintf(name, sizeof name, files.pattern, variant);
}

// The effect's file name, its variant drawn now, in one buffer kept for the run: effects play every
// few frames.
const std::string& effectFile(eGameAudioType type) {
    static std::string file = [] {
        std::string room;
        room.reserve(64);  // as long as any name variantFile makes
        return room;
    }();
    const EffectFiles files = effectFiles(type);
    char name[64];
    variantFile(files, files.variants > 0 ? e2d::randomInt(1, files.variants) : 0, name);
    file.assign(name);
    return file;
}
}  // namespace

bool GAMEAudio::takesOverTheSound(eGameAudioType type) {
    return type == kAudioFly || type == kAudioMagnet || type == kAudioInvisible;
}

GAMEAudio* GAMEAudio::getInstance() {
    static GAMEAudio* instance = [] {
        auto* audio = new GAMEAudio();
        audio->init();
        return audio;
    }();
    return instance;
}

GAMEAudio::~GAMEAudio() { AudioEngine::end(); }

void GAMEAudio::init() {
    const bool started = AudioEngine::lazyInit();
    E2D_ASSERT(started, "Classes/GAMEAudio", "Failed to initialize AudioEngine!");
    musicId_ = AudioEngine::INVALID_AUDIO_ID;
    effectIds_.clear();
    enabled_ = true;
}

void GAMEAudio::preloadResources() {
    AudioEngine::reserveVoices(kVoicesAtOnce);
    effectIds_.reserve(kVoicesAtOnce);
    for (int type = kAudioGameOver; type <= kAudioUpgrade; ++type) {
        const EffectFiles files = effectFiles(eGameAudioType(type));
        for (int variant = 1; variant <= std::max(1, files.variants); ++variant) {
            char name[64];
            variantFile(files, variant, name);
            AudioEngine::preload(name);
        }
    }
}

bool GAMEAudio::playBackgroundMusic(eGameAudioType type, bool loop) {
    if (!enabled_) return false;
    const char* file = type == kAudioMainTheme       ? "sounds/main theme.mp3"
                       : type == kAudioMainMenuTheme ? "sounds/main menu theme.mp3"
                                                     : nullptr;
    if (!file) return false;
    // Streamed, and in place of the track before.
    musicId_ = AudioEngine::playMusic(file, loop, 1.0f);
    return true;
}

void GAMEAudio::pauseBackgroundMusic() {
    if (musicId_ != AudioEngine::INVALID_AUDIO_ID) AudioEngine::pause(musicId_);
}

void GAMEAudio::resumeBackgroundMusic() {
    if (enabled_ && musicId_ != AudioEngine::INVALID_AUDIO_ID) AudioEngine::resume(musicId_);
}

bool GAMEAudio::isBackgroundMusicPlaying() const {
    return musicId_ != AudioEngine::INVALID_AUDIO_ID &&
           AudioEngine::getState(musicId_) == e2d::AudioState::Playing;
}

bool GAMEAudio::playSoundEffect(eGameAudioType type) {
    if (!enabled_) return false;
    const std::string& file = effectFile(type);
    const bool loop = takesOverTheSound(type);
    if (loop) {
        pauseBackgroundMusic();
        stopEffects();
    }
    if (file.empty()) return false;
    const int id = AudioEngine::play2d(file, loop, 1.0f);
    if (id != AudioEngine::INVALID_AUDIO_ID) {
        effectIds_.push_back(id);
        // The audio service lives for the whole run, so the call-back can always reach it.
        AudioEngine::setFinishCallback(id, [this](int finished, const std::string&) {
            auto it = std::find(effectIds_.begin(), effectIds_.end(), finished);
            if (it != effectIds_.end()) effectIds_.erase(it);
        });
    }
    return true;
}

void GAMEAudio::stopEffects() {
    for (int id : effectIds_) {
        if (id != AudioEngine::INVALID_AUDIO_ID) AudioEngine::stop(id);
    }
}

void GAMEAudio::pauseAll() { AudioEngine::pauseAll(); }

void GAMEAudio::resumeAll() {
    if (enabled_) AudioEngine::resumeAll();
}

void GAMEAudio::stopAll() { AudioEngine::stopAll(); }

void GAMEAudio::enableSound(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        resumeAll();
    } else {
        pauseAll();
    }
}
