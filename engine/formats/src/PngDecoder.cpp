#include "internal/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>

namespace e2d {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The header fields past the size, read after libpng has accepted the header.
struct HeaderFields {
    int bitDepth = 0, channels = 0;
};

HeaderFields headerFields(const uint8_t* data) {
    HeaderFields f;
    f.bitDepth = data[24];
    const uint8_t colourType = data[25];
    f.channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    return f;
}

// Deflate packs at most 1032 bytes into one; a file whose image data cannot hold the rows its header
// declares is refused before the pixel memory is taken, so that a few bytes cannot claim 256 MiB.
bool imageDataCanHoldRows(const uint8_t* data, std::size_t size, uint32_t width, uint32_t height,
                          const HeaderFields& f) {
    constexpr uint64_t kMaxDeflateRatio = 1032;
    uint64_t compressed = 0;
    for (std::size_t pos = 8; pos + 8 <= size;) {
        const uint64_t length = bigEndian32(data + pos);
        const bool idat = std::memcmp(data + pos + 4, "IDAT", 4) == 0;
        if (idat) compressed += std::min<uint64_t>(length, size - pos - 8);
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) break;
        pos += std::size_t(std::min<uint64_t>(length + 12, size - pos));
    }
    const uint64_t rowBytes = (uint64_t(width) * uint64_t(f.channels) * uint64_t(f.bitDepth) + 7) / 8;
    const uint64_t filtered = uint64_t(height) * (1 + rowBytes);
    return compressed * kMaxDeflateRatio + 64 >= filtered;
}

struct MemoryReader {
    const uint8_t* data;
    std::size_t size, pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->pos) png_error(png, "truncated PNG");
    std::memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
}

constexpr std::size_t kMessageSize = 64;

[[noreturn]] void keepMessage(png_structp png, png_const_charp message) {
    std::strncpy(static_cast<char*>(png_get_error_ptr(png)), message, kMessageSize - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

void premultiplyRange(uint8_t* rgba, std::size_t bytes) {
    // Without a branch on alpha, so that the compiler can use vector instructions: edges of art mix
    // every alpha, and a mispredicted skip of the opaque ones cost more than it saved.
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned a = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Rounded x * a / 255, exact for every x and a.
            const unsigned t = rgba[i + c] * a + 128;
            rgba[i + c] = uint8_t((t + (t >> 8)) >> 8);
        }
    }
}

}  // namespace

// One path for whole images and images in slices: libpng's row API, each row premultiplied while it
// is still in the cache rather than in a second pass over the image.
bool decodePng(const uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    PngRowDecoder rows;
    if (!rows.start(data, size, error) || !rows.decodeRows(std::numeric_limits<int>::max(), error))
        return false;
    out = rows.take();
    return true;
}

bool readPngSize(const uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || !std::equal(kSignature, kSignature + 8, data) ||
        !std::equal(data + 12, data + 16, "IHDR")) {
        error = "not a PNG file";
        return false;
    }
    const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide)) {
        error = "image larger than " + std::to_string(kMaxImageSide) + " pixels a side";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

void premultiplyAlpha(PixelBytes& rgba) { premultiplyRange(rgba.data(), rgba.size()); }

// libpng's structures, and where its errors leave their message. libpng's errors jump back to the
// setjmp of the call that met them, so nothing between has a destructor.
struct PngRowDecoder::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    char message[kMessageSize] = {};
};

PngRowDecoder::PngRowDecoder() : state_(new State) {}

PngRowDecoder::~PngRowDecoder() {
    finish();
    delete state_;
}

void PngRowDecoder::finish() {
    if (state_->png) png_destroy_read_struct(&state_->png, &state_->info, nullptr);
    state_->png = nullptr;
    state_->info = nullptr;
}

bool PngRowDecoder::start(std::string png, std::string& error) {
    png_ = std::move(png);
    return begin(reinterpret_cast<const uint8_t*>(png_.data()), png_.size(), error);
}

bool PngRowDecoder::start(const uint8_t* data, std::size_t size, std::string& error) {
    std::string().swap(png_);
    return begin(data, size, error);
}

bool PngRowDecoder::begin(const uint8_t* data, std::size_t size, std::string& error) {
    finish();
    image_ = {};
    rowsRead_ = rowsTotal_ = 0;
    int width = 0, height = 0;
    if (!readPngSize(data, size, width, height, error)) return false;
    if (size < 29 ||
        !imageDataCanHoldRows(data, size, uint32_t(width), uint32_t(height), headerFields(data))) {
        error =
            "image data too short for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    State& s = *state_;
    s.message[0] = 0;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, s.message, keepMessage, ignoreWarning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info) {
        finish();
        error = "out of memory";
        return false;
    }
    s.reader = MemoryReader{data, size, 0};
    if (setjmp(png_jmpbuf(s.png))) {
        error = s.message;
        finish();
        return false;
    }
    // The conversions of the simplified API: 8-bit sRGB RGBA, straight alpha, a gAMA chunk honoured.
    png_set_read_fn(s.png, &s.reader, readFromMemory);
    // Each chunk's CRC already catches damaged image data; zlib's second check of the same bytes
    // took 8% of an atlas's decode.
    png_set_option(s.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(s.png, s.info);
    // Without an alpha channel or a transparent colour every pixel comes out opaque: nothing to multiply.
    hasAlpha_ = (png_get_color_type(s.png, s.info) & PNG_COLOR_MASK_ALPHA) ||
                png_get_valid(s.png, s.info, PNG_INFO_tRNS);
    png_set_expand(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xffff, PNG_FILLER_AFTER);
    png_set_alpha_mode(s.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_scale_16(s.png);
    passes_ = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != std::size_t(width) * 4) png_error(s.png, "unexpected row layout");
    image_.width = width;
    image_.height = height;
    // Every byte is written by the rows before take() hands the image out.
    image_.rgba = PixelBytes::unfilled(std::size_t(width) * std::size_t(height) * 4);
    rowsTotal_ = uint64_t(passes_) * uint64_t(height);
    return true;
}

bool PngRowDecoder::decodeRows(int maxRows, std::string& error) {
    State& s = *state_;
    if (!s.png) {
        error = "no image being decoded";
        return false;
    }
    const uint64_t end = std::min(rowsTotal_, rowsRead_ + uint64_t(std::max(maxRows, 0)));
    const uint64_t height = uint64_t(image_.height), lastPass = uint64_t(passes_ - 1);
    const std::size_t stride = std::size_t(image_.width) * 4;
    if (setjmp(png_jmpbuf(s.png))) {
        error = s.message;
        finish();
        return false;
    }
    for (; rowsRead_ < end; ++rowsRead_) {
        uint8_t* row = image_.rgba.data() + std::size_t(rowsRead_ % height) * stride;
        png_read_row(s.png, row, nullptr);
        // A row is final once the last pass has read it.
        if (hasAlpha_ && rowsRead_ / height == lastPass) premultiplyRange(row, stride);
    }
    if (rowsRead_ == rowsTotal_) {
        png_read_end(s.png, nullptr);
        finish();
    }
    return true;
}

DecodedImage PngRowDecoder::take() {
    if (!isDone()) image_ = {};
    finish();
    std::string().swap(png_);
    rowsRead_ = rowsTotal_ = 0;
    return std::move(image_);
}

}  // namespace e2d
