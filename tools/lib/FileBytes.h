#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes the bytes over the file; false when it cannot be opened, written or closed.
bool WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
