#include "audio/sound_bank.h"

#include "audio/effects.h"
#include "audio/mp3_encoder.h"
#include "audio/music.h"
#include "image.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

void put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void writeWav(const std::string& path, const audio::Pcm& pcm) {
    makeParentDirs(path);
    std::ofstream f(path, std::ios::binary);
    std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    put(f, 36 + data, 4);
    f.write("WAVEfmt ", 8);
    put(f, 16, 4);
    put(f, 1, 2);  // PCM
    put(f, 1, 2);  // mono
    put(f, audio::kRate, 4);
    put(f, audio::kRate * 2, 4);
    put(f, 2, 2);
    put(f, 16, 2);
    f.write("data", 4);
    put(f, data, 4);
    for (float s : pcm)
        put(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string withoutExtension(const std::string& file) { return file.substr(0, file.rfind('.')); }

// Levels in the game's mix. The game plays every sound at full volume and the audio device adds them
// up, so no sound may fill the range alone. The renderers give each sound its level among its kind
// (peaks of 0.6 to 0.9); these gains leave the headroom: the music peaks near 0.35 and an effect near
// 0.3, so the music and two effects at their peaks stay below full scale and a third seldom meets
// them there. The game starts the game-over tune twice at once, so its two copies add up to twice its
// level, over the end of the hero's dying cry: it goes lower.
constexpr float kMusicGain = 0.4f, kEffectGain = 0.35f, kGameOverGain = 0.25f;

audio::Pcm withGain(audio::Pcm pcm, float gain) {
    for (float& s : pcm) s *= gain;
    return pcm;
}

}  // namespace

void writeSoundBank(const OutputTree& out, const std::string& wavDir) {
    struct Track {
        std::string file;
        audio::Pcm pcm;
    };
    const Track music[] = {{"main theme.mp3", withGain(audio::renderMainTheme(), kMusicGain)},
                           {"main menu theme.mp3", withGain(audio::renderMenuTheme(), kMusicGain)}};
    for (const Track& t : music) {
        out.writeBytes("sounds/" + t.file, audio::encodeMp3(t.pcm, 128));
        if (!wavDir.empty()) writeWav(wavDir + "/" + withoutExtension(t.file) + ".wav", t.pcm);
    }
    for (const audio::Effect& fx : audio::renderEffects()) {
        const audio::Pcm pcm = withGain(fx.pcm, fx.file == "gameover.mp3" ? kGameOverGain : kEffectGain);
        out.writeBytes("sounds/" + fx.file, audio::encodeMp3(pcm, 96));
        if (fx.loops && !wavDir.empty()) writeWav(wavDir + "/" + withoutExtension(fx.file) + ".wav", pcm);
    }
}

}  // namespace assetgen
