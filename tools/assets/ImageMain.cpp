// qhimage: turns a PNG (rendered from the demo's SVG sources) into the other
// image forms the game reads: JPEG for pictures, TGA for cursors.
//
//   qhimage INPUT.png OUTPUT.jpg [QUALITY]
//   qhimage INPUT.png OUTPUT.tga          (32-bit, top-down, uncompressed)

#include <png.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Converts one PNG per run: the picture is decoded into 8-bit RGBA in memory, then encoded by
// whichever writer the output name's ending picks. Rgba is what passes between the two stages, and
// both writers count on its pixels holding width x height x 4 bytes with no padding between rows.
// The size is checked between reading and writing, because a TGA header has only 16 bits for each
// side.
struct Rgba {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, rows top-down
};

bool ReadPng(const char* path, Rgba& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) {
    return false;
  }
  // Set after the header is read, which fills in the file's own format: this makes libpng convert
  // palette, grey or 16-bit pictures to four bytes a pixel. The buffer size below depends on it: a
  // 2 x 2 picture takes 16 bytes.
  png.format = PNG_FORMAT_RGBA;
  image.width = png.width;
  image.height = png.height;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  return true;
}

bool WriteJpeg(const char* path, const Rgba& image, int quality) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    return false;
  }
  jpeg_compress_struct jpeg;
  jpeg_error_mgr errors;
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = image.width;
  jpeg.image_height = image.height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before this call; the quality
  // comes after it, or the defaults would overwrite it.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<std::uint8_t> row(image.width * 3);
  // jpeg_write_scanlines advances next_scanline, so the loop keeps no counter of its own.
  while (jpeg.next_scanline < jpeg.image_height) {
    const std::uint8_t* source = image.pixels.data() + static_cast<size_t>(jpeg.next_scanline) * image.width * 4;
    for (std::uint32_t x = 0; x < image.width; ++x) {
      // Transparent parts of the source become black, as the game sees a JPEG as opaque.
      const std::uint32_t alpha = source[x * 4 + 3];
      // A colour value of 200 at alpha 128 becomes 200 * 128 / 255 = 100; alpha 255 leaves it
      // unchanged.
      for (int c = 0; c < 3; ++c) {
        row[x * 3 + static_cast<std::uint32_t>(c)] =
            static_cast<std::uint8_t>(source[x * 4 + static_cast<std::uint32_t>(c)] * alpha / 255);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return std::fclose(file) == 0;
}

bool WriteTga(const char* path, const Rgba& image) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::uint8_t header[18] = {};
  header[2] = 2;  // uncompressed true colour
  // Both sizes are stored low byte first: a width of 300 becomes 44, then 1.
  header[12] = static_cast<std::uint8_t>(image.width & 0xFF);
  header[13] = static_cast<std::uint8_t>(image.width >> 8);
  header[14] = static_cast<std::uint8_t>(image.height & 0xFF);
  header[15] = static_cast<std::uint8_t>(image.height >> 8);
  header[16] = 32;
  header[17] = 0x28;  // 8 alpha bits, top-left origin
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const char bgra[4] = {static_cast<char>(image.pixels[i + 2]), static_cast<char>(image.pixels[i + 1]),
                          static_cast<char>(image.pixels[i]), static_cast<char>(image.pixels[i + 3])};
    out.write(bgra, 4);
  }
  out.close();
  // A failed open, write or close leaves the stream failed, so this one test covers them all.
  return !out.fail();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: qhimage INPUT.png OUTPUT.jpg|OUTPUT.tga [QUALITY]\n");
    return 2;
  }
  Rgba image;
  if (!ReadPng(argv[1], image)) {
    std::fprintf(stderr, "qhimage: cannot read %s\n", argv[1]);
    return 1;
  }
  if (image.width > 0xFFFF || image.height > 0xFFFF) {
    std::fprintf(stderr, "qhimage: %s is too large\n", argv[1]);
    return 1;
  }
  const std::string output = argv[2];
  bool written = false;
  if (EndsWith(output, ".jpg")) {
    // A quality that is no number reads as 0, which libjpeg raises to 1, its lowest.
    written = WriteJpeg(argv[2], image, argc == 4 ? std::atoi(argv[3]) : 90);
  } else if (EndsWith(output, ".tga")) {
    written = WriteTga(argv[2], image);
  } else {
    std::fprintf(stderr, "qhimage: %s: only .jpg and .tga are made\n", argv[2]);
    return 2;
  }
  if (!written) {
    std::fprintf(stderr, "qhimage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
