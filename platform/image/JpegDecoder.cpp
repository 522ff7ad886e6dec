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
  // libjpeg pads a truncated file with grey and carries on; we count it as a failure.
  if (info->err->msg_code == JWRN_JPEG_EOF) {
    errors->truncated = true;
  }
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  Log(std::string("JPEG warning: ") + text);
}

enum class Outcome { Ok, Failed, Refused };

// Huffman coding spends at least two bits on a block of a sequential scan
// (its DC and its end of block) and one on a block of a progressive file's
// first scan; a file shorter than that for the blocks it claims cannot hold
// them and is refused before its pixel memory is taken. Arithmetic coding
// has no such floor.
bool HoldsItsBlocks(const jpeg_decompress_struct& info, std::size_t size) {
  if (info.arith_code || info.num_components < 1) {
    return true;
  }
  const jpeg_component_info& first = info.comp_info[0];
  const std::uint64_t blocks = std::uint64_t{first.width_in_blocks} * first.height_in_blocks;
  const std::uint64_t leastBits = blocks * (info.progressive_mode ? 1 : 2);
  return std::uint64_t{size} * 8 >= leastBits;
}

// Decodes into out; reports how it went. Only plain data lives here. The
// header pass before the pixels (forPixels) also refuses a file too short for them.
Outcome Run(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> bytes,
            bool headerOnly, bool forPixels, DecodedImage& out) {
  if (setjmp(errors.jump) != 0) {
    return Outcome::Failed;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!AcceptableSize("JPEG", info.image_width, info.image_height)) {
    return Outcome::Refused;
  }
  if (forPixels && !HoldsItsBlocks(info, bytes.size())) {
    Refuse("JPEG", "too little data for its size");
    return Outcome::Refused;
  }
  out.info.width = static_cast<int>(info.image_width);
  out.info.height = static_cast<int>(info.image_height);
  out.info.isA8R8G8B8 = false;
  if (headerOnly) {
    return Outcome::Ok;
  }
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    // The memory was reserved whole; a row is taken as it comes (within that
    // reserve, so nothing is allocated here), and a file that claims more
    // rows than its data holds never takes the rest.
    const std::size_t rowStart = static_cast<std::size_t>(info.output_scanline) * info.output_width;
    out.pixels.resize(rowStart + info.output_width, 0xFF000000u);
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&out.pixels[rowStart]);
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

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, bool headerOnly) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  DecodedImage out;
  // The pixel buffer is reserved from the header; reading the header twice
  // keeps every allocation outside the jump's reach.
  Outcome outcome = Run(info, errors, bytes, true, !headerOnly, out);
  if (outcome == Outcome::Ok && !headerOnly) {
    jpeg_destroy_decompress(&info);
    out.pixels.reserve(static_cast<std::size_t>(out.info.width) * static_cast<std::size_t>(out.info.height));
    outcome = Run(info, errors, bytes, false, false, out);
  }
  jpeg_destroy_decompress(&info);
  if (outcome == Outcome::Refused) {
    return std::nullopt;
  }
  if (outcome == Outcome::Failed) {
    return Refuse("JPEG", errors.truncated ? "truncated file" : errors.message);
  }
  return out;
}

}  // namespace platform::image
