// Pictures for the tests, drawn pixel by pixel into the interleaved memory
// of mode 4, and the colours a terminal should show for them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

#include "pc.h"
#include "sixel.h"

using picture_memory = std::array<uint8_t, graphics_bytes>;

inline void set_pixel(picture_memory& vram, int x, int y, int colour) {
  const int offset = (y % 2 == 0 ? 0 : 0x2000) + 80 * (y / 2) + x / 4;
  const int shift = 2 * (3 - x % 4);
  vram[offset] =
      static_cast<uint8_t>((vram[offset] & ~(3 << shift)) | (colour << shift));
}

inline void fill_rect(picture_memory& vram, int x0, int y0, int x1, int y1,
                      int colour) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) set_pixel(vram, x, y, colour);
  }
}

// Black, cyan, magenta and white as the terminal is to show them.
constexpr std::array<rgb, 4> shown_colours = {
    rgb{0, 0, 0}, rgb{0x00, 0xFF, 0xFF}, rgb{0xFF, 0x00, 0xFF},
    rgb{0xFF, 0xFF, 0xFF}};

// Sixel colours are percentages, so a channel may be a few steps off.
inline bool near_colour(rgb got, rgb want) {
  return std::abs(got.red - want.red) <= 3 &&
         std::abs(got.green - want.green) <= 3 &&
         std::abs(got.blue - want.blue) <= 3;
}
