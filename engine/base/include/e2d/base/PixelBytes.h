#pragma once
// An image's pixel bytes (RGBA, 4 a pixel). Unlike std::vector it can be sized without zeroing: a
// decode writes every byte itself, and zeroing a 16 MiB atlas first was a pass over it for nothing.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace e2d {

class PixelBytes {
public:
    using value_type = uint8_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    PixelBytes() = default;
    /// `size` bytes, each `value`.
    PixelBytes(std::size_t size, uint8_t value);
    PixelBytes(std::initializer_list<uint8_t> bytes);
    /// `size` bytes left as the allocator gave them, for a writer that sets each before it is read.
    static PixelBytes unfilled(std::size_t size);

    PixelBytes(const PixelBytes& other);
    PixelBytes& operator=(const PixelBytes& other);
    /// Leave `other` empty.
    PixelBytes(PixelBytes&& other) noexcept;
    PixelBytes& operator=(PixelBytes&& other) noexcept;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    const uint8_t& operator[](std::size_t i) const { return bytes_[i]; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

    bool operator==(const PixelBytes& other) const;
    bool operator!=(const PixelBytes& other) const { return !(*this == other); }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace e2d
