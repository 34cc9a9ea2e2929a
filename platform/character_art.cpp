#include "platform/character_art.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics_picture.h"

namespace {

// ---- the picture as dots ----

// The picture reduced to `width` x `height` dots. A dot shows the colour
// most of its pixels have that are not black, or black where all are: a
// line one pixel thin lights every dot it passes through and stays whole.
std::vector<uint32_t> dots_of(const colour_picture& pixels, int width,
                              int height) {
  std::vector<uint32_t> dots(static_cast<size_t>(width) * height);
  for (int dy = 0; dy < height; ++dy) {
    const int y0 = dy * picture_height / height;
    const int y1 = std::max(y0 + 1, (dy + 1) * picture_height / height);
    for (int dx = 0; dx < width; ++dx) {
      const int x0 = dx * picture_width / width;
      const int x1 = std::max(x0 + 1, (dx + 1) * picture_width / width);
      int count[4] = {};
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ++count[pixels[y * picture_width + x]];
      }
      int colour = 0;
      for (int c = 1; c < 4; ++c) {
        if (count[c] > 0 && count[c] >= count[colour == 0 ? c : colour])
          colour = c;
      }
      dots[static_cast<size_t>(dy) * width + dx] = rgba_of(colour);
    }
  }
  return dots;
}

// The one of the four colours nearest to a colour libchafa chose for a
// cell, which may be a blend of the pixels it covers.
int nearest_colour(uint32_t rgb) {
  int best = 0;
  long best_distance = -1;
  for (int c = 0; c < 4; ++c) {
    long distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const long d = static_cast<long>(rgb >> shift & 0xFF) -
                     static_cast<long>(palette_rgb[c] >> shift & 0xFF);
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = c;
      best_distance = distance;
    }
  }
  return best;
}

// Colours 0 to 3 as terminal colours: black and the bright cyan, magenta
// and white of the 16.
constexpr const char* foreground_sgr[4] = {"30", "96", "95", "97"};
constexpr const char* background_sgr[4] = {"40", "106", "105", "107"};

// Each cell shows two by two dots: the symbols of the quarters lit, by the
// mask of top left 8, top right 4, bottom left 2, bottom right 1. With the
// half blocks alone a cell shows one dot across, two down: a lone quarter
// could not be shown, and a thin slanting line would break up. Without
// blocks a cell is one dot.
int dots_down(art_symbols symbols) {
  return symbols == art_symbols::cells ? 1 : 2;
}
int dots_across(art_symbols symbols) {
  return symbols == art_symbols::quarters ? 2 : 1;
}
constexpr std::array<gunichar, 16> quarter_symbols = {
    U' ', U'▗', U'▖', U'▄', U'▝', U'▐', U'▞', U'▟',
    U'▘', U'▚', U'▌', U'▙', U'▀', U'▜', U'▛', U'█'};
constexpr int all_quarters = 15;

int quarters_of(gunichar symbol) {
  for (int mask = 0; mask <= all_quarters; ++mask) {
    if (quarter_symbols[mask] == symbol) return mask;
  }
  return 0;
}

void append_utf8(std::string& out, gunichar c) {
  gchar bytes[8];
  const gint length = g_unichar_to_utf8(c, bytes);
  out.append(bytes, static_cast<size_t>(length));
}

// How one cell shows: its quarters lit in `fg`, the rest in `bg`.
struct art_cell {
  int quarters = 0;
  int fg = 0, bg = 0;
};

// The cell libchafa chose, in the four colours and in a form that every
// terminal font shows cleanly. A cell of one colour is a blank in that
// background (a full block may leave a seam between rows); a cell of one
// colour on black has the colour in front, since a font whose blocks fall
// short of the cell's edge would show the background there as a stray line.
art_cell normalised(gunichar symbol, uint32_t fg_rgb, uint32_t bg_rgb) {
  art_cell cell{quarters_of(symbol), nearest_colour(fg_rgb),
                nearest_colour(bg_rgb)};
  if (cell.quarters == all_quarters) cell.bg = cell.fg;
  if (cell.quarters == 0 || cell.fg == cell.bg) return {0, cell.bg, cell.bg};
  if (cell.fg == 0) {
    std::swap(cell.fg, cell.bg);
    cell.quarters = all_quarters - cell.quarters;
  }
  return cell;
}

std::string print_canvas(ChafaCanvas* canvas, cell_area area) {
  std::string out;
  for (int row = 0; row < area.rows; ++row) {
    out += cursor_to(row, 0);
    int shown_fg = -1, shown_bg = -1;
    for (int col = 0; col < area.cols; ++col) {
      gint fg_rgb = 0, bg_rgb = 0;
      chafa_canvas_get_colors_at(canvas, col, row, &fg_rgb, &bg_rgb);
      const art_cell cell = normalised(
          chafa_canvas_get_char_at(canvas, col, row),
          static_cast<uint32_t>(fg_rgb), static_cast<uint32_t>(bg_rgb));
      if (cell.bg != shown_bg || (cell.quarters != 0 && cell.fg != shown_fg)) {
        out += "\x1b[";
        out += foreground_sgr[cell.fg];
        out += ';';
        out += background_sgr[cell.bg];
        out += 'm';
        shown_fg = cell.fg;
        shown_bg = cell.bg;
      }
      append_utf8(out, quarter_symbols[cell.quarters]);
    }
  }
  out += "\x1b[0m";
  return out;
}

// The picture as two by two dots a cell, which libchafa matches exactly
// with the quarter blocks (in the common terminal fonts, unlike sextants or
// wedges, and solid lines where braille shows dots), or as one by two dots
// a cell, matched as exactly with the upper and lower half blocks; the
// cell's colours come back as the blends it saw and are set to the nearest
// of the four. No dithering, no preprocessing: the picture has four colours
// and must keep them. A half's complement is a half again, so the cell
// printer never needs a quarter where the font has none; and a cell of one
// dot is a blank in its colour, which needs no block at all.
std::string picture_as_art(const uint8_t* vram, const text_grid& grid,
                           cell_area area, art_symbols symbol_set) {
  colour_picture pixels = decode_picture(vram);
  compose_grid(pixels, grid, false);
  const int width = area.cols * dots_across(symbol_set);
  const int height = area.rows * dots_down(symbol_set);
  const std::vector<uint32_t> dots = dots_of(pixels, width, height);

  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  int tags = CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_SPACE;
  if (symbol_set != art_symbols::cells) tags |= CHAFA_SYMBOL_TAG_HALF;
  if (symbol_set == art_symbols::quarters) tags |= CHAFA_SYMBOL_TAG_QUAD;
  chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(tags));
  chafa_config_ptr config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), area.cols, area.rows);
  chafa_canvas_config_set_canvas_mode(config.get(),
                                      CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);
  // Sixteen symbols: trying every one of them costs little.
  chafa_canvas_config_set_work_factor(config.get(), 1.0f);
  chafa_canvas_config_set_symbol_map(config.get(), symbols);
  chafa_symbol_map_unref(symbols);

  chafa_canvas_ptr canvas(chafa_canvas_new(config.get()));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                               reinterpret_cast<const guint8*>(dots.data()),
                               width, height, width * 4);
  return print_canvas(canvas.get(), area);
}

// ---- the texts ----

// The cell under the middle of grid column `col` / row `row` in an area of
// `cells` cells.
int grid_col_to_cell(int col, int cells) {
  return (2 * col + 1) * cells / (2 * grid_cols);
}
int grid_row_to_cell(int row, int cells) {
  return (2 * row + 1) * cells / (2 * grid_rows);
}

class text_placer {
 public:
  text_placer(const text_grid& grid, cell_area area, int term_cols,
              int term_rows)
      : grid_(grid),
        area_(area),
        term_cols_(term_cols),
        term_rows_(term_rows) {}

  // Each text starts at the cell over its own first grid position and
  // keeps its characters together, so that a label stands where the picture
  // puts its point and a sentence reads as one. Only a wide gap inside a
  // text (labels laid out in a row) sets what follows at its own place.
  std::string place_row(int row) {
    std::string out;
    const int term_row = grid_row_to_cell(row, area_.rows);
    for (int col = 0; col < grid_cols;) {
      if (grid_[row][col] == 0) {
        ++col;
        continue;
      }
      int end = col + 1;
      while (end < grid_cols && grid_[row][end] != 0 &&
             !grid_.starts[row][end]) {
        ++end;
      }
      out += place_text(row, term_row, col, end);
      col = end;
    }
    return out;
  }

 private:
  bool blank(int row, int col) const { return grid_[row][col] == ' '; }

  // A gap whose columns hold characters in the row above or below keeps
  // the text together: it is the room for an exponent or an index.
  bool holds_text_beside(int row, int from, int to) const {
    for (int r : {row - 1, row + 1}) {
      if (r < 0 || r >= grid_rows) continue;
      for (int col = from; col < to; ++col) {
        const uint8_t c = grid_[r][col];
        if (c != 0 && c != ' ') return true;
      }
    }
    return false;
  }

  std::string place_text(int row, int term_row, int from, int to) const {
    // Writing the bottom right cell would scroll a terminal that wraps at
    // once.
    const int room = term_cols_ - (term_row == term_rows_ - 1 ? 1 : 0);
    std::string out;
    int at = grid_col_to_cell(from, area_.cols);
    out += cursor_to(term_row, at);
    for (int col = from; col < to;) {
      int gap_end = col;
      while (gap_end < to && blank(row, gap_end)) ++gap_end;
      if (gap_end - col >= 2 && gap_end < to &&
          !holds_text_beside(row, col, gap_end)) {
        at =
            std::max(at + gap_end - col, grid_col_to_cell(gap_end, area_.cols));
        out += cursor_to(term_row, at);
        col = gap_end;
        continue;
      }
      // A character, or blanks that stay in the text.
      const int until = std::max(gap_end, col + 1);
      for (; col < until; ++col, ++at) {
        if (at < room) out += cp437_to_utf8(grid_[row][col]);
      }
    }
    return out;
  }

  const text_grid& grid_;
  cell_area area_;
  int term_cols_;
  int term_rows_;
};

}  // namespace

std::string character_art_frame(const uint8_t* vram, const text_grid& grid,
                                int cell_w, int cell_h, int term_cols,
                                int term_rows, art_symbols symbols) {
  // The last column stays free: art that reached the bottom right corner
  // could scroll a terminal without delayed wrapping.
  const cell_area area = fit_four_by_three(
      std::max(term_cols - 1, 1), std::max(term_rows, 1), cell_w, cell_h);
  std::string out = black_outside(area, term_cols, term_rows);
  out += picture_as_art(vram, grid, area, symbols);
  // Bright white, not bold: a bitmap font without a bold face overstrikes,
  // which fills the small letters "m" and "w" in to blocks.
  out += "\x1b[0;97;40m";
  text_placer placer(grid, area, term_cols, term_rows);
  for (int row = 0; row < grid_rows; ++row) out += placer.place_row(row);
  out += "\x1b[0m";
  return out;
}
