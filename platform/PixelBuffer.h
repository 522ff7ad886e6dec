#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace platform {

// ARGB pixels in memory that is not cleared when it is taken: whoever fills
// the buffer writes every pixel, so a picture's texels are written once, by
// its decoder.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  explicit PixelBuffer(std::size_t count)
      : pixels_(std::make_unique_for_overwrite<std::uint32_t[]>(count)), size_(count) {}
  PixelBuffer(PixelBuffer&& other) noexcept
      : pixels_(std::move(other.pixels_)), size_(std::exchange(other.size_, 0)) {}
  PixelBuffer& operator=(PixelBuffer&& other) noexcept {
    pixels_ = std::move(other.pixels_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  static PixelBuffer CopyOf(std::span<const std::uint32_t> pixels) {
    PixelBuffer copy(pixels.size());
    std::copy(pixels.begin(), pixels.end(), copy.pixels_.get());
    return copy;
  }

  std::span<std::uint32_t> Pixels() { return {pixels_.get(), size_}; }
  std::span<const std::uint32_t> Pixels() const { return {pixels_.get(), size_}; }
  std::size_t Size() const { return size_; }

 private:
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t size_ = 0;
};

}  // namespace platform
