#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/Log.h"
#include "platform/image/Decoders.h"

namespace platform::image {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the setjmp in Run. Nothing with a destructor lives between
// the two, so the jump skips no clean-up.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level >= 0) {
    return;  // trace messages
  }
  // libjpeg pads a truncated file with grey and carries on, as it does when a
  // marker comes before the data of every row; we count either as a failure.
  if (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER) {
    errors->truncated = true;
  }
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  Log(std::string("JPEG warning: ") + text);
}

enum class Outcome { Ok, Failed, TooLarge };

// Reads the header into info and, with rows, decodes into them. Only plain
// data lives here.
Outcome Run(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> bytes,
            const PixelRows* rows, ImageInfo& out) {
  if (setjmp(errors.jump) != 0) {
    return Outcome::Failed;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!AcceptableSize("JPEG", info.image_width, info.image_height)) {
    return Outcome::TooLarge;
  }
  out.width = static_cast<int>(info.image_width);
  out.height = static_cast<int>(info.image_height);
  out.isA8R8G8B8 = false;
  if (rows == nullptr) {
    return Outcome::Ok;
  }
  if (!FitsRows("JPEG", out, *rows)) {
    return Outcome::TooLarge;
  }
  // Opaque BGRA, which is ARGB words in memory: the decoder writes every byte
  // of each pixel itself, straight into the rows.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&rows->pixels[info.output_scanline * rows->stride]);
    jpeg_read_scanlines(&info, &row, 1);
    // A file that ends early would be padded out to its whole claimed size; it fails at once instead.
    if (errors.truncated) {
      return Outcome::Failed;
    }
  }
  jpeg_finish_decompress(&info);
  return errors.truncated ? Outcome::Failed : Outcome::Ok;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<ImageInfo> DecodeJpeg(std::span<const std::uint8_t> bytes, const PixelRows* rows) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  ImageInfo out;
  const Outcome outcome = Run(info, errors, bytes, rows, out);
  jpeg_destroy_decompress(&info);
  if (outcome == Outcome::TooLarge) {
    return std::nullopt;
  }
  if (outcome == Outcome::Failed) {
    return Refuse("JPEG", errors.truncated ? "truncated file" : errors.message);
  }
  return out;
}

}  // namespace platform::image
