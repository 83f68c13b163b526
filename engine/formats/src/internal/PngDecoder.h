#pragma once

#include <cstdint>
#include <string>

#include "e2d/base/PixelBytes.h"

namespace e2d {

/// An image decoded to 8-bit RGBA with premultiplied alpha, rows top to bottom.
struct DecodedImage {
    int width = 0, height = 0;
    PixelBytes rgba;
};

/// Larger images are refused before any pixel memory is taken.
constexpr int kMaxImageSide = 8192;

/// Decodes a PNG of any colour type; false with the reason in `error`. Safe to call from any thread.
/// The same pixels as a PngRowDecoder given every row at once.
bool decodePng(const uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);

/// Decodes a PNG a few rows at a time, for a thread that must not spend long on it at once (a
/// browser's only one), premultiplied as they come.
class PngRowDecoder {
public:
    PngRowDecoder();
    ~PngRowDecoder();
    PngRowDecoder(const PngRowDecoder&) = delete;
    PngRowDecoder& operator=(const PngRowDecoder&) = delete;

    /// Reads the header of `png` (kept until done) and takes the pixel memory; false with the reason
    /// in `error`, refusing what decodePng refuses.
    bool start(std::string png, std::string& error);
    /// As start, reading `data` where it lies: it must outlive the decode.
    bool start(const uint8_t* data, std::size_t size, std::string& error);
    /// Decodes at most `maxRows` more rows (an interlaced image reads every row once a pass); false
    /// with the reason in `error`.
    bool decodeRows(int maxRows, std::string& error);
    bool isDone() const { return rowsRead_ == rowsTotal_ && rowsTotal_ > 0; }
    /// Rows read so far, of rowsTotal().
    uint64_t rowsRead() const { return rowsRead_; }
    uint64_t rowsTotal() const { return rowsTotal_; }
    /// The image, once done; empty for a decode cut short, whose unread rows were never written. The
    /// decoder is empty after.
    DecodedImage take();

private:
    struct State;
    bool begin(const uint8_t* data, std::size_t size, std::string& error);
    void finish();
    std::string png_;  // when start was given the bytes to keep
    State* state_;     // libpng's structures, owned; libpng's jumps rule out a destructor in between
    DecodedImage image_;
    int passes_ = 1;
    bool hasAlpha_ = true;
    uint64_t rowsRead_ = 0, rowsTotal_ = 0;
};

/// The size from a PNG's header (its first 24 bytes), without decoding; false with the reason in `error`.
bool readPngSize(const uint8_t* data, std::size_t size, int& width, int& height, std::string& error);

/// Multiplies colour by alpha in place, so that blending and filtering need no fix-up at draw time.
void premultiplyAlpha(PixelBytes& rgba);

}  // namespace e2d
