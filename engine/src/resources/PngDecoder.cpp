#include "internal/PngDecoder.h"

#include <png.h>

namespace e2d {

// libpng's simplified API: measured faster than libspng and stb_image on our atlases
// (bench/png_decode.cpp), and it reports errors through the image instead of longjmp.
bool decodePng(const uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        return false;
    }
    // Refused before any pixel memory is taken.
    if (image.width == 0 || image.height == 0 || image.width > unsigned(kMaxImageSide) ||
        image.height > unsigned(kMaxImageSide)) {
        // Opening the image left libpng state behind it, which must be released when the read is
        // not finished.
        png_image_free(&image);
        error = "image larger than " + std::to_string(kMaxImageSide) + " pixels a side";
        return false;
    }
    // PNG_IMAGE_SIZE depends on the format, so this must be set before the buffer is sized.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    premultiplyAlpha(rgba);
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba = std::move(rgba);
    return true;
}

void premultiplyAlpha(std::vector<uint8_t>& rgba) {
    // Four bytes a pixel: red 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // Rounded x * a / 255.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace e2d
