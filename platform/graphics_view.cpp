#include "platform/graphics_view.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/font8x8.h"

namespace {

constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr int grid_rows = 25;
constexpr int grid_cols = 40;
constexpr int glyph_size = 8;

// The palette the BIOS sets with mode 4: black, cyan, magenta, white, as
// the bright colours of the 16 terminal colours, so that every path shows
// the same four and the encoders can use their fixed 16-colour palette
// (exact for these four) instead of building one from the picture.
constexpr std::array<uint32_t, 4> palette_rgba = {
    0xFF000000, 0xFFFFFF00, 0xFFFF00FF, 0xFFFFFFFF};  // A B G R in memory

// A terminal that does not tell its cell size is taken to have the common
// 10 x 20 pixel cell.
constexpr int default_cell_width = 10;
constexpr int default_cell_height = 20;

// Five times the PC's screen is sharp enough on any display; a larger
// picture would only cost time and memory (and many terminals refuse it).
constexpr int largest_picture_width = 1600;
constexpr int largest_picture_height = 1200;

struct cell_size {
  int width, height;
};

// The cell size the probe found, or `guess` where it found none or one no
// terminal has.
cell_size cell_size_of(const graphics_probe_result& how, cell_size guess) {
  auto plausible = [](int pixels) { return pixels >= 2 && pixels <= 128; };
  if (plausible(how.cell_width_px) && plausible(how.cell_height_px)) {
    return {how.cell_width_px, how.cell_height_px};
  }
  return guess;
}

using colour_picture = std::array<uint8_t, picture_width * picture_height>;

colour_picture decode_picture(const uint8_t* vram) {
  colour_picture pixels;
  for (int y = 0; y < picture_height; ++y) {
    const uint8_t* row = vram + (y & 1) * 0x2000 + 80 * (y / 2);
    for (int x = 0; x < picture_width; ++x) {
      int shift = 6 - 2 * (x & 3);
      pixels[y * picture_width + x] = (row[x / 4] >> shift) & 3;
    }
  }
  return pixels;
}

// Each cell of the grid that was written shows its character in colour 3 on
// a cleared cell, as the teletype of mode 4 draws it. Without `glyphs` the
// cells are only cleared, for the character art, which shows the characters
// as terminal text instead.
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

// Nearest-neighbour scaling keeps the four colours pure, so that the
// encoders see exactly four and the characters keep sharp edges.
std::vector<uint32_t> scale_to_rgba(const colour_picture& pixels, int width,
                                    int height) {
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  std::vector<int> source_x(width);
  for (int x = 0; x < width; ++x) source_x[x] = x * picture_width / width;
  for (int y = 0; y < height; ++y) {
    const uint8_t* source_row =
        &pixels[(y * picture_height / height) * picture_width];
    uint32_t* row = &out[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x)
      row[x] = palette_rgba[source_row[source_x[x]]];
  }
  return out;
}

struct cell_area {
  int cols = 0, rows = 0;
};

// The largest area of whole cells that shows the PC's 4:3 screen undistorted
// within `cols` x `rows` cells of `cell_w` x `cell_h` pixels.
cell_area fit_four_by_three(int cols, int rows, int cell_w, int cell_h) {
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

struct chafa_canvas_deleter {
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
struct chafa_config_deleter {
  void operator()(ChafaCanvasConfig* config) const {
    chafa_canvas_config_unref(config);
  }
};
struct chafa_symbols_deleter {
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
};

// The sequences of every pixel protocol and of the 16 colours; what is used
// of them is chosen by the canvas mode and pixel mode.
ChafaTermInfo* encoder_term_info() {
  static ChafaTermInfo* info =
      chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  return info;
}

std::string render(ChafaCanvasConfig* config, const uint32_t* rgba, int width,
                   int height) {
  std::unique_ptr<ChafaCanvas, chafa_canvas_deleter> canvas(
      chafa_canvas_new(config));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                               reinterpret_cast<const guint8*>(rgba), width,
                               height, width * 4);
  GString* printed = chafa_canvas_print(canvas.get(), encoder_term_info());
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  return out;
}

ChafaPixelMode pixel_mode_of(graphics_path path) {
  switch (path) {
    case graphics_path::kitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case graphics_path::iterm:
      return CHAFA_PIXEL_MODE_ITERM2;
    default:
      return CHAFA_PIXEL_MODE_SIXELS;
  }
}

constexpr std::string_view kitty_delete_all = "\x1b_Ga=d,d=A\x1b\\";

// The picture with its characters drawn in, as pixels. The last terminal
// row stays free: a picture that reached it would scroll the terminal.
std::string pixel_frame(const uint8_t* vram, const text_grid& grid,
                        const graphics_probe_result& how, int term_cols,
                        int term_rows) {
  const auto [cell_w, cell_h] =
      cell_size_of(how, {default_cell_width, default_cell_height});
  cell_area area = fit_four_by_three(
      std::clamp(term_cols, 1, largest_picture_width / cell_w),
      std::clamp(term_rows - 1, 1, largest_picture_height / cell_h), cell_w,
      cell_h);
  colour_picture pixels = decode_picture(vram);
  compose_grid(pixels, grid, true);
  int width = area.cols * cell_w;
  int height = area.rows * cell_h;
  std::vector<uint32_t> rgba = scale_to_rgba(pixels, width, height);

  std::unique_ptr<ChafaCanvasConfig, chafa_config_deleter> config(
      chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), area.cols, area.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell_w, cell_h);
  chafa_canvas_config_set_pixel_mode(config.get(), pixel_mode_of(how.path));
  chafa_canvas_config_set_canvas_mode(config.get(),
                                      CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);

  std::string out;
  if (how.path == graphics_path::kitty) out += kitty_delete_all;
  out += cursor_to(0, 0);
  out += render(config.get(), rgba.data(), width, height);
  return out;
}

// Where grid column `col` / row `row` lands in an area of `cells` cells.
int grid_col_to_cell(int col, int cells) {
  return col * cells / grid_cols;
}
int grid_row_to_cell(int row, int cells) {
  return (2 * row + 1) * cells / (2 * grid_rows);
}

// The characters of the grid as terminal text over the character art. Each
// run of text starts at the cell over its first grid position and keeps its
// characters and single blanks together, so that labels sit on the drawing
// and sentences read as sentences even where the art is wider than 40 cells;
// two blanks or more (the spacing of labels laid out in a row) start a new
// run at its own place.
std::string grid_as_text(const text_grid& grid, cell_area area, int term_cols) {
  auto blank = [&](int row, int col) {
    return col >= grid_cols || grid[row][col] == 0 || grid[row][col] == ' ';
  };
  std::string out = "\x1b[0;1;37;40m";
  for (int row = 0; row < grid_rows; ++row) {
    const int term_row = grid_row_to_cell(row, area.rows);
    int next_free = 0;  // runs never overwrite each other
    for (int col = 0; col < grid_cols;) {
      if (blank(row, col)) {
        ++col;
        continue;
      }
      const int term_col =
          std::max(grid_col_to_cell(col, area.cols), next_free);
      std::string run;
      int length = 0;
      for (; col < grid_cols && !(blank(row, col) && blank(row, col + 1));
           ++col) {
        if (term_col + length >= term_cols) continue;
        const uint8_t c = grid[row][col] == 0 ? ' ' : grid[row][col];
        run += cp437_to_utf8(c);
        ++length;
      }
      if (length > 0) out += cursor_to(term_row, term_col) + run;
      next_free = term_col + length + 1;
    }
  }
  out += "\x1b[0m";
  return out;
}

// Lines one pixel thin fall between the cells of character art and vanish:
// each drawn pixel is spread over the blank pixels around it, by about a
// quarter of the pixels a cell covers, before the art is made.
void thicken_for_cells(colour_picture& pixels, cell_area area) {
  const int reach_x = picture_width / std::max(area.cols, 1) / 4;
  const int reach_y = picture_height / std::max(area.rows, 1) / 4;
  if (reach_x == 0 && reach_y == 0) return;
  const colour_picture drawn = pixels;
  for (int y = 0; y < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      const uint8_t c = drawn[y * picture_width + x];
      if (c == 0) continue;
      for (int dy = -reach_y; dy <= reach_y; ++dy) {
        const int ty = y + dy;
        if (ty < 0 || ty >= picture_height) continue;
        for (int dx = -reach_x; dx <= reach_x; ++dx) {
          const int tx = x + dx;
          if (tx < 0 || tx >= picture_width) continue;
          uint8_t& target = pixels[ty * picture_width + tx];
          if (drawn[ty * picture_width + tx] == 0) target = c;
        }
      }
    }
  }
}

// Character art in the 16 terminal colours, which hold the four of mode 4,
// then the characters of the grid as text.
std::string symbols_frame(const uint8_t* vram, const text_grid& grid,
                          const graphics_probe_result& how, int term_cols,
                          int term_rows) {
  // Cells are about twice as tall as wide where the terminal does not say.
  const auto [cell_w, cell_h] = cell_size_of(how, {1, 2});
  // The last column stays free: art that reached the bottom right corner
  // could scroll a terminal without delayed wrapping.
  cell_area area = fit_four_by_three(std::max(term_cols - 1, 1),
                                     std::max(term_rows, 1), cell_w, cell_h);
  colour_picture pixels = decode_picture(vram);
  thicken_for_cells(pixels, area);
  compose_grid(pixels, grid, false);
  std::vector<uint32_t> rgba =
      scale_to_rgba(pixels, picture_width, picture_height);

  std::unique_ptr<ChafaSymbolMap, chafa_symbols_deleter> symbols(
      chafa_symbol_map_new());
  chafa_symbol_map_add_by_tags(
      symbols.get(), static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK |
                                                  CHAFA_SYMBOL_TAG_SPACE));
  chafa_symbol_map_remove_by_tags(symbols.get(), CHAFA_SYMBOL_TAG_WIDE);
  std::unique_ptr<ChafaCanvasConfig, chafa_config_deleter> config(
      chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), area.cols, area.rows);
  chafa_canvas_config_set_canvas_mode(config.get(),
                                      CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());

  std::string art =
      render(config.get(), rgba.data(), picture_width, picture_height);
  // Each row is placed on its own: a bare line feed would not return to
  // the first column on a terminal in raw mode.
  std::string out;
  int row = 0;
  for (size_t start = 0; start <= art.size() && row < area.rows; ++row) {
    size_t end = art.find('\n', start);
    if (end == std::string::npos) end = art.size();
    out += cursor_to(row, 0);
    out.append(art, start, end - start);
    start = end + 1;
  }
  out += grid_as_text(grid, area, term_cols);
  return out;
}

}  // namespace

std::string graphics_view_frame(const uint8_t* vram, const text_grid& grid,
                                const graphics_probe_result& how, int term_cols,
                                int term_rows) {
  switch (how.path) {
    case graphics_path::none:
      return {};
    case graphics_path::symbols:
      return symbols_frame(vram, grid, how, term_cols, term_rows);
    default:
      return pixel_frame(vram, grid, how, term_cols, term_rows);
  }
}

std::string graphics_view_leave(const graphics_probe_result& how) {
  if (how.path == graphics_path::kitty) return std::string(kitty_delete_all);
  return {};
}
