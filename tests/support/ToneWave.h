#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A mono 22050 Hz 16-bit wave of that many frames, loud from the first sample,
// so a test can tell a sound that plays from one that does not.
std::vector<std::uint8_t> ToneWave(size_t frames);
