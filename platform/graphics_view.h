// How the graphics screen (320 x 200, four colours) and its 40 x 25 text grid
// reach the terminal: as pixels where the terminal speaks a pixel protocol,
// as character art where it only has colours. Used by the terminal layer; the
// programs never see it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "terminal_probe.h"

// The console text over the picture.
struct text_grid {
  // The code page 437 character written at [row][col], 0 where none was.
  uint8_t chars[25][40];
  // Where a text begins: its first character, written just after the cursor
  // was placed (or a line end or the right edge moved it on).
  bool starts[25][40];

  uint8_t* operator[](int row) { return chars[row]; }
  const uint8_t* operator[](int row) const { return chars[row]; }
  bool operator==(const text_grid&) const = default;
};

// The bytes that show the whole graphics screen, picture and grid, from the
// top left corner of a terminal of term_cols x term_rows cells, as large as
// the terminal allows at the shape of the PC's screen (4:3), with every
// other cell black.
// `marks` (the picture's marks file) serve the character art alone.
std::string graphics_view_frame(const uint8_t* vram, const text_grid& grid,
                                const graphics_probe_result& how, int term_cols,
                                int term_rows, std::string_view marks = {});

// The same, kept for the program's run: a figure shown again with the same
// picture, texts, way and terminal size (a second F9) is not encoded again.
const std::string& graphics_view_frame_kept(const uint8_t* vram,
                                            const text_grid& grid,
                                            const graphics_probe_result& how,
                                            int term_cols, int term_rows,
                                            std::string_view marks = {});

// What the terminal needs when mode 4 ends, before the text screen is drawn
// again: the kitty protocol keeps its pictures over text until they are
// deleted. Empty for the other paths.
std::string graphics_view_leave(const graphics_probe_result& how);
