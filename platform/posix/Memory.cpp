/*
 * Fills a MemoryStatus from one sysinfo call, with swap counted in both figures.
 */
#include "platform/posix/Memory.h"

#include <sys/sysinfo.h>

namespace platform::posix {

std::optional<MemoryStatus> QueryMemory() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) {
    return std::nullopt;
  }
  // The counts are in units of mem_unit bytes; 64-bit arithmetic keeps the products from
  // overflowing a 32-bit long.
  const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
  MemoryStatus status;
  status.totalBytes = (static_cast<std::uint64_t>(info.totalram) + info.totalswap) * unit;
  status.availableBytes =
      (static_cast<std::uint64_t>(info.freeram) + info.bufferram + info.freeswap) * unit;
  return status;
}

}  // namespace platform::posix
