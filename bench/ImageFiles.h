#pragma once

#include <cstdint>
#include <vector>

// Image files as an artist's tools write them (libpng at its default
// compression, libjpeg at quality 90), from ARGB pixels row by row from the top.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& argb);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb);

// A picture with soft gradients, shapes and grain, so it compresses as painted
// art does rather than as a flat fill. With alpha, the shapes fade out at
// their edges and the rest is clear; seed varies the colours.
std::vector<std::uint32_t> PaintedPixels(int width, int height, std::uint32_t seed, bool alpha);
