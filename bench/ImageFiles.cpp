/*
 * Paints test pictures from a seed and encodes them in memory as PNG or JPEG. PaintedPixels gives
 * a row-major array of 0xAARRGGBB words that both encoders take as it is, so the array must hold
 * at least width times height words. The same size, seed and alpha flag give the same pixels. A
 * failed encode is thrown as std::runtime_error.
 */
#include "bench/ImageFiles.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// libjpeg's fatal errors must not return: they jump back to the setjmp in
// Compress, where nothing with a destructor lives.
struct JpegErrors {
  // Must stay the first member: libjpeg keeps only a pointer to it, which OnJpegError casts back
  // to JpegErrors to reach jump.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

bool Compress(jpeg_compress_struct& info, JpegErrors& errors, int width, int height, const std::uint32_t* argb,
              unsigned char** buffer, unsigned long* size) {
  // Set before the first libjpeg call here, so that an error in a later one lands back on this
  // line with 1.
  if (setjmp(errors.jump) != 0) {
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  // The words lie in memory as B, G, R, A, and the X makes libjpeg ignore the fourth byte, so
  // alpha is dropped. Set before jpeg_set_defaults, which reads it.
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(
        argb + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

std::uint32_t Grain(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Clamps before the cast, as a negative double has no defined unsigned value: -7.5 becomes 0, and
// 254.9 is cut to 254.
std::uint32_t Channel(double value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0)); }

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& argb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // 0xAARRGGBB words are BGRA bytes on the little-endian machines we run on.
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // With no buffer libpng only reports the size needed; the second call does the writing.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), 0, nullptr) == 0) {
    throw std::runtime_error(image.message);
  }
  std::vector<std::uint8_t> bytes(size);
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), 0, nullptr) == 0) {
    throw std::runtime_error(image.message);
  }
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb) {
  jpeg_compress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  // Null and 0 make jpeg_mem_dest allocate with malloc, hence std::free below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done = Compress(info, errors, width, height, argb.data(), &buffer, &size);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes;
  if (done) {
    bytes.assign(buffer, buffer + size);
  }
  std::free(buffer);
  if (!done) {
    throw std::runtime_error("libjpeg could not encode the picture");
  }
  return bytes;
}

std::vector<std::uint32_t> PaintedPixels(int width, int height, std::uint32_t seed, bool alpha) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const double hue = (seed % 360u) * 3.14159265358979 / 180.0;
  const double cx = width * 0.5;
  const double cy = height * 0.5;
  const double radius = std::min(width, height) * 0.48;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double fx = static_cast<double>(x) / width;
      const double fy = static_cast<double>(y) / height;
      // Rolling hills over a sky gradient, tinted by the seed.
      const double hill = 0.55 + 0.12 * std::sin(fx * 9.0 + hue) + 0.05 * std::sin(fx * 31.0);
      // hill stays between 0.38 and 0.72, and y grows downward, so a larger fy is ground.
      const bool ground = fy > hill;
      const double grain =
          static_cast<double>(Grain(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 15u) - 7.5;
      const double r = (ground ? 70 + 60 * fy : 120 + 100 * fy) + 40 * std::cos(hue) + grain;
      const double g = (ground ? 140 + 50 * std::sin(fx * 20.0) : 170 + 60 * fy) + grain;
      const double b = (ground ? 60 : 230 - 40 * fy) + 40 * std::sin(hue) + grain;
      double a = 255.0;
      if (alpha) {
        const double distance = std::hypot(x - cx, y - cy);
        // An opaque disc with a soft rim: 8 pixels inside the radius gives 128, 16 or more gives
        // 255, and outside it 0.
        a = std::clamp((radius - distance) * 16.0, 0.0, 255.0);
      }
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
    }
  }
  return pixels;
}
