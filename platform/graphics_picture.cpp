/*
 * Turns the PC's video memory into pixels for the frame encoders and works out where they go on
 * the terminal. decode_picture unpacks one colour number a pixel, compose_grid overwrites the
 * written text cells in that array, and scale_to_rgba resizes the result into real colours. The
 * cell helpers do not touch the pixels: they size the 4:3 area and build the sequences that blank
 * around it.
 */
#include "graphics_picture.h"

#include <algorithm>
#include <cmath>

#include "font8x8.h"

colour_picture decode_picture(const uint8_t* vram) {
  colour_picture pixels;
  for (int y = 0; y < picture_height; ++y) {
    const uint8_t* row = vram + (y & 1) * 0x2000 + 80 * (y / 2);
    for (int x = 0; x < picture_width; ++x) {
      // The leftmost pixel sits in the top two bits: x = 5 reads byte 1 with shift 4.
      int shift = 6 - 2 * (x & 3);
      pixels[y * picture_width + x] = (row[x / 4] >> shift) & 3;
    }
  }
  return pixels;
}

void compose_grid(colour_picture& pixels, const text_grid& grid, bool glyphs) {
  for (int row = 0; row < grid_rows; ++row) {
    for (int col = 0; col < grid_cols; ++col) {
      uint8_t c = grid[row][col];
      if (c == 0) continue;
      const uint8_t* glyph = font8x8_glyph(c);
      for (int gy = 0; gy < glyph_size; ++gy) {
        uint8_t* line =
            &pixels[(row * glyph_size + gy) * picture_width + col * glyph_size];
        for (int gx = 0; gx < glyph_size; ++gx) {
          line[gx] = glyphs && (glyph[gy] & (0x80 >> gx)) != 0 ? 3 : 0;
        }
      }
    }
  }
}

std::vector<uint32_t> scale_to_rgba(const colour_picture& pixels, int width,
                                    int height) {
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  std::vector<int> source_x(width);
  for (int x = 0; x < width; ++x) source_x[x] = x * picture_width / width;
  for (int y = 0; y < height; ++y) {
    const uint8_t* source_row =
        &pixels[(y * picture_height / height) * picture_width];
    uint32_t* row = &out[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) row[x] = rgba_of(source_row[source_x[x]]);
  }
  return out;
}

cell_area fit_four_by_three(int cols, int rows, int cell_w, int cell_h) {
  // The tighter limit wins: 80 x 24 cells of 10 x 20 pixels give min(800, 640) = 640, so 64 x 24
  // cells.
  double width_px = std::min(cols * cell_w, rows * cell_h * 4 / 3);
  cell_area area;
  area.cols = std::clamp(static_cast<int>(std::lround(width_px / cell_w)), 1,
                         std::max(cols, 1));
  area.rows =
      std::clamp(static_cast<int>(std::lround(width_px * 3 / 4 / cell_h)), 1,
                 std::max(rows, 1));
  return area;
}

std::string cursor_to(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) +
         "H";
}

std::string black_outside(cell_area drawn, int term_cols, int term_rows) {
  std::string out = "\x1b[0;40m";
  for (int row = 0; row < term_rows; ++row) {
    // Rows beside the area are blanked from its right edge, rows below it from column 0.
    const int from = row < drawn.rows ? drawn.cols : 0;
    if (from >= term_cols) continue;
    out += cursor_to(row, from);
    if (row < term_rows - 1) {
      out.append(static_cast<size_t>(term_cols - from), ' ');
    } else {
      // Writing the bottom right cell would scroll a terminal that wraps at
      // once; erasing it paints it in the colour set, as terminals do that
      // erase in the current background.
      out.append(static_cast<size_t>(term_cols - 1 - from), ' ');
      out += "\x1b[K";
    }
  }
  out += "\x1b[0m";
  return out;
}
