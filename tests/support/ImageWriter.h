#pragma once

#include <cstdint>
#include <vector>

// Small image files for tests, built from ARGB pixels (row by row from the top).

enum class PngKind { Rgba, Rgb, Palette, Grey, Rgb16 };

// A PNG of the given kind, compressed with stored deflate blocks, 8 bits a
// sample except Rgb16, whose samples repeat each byte (0xAB as 0xABAB). Rgb,
// Rgb16 and Grey drop alpha; Grey keeps the green channel; Palette makes one entry
// per distinct colour (at most 256), with a tRNS chunk when any alpha is not 255.
std::vector<std::uint8_t> WritePng(int width, int height, const std::vector<std::uint32_t>& argb, PngKind kind);
// A solid ARGB image of the given size as an RGBA PNG.
std::vector<std::uint8_t> SolidPng(int width, int height, std::uint32_t argb);

enum class TgaOrigin { BottomUp, TopDown };

// A true-colour TGA, 24 bits (alpha dropped) or 32, plain or run-length encoded.
std::vector<std::uint8_t> WriteTga(int width, int height, const std::vector<std::uint32_t>& argb, int bitsPerPixel,
                                   TgaOrigin origin, bool rle);

// A baseline greyscale JPEG whose 8x8 blocks are each one flat level (the
// level of the block's top-left pixel): exact after decoding. Width and height
// must be multiples of 8.
std::vector<std::uint8_t> WriteFlatGreyJpeg(int width, int height, const std::vector<std::uint8_t>& levels);

// The PNG, JPEG or TGA file with its header claiming another size; the pixel
// data stays as it was.
std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> image, int width, int height);
