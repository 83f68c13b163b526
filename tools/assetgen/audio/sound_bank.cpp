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

}  // namespace

void writeSoundBank(const OutputTree& out, const std::string& wavDir) {
    struct Track {
        std::string file;
        audio::Pcm pcm;
    };
    const Track music[] = {{"main theme.mp3", audio::renderMainTheme()},
                           {"main menu theme.mp3", audio::renderMenuTheme()}};
    for (const Track& t : music) {
        out.writeBytes("sounds/" + t.file, audio::encodeMp3(t.pcm, 128));
        if (!wavDir.empty()) writeWav(wavDir + "/" + withoutExtension(t.file) + ".wav", t.pcm);
    }
    for (const audio::Effect& fx : audio::renderEffects()) {
        out.writeBytes("sounds/" + fx.file, audio::encodeMp3(fx.pcm, 96));
        if (fx.loops && !wavDir.empty()) writeWav(wavDir + "/" + withoutExtension(fx.file) + ".wav", fx.pcm);
    }
}

}  // namespace assetgen
