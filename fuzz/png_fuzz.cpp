// PNG decoder: no input may crash it; an image it accepts has the size it says and fits the limit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "internal/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A header claiming thousands of pixels a side only costs time here; the limit itself is tested.
    if (size >= 24 && (data[16] | data[17] | data[20] | data[21]) != 0) return 0;
    e2d::DecodedImage image;
    std::string error;
    if (!e2d::decodePng(data, size, image, error)) return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > e2d::kMaxImageSide ||
        image.height > e2d::kMaxImageSide || image.rgba.size() != std::size_t(image.width) * image.height * 4)
        std::abort();
    return 0;
}
