#include "e2d/core/AudioEngine.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "e2d/backend/AudioBackend.h"
#include "e2d/backend/Platform.h"
#include "e2d/base/Log.h"
#include "e2d/core/Files.h"

namespace e2d {

namespace {

const char* kTag = "audio";

struct Sound {
    const std::string* file = nullptr;  // the engine's kept name of the file
    AudioState state = AudioState::Playing;
    float volume = 1;
    bool music = false;  // started by playMusic
    std::function<void(int, const std::string&)> onFinish;
};

// Main-thread state; backends only queue the ids of ended voices, which the frame loop takes.
struct Engine {
    AudioBackend* backend = nullptr;
    std::vector<int> endedVoices;  // this frame's, kept between frames
    std::map<int, Sound> sounds;
    // Entries of ended sounds, kept for the next ones: a game plays a sound every few frames.
    std::vector<std::map<int, Sound>::node_type> spareSounds;
    std::unordered_map<std::string, std::string> paths;  // sound file to its full path, once found
};

Engine& engine() {
    static Engine e;
    return e;
}

void voiceEnded(int id) {
    Engine& e = engine();
    auto it = e.sounds.find(id);
    // Stopped, or the engine ended, since the backend reported it.
    if (it == e.sounds.end()) return;
    auto ended = e.sounds.extract(it);
    std::function<void(int, const std::string&)> callback = std::move(ended.mapped().onFinish);
    ended.mapped().onFinish = nullptr;
    if (callback) callback(id, *ended.mapped().file);
    e.spareSounds.push_back(std::move(ended));
}

// The backend of the installed platform if it is the one the engine started; a platform that went
// away (or was replaced) takes its sounds with it.
AudioBackend* bound() {
    Engine& e = engine();
    Platform* platform = getPlatform();
    if (e.backend && (!platform || &platform->getAudioBackend() != e.backend)) {
        e.backend = nullptr;
        e.sounds.clear();
    }
    return e.backend;
}

// The file's name and full path, found once and kept: the game plays the same few sounds again and
// again. Null (after one log line) for a file that is not there.
const std::pair<const std::string, std::string>* knownFile(const std::string& file) {
    Engine& e = engine();
    auto known = e.paths.find(file);
    if (known == e.paths.end()) {
        std::string path = Files::getInstance().fullPathForFilename(file);
        if (path.empty()) {
            E2D_LOGW(kTag, "sound '%s' not found", file.c_str());
            return nullptr;
        }
        known = e.paths.emplace(file, std::move(path)).first;
    }
    return &*known;
}

Sound* soundFor(int id) {
    if (!bound()) return nullptr;
    auto it = engine().sounds.find(id);
    return it == engine().sounds.end() ? nullptr : &it->second;
}

// Notes the sound a backend started as `id` (INVALID_AUDIO_ID when it did not), in a kept entry where
// there is one.
int track(const std::string& file, int id, float volume, bool music) {
    if (id < 0) return AudioEngine::INVALID_AUDIO_ID;
    Engine& e = engine();
    if (e.sounds.count(id) == 0 && !e.spareSounds.empty()) {
        auto entry = std::move(e.spareSounds.back());
        e.spareSounds.pop_back();
        entry.key() = id;
        e.sounds.insert(std::move(entry));
    }
    // Field by field, so that a kept entry's call-back keeps its storage.
    Sound& s = e.sounds[id];
    s.file = &file;
    s.state = AudioState::Playing;
    s.volume = volume;
    s.music = music;
    s.onFinish = nullptr;
    return id;
}

}  // namespace

bool AudioEngine::lazyInit() {
    Engine& e = engine();
    if (bound()) return true;
    Platform* platform = getPlatform();
    if (!platform) {
        E2D_LOGE(kTag, "no platform to play audio on");
        return false;
    }
    AudioBackend& backend = platform->getAudioBackend();
    if (!backend.init()) {
        E2D_LOGE(kTag, "the audio backend did not start");
        return false;
    }
    e.backend = &backend;
    return true;
}

void AudioEngine::end() {
    Engine& e = engine();
    if (!bound()) return;
    e.sounds.clear();
    e.paths.clear();  // the next run may have another asset root
    e.backend->shutdown();
    // Ends reported before the shutdown belong to this run: a backend that starts again may give
    // their ids out anew.
    std::vector<int> stale;
    e.backend->takeFinished(stale);
    e.backend = nullptr;
}

void AudioEngine::deliverFinished() {
    Engine& e = engine();
    if (!bound()) return;
    e.backend->takeFinished(e.endedVoices);
    // By index: a call-back may end the engine, which then leaves this list alone.
    for (std::size_t i = 0; i < e.endedVoices.size(); ++i) voiceEnded(e.endedVoices[i]);
}

void AudioEngine::preload(const std::string& file) {
    if (!lazyInit()) return;
    if (const auto* known = knownFile(file)) engine().backend->prepare(known->second);
}

void AudioEngine::reserveVoices(std::size_t count) {
    if (!lazyInit()) return;
    Engine& e = engine();
    e.backend->reserveVoices(count);
    e.endedVoices.reserve(count);
    e.spareSounds.reserve(count);
    // Entries are made in the list and taken out again: the key is only a place holder.
    while (e.sounds.size() + e.spareSounds.size() < count)
        e.spareSounds.push_back(e.sounds.extract(e.sounds.emplace(INVALID_AUDIO_ID, Sound{}).first));
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    if (!lazyInit()) return INVALID_AUDIO_ID;
    const auto* known = knownFile(file);
    if (!known) return INVALID_AUDIO_ID;
    return track(known->first, engine().backend->play(known->second, loop, volume), volume, false);
}

int AudioEngine::playMusic(const std::string& file, bool loop, float volume) {
    if (!lazyInit()) return INVALID_AUDIO_ID;
    const auto* known = knownFile(file);
    if (!known) return INVALID_AUDIO_ID;
    Engine& e = engine();
    // A backend streams one track at a time.
    auto playing =
        std::find_if(e.sounds.begin(), e.sounds.end(), [](const auto& s) { return s.second.music; });
    if (playing != e.sounds.end()) stop(playing->first);
    return track(known->first, e.backend->playMusic(known->second, loop, volume), volume, true);
}

void AudioEngine::stop(int id) {
    if (!soundFor(id)) return;
    Engine& e = engine();
    auto stopped = e.sounds.extract(id);
    stopped.mapped().onFinish = nullptr;
    e.spareSounds.push_back(std::move(stopped));
    e.backend->stop(id);
}

void AudioEngine::pause(int id) {
    Sound* s = soundFor(id);
    if (!s || s->state != AudioState::Playing) return;
    s->state = AudioState::Paused;
    engine().backend->pause(id);
}

void AudioEngine::resume(int id) {
    Sound* s = soundFor(id);
    if (!s || s->state != AudioState::Paused) return;
    s->state = AudioState::Playing;
    engine().backend->resume(id);
}

void AudioEngine::stopAll() {
    Engine& e = engine();
    if (!bound()) return;
    // Taken out first, entry by entry into the kept ones: a backend's stop may report back.
    while (!e.sounds.empty()) {
        auto entry = e.sounds.extract(e.sounds.begin());
        const int id = entry.key();
        entry.mapped().onFinish = nullptr;
        e.spareSounds.push_back(std::move(entry));
        e.backend->stop(id);
    }
}

void AudioEngine::pauseAll() {
    if (!bound()) return;
    for (auto& entry : engine().sounds) pause(entry.first);
}

void AudioEngine::resumeAll() {
    if (!bound()) return;
    for (auto& entry : engine().sounds) resume(entry.first);
}

void AudioEngine::setVolume(int id, float volume) {
    Sound* s = soundFor(id);
    if (!s) return;
    s->volume = volume;
    engine().backend->setVolume(id, volume);
}

float AudioEngine::getVolume(int id) {
    Sound* s = soundFor(id);
    return s ? s->volume : 0.0f;
}

AudioState AudioEngine::getState(int id) {
    Sound* s = soundFor(id);
    return s ? s->state : AudioState::Error;
}

void AudioEngine::setFinishCallback(int id, std::function<void(int id, const std::string& file)> callback) {
    if (Sound* s = soundFor(id)) s->onFinish = std::move(callback);
}

}  // namespace e2d
