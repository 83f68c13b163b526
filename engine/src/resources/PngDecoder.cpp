#include "resources/PngDecoder.h"

#include <memory>
#include <spng.h>

namespace e2d {

bool decodePng(const uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) { error = "out of memory"; return false; }
    // Metadata chunks are never needed; capping them bounds what a hostile file can make us hold.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
    int rc = spng_set_png_buffer(ctx.get(), data, size);
    spng_ihdr ihdr{};
    if (rc == 0) rc = spng_get_ihdr(ctx.get(), &ihdr);
    std::size_t bytes = 0;
    if (rc == 0) rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
    if (rc != 0) { error = spng_strerror(rc); return false; }

    std::vector<uint8_t> rgba(bytes);
    rc = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (rc != 0) { error = spng_strerror(rc); return false; }
    premultiplyAlpha(rgba);
    out.width = int(ihdr.width);
    out.height = int(ihdr.height);
    out.rgba = std::move(rgba);
    return true;
}

void premultiplyAlpha(std::vector<uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // Rounded x * a / 255.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace e2d
