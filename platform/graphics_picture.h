// The graphics screen as the frame encoders see it: the picture decoded to
// one colour number a pixel with the text grid drawn in, the area of
// terminal cells it takes, and the black around it.
#pragma once

#include <chafa.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics_view.h"
#include "pc.h"

// The palette the BIOS sets with mode 4: black, cyan, magenta, white, as
// the bright colours of the 16 terminal colours, so that every path shows
// the same four.
constexpr std::array<uint32_t, 4> palette_rgb = {0x000000, 0x00FFFF, 0xFF00FF,
                                                 0xFFFFFF};

// One colour number (0 to 3) for each of the 320 x 200 pixels, row by row.
using colour_picture = std::array<uint8_t, picture_width * picture_height>;

colour_picture decode_picture(const uint8_t* vram);

// Each cell of the grid that was written shows its character in colour 3 on
// a cleared cell, as the teletype of mode 4 draws it. Without `glyphs` the
// cells are only cleared, for the character art, which shows the characters
// as terminal text instead.
void compose_grid(colour_picture& pixels, const text_grid& grid, bool glyphs);

// The colour as the RGBA8 bytes libchafa reads: R, G, B, A in memory.
constexpr uint32_t rgba_of(int colour) {
  const uint32_t rgb = palette_rgb[colour & 3];
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// The picture scaled to width x height by nearest neighbours, which keeps
// the four colours pure and the characters' edges sharp.
std::vector<uint32_t> scale_to_rgba(const colour_picture& pixels, int width,
                                    int height);

struct cell_area {
  int cols = 0, rows = 0;
};

// The largest area of whole cells that shows the PC's 4:3 screen undistorted
// within `cols` x `rows` cells of `cell_w` x `cell_h` pixels.
cell_area fit_four_by_three(int cols, int rows, int cell_w, int cell_h);

std::string cursor_to(int row, int col);

// Blanks every cell of a terminal of term_cols x term_rows in black, but
// for the `drawn` area at its top left: the PC's graphics screen is black
// from edge to edge, whatever the terminal's own background.
std::string black_outside(cell_area drawn, int term_cols, int term_rows);

struct chafa_canvas_deleter {
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
struct chafa_config_deleter {
  void operator()(ChafaCanvasConfig* config) const {
    chafa_canvas_config_unref(config);
  }
};
using chafa_canvas_ptr = std::unique_ptr<ChafaCanvas, chafa_canvas_deleter>;
using chafa_config_ptr =
    std::unique_ptr<ChafaCanvasConfig, chafa_config_deleter>;
