#pragma once

#include <optional>

#include "platform/System.h"

namespace platform::posix {

// RAM and swap as sysinfo reports them.
std::optional<MemoryStatus> QueryMemory();

}  // namespace platform::posix
