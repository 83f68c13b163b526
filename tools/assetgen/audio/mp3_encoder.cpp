/*
 * Feeds the samples to LAME in blocks, flushes what it still holds and then overwrites the
 * reserved first frame with the finished tag. The order matters: settings precede
 * lame_init_params, and the tag is complete only after the flush.
 */
#include "audio/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen::audio {

std::vector<unsigned char> encodeMp3(const Pcm& pcm, int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame, kRate);
    // Without a fixed output rate LAME may pick a lower one to suit the bit rate.
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 3);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<unsigned char> out;
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 17440; it must grow
    // if the block does.
    std::vector<unsigned char> chunk(static_cast<size_t>(1.25 * 8192 + 7200));
    const size_t block = 8192;
    for (size_t i = 0; i < pcm.size(); i += block) {
        int n = static_cast<int>(std::min(block, pcm.size() - i));
        // The call takes a left and a right channel; for mono input both point at the same
        // samples.
        int written = lame_encode_buffer_ieee_float(lame, pcm.data() + i, pcm.data() + i, n, chunk.data(),
                                                    static_cast<int>(chunk.size()));
        if (written < 0) throw std::runtime_error("lame encoding failed");
        out.insert(out.end(), chunk.begin(), chunk.begin() + written);
    }
    int written = lame_encode_flush(lame, chunk.data(), static_cast<int>(chunk.size()));
    if (written < 0) throw std::runtime_error("lame flush failed");
    out.insert(out.end(), chunk.begin(), chunk.begin() + written);
    // LAME left room for the Info frame at the start; fill it in.
    std::vector<unsigned char> tag(4096);
    size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    // The copy below replaces bytes already in out, so the tag must exist and must not be longer
    // than the stream.
    if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no LAME tag frame");
    std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    lame_close(lame);
    return out;
}

}  // namespace assetgen::audio
