/*
 * Needs no check between the steps: a failure sticks in the stream, and closing flushes before the
 * test.
 */
#include "tools/lib/FileBytes.h"

#include <fstream>

bool WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}
