#include "character_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cp437.h"
#include "graphics_picture.h"
#include "picture_marks.h"

namespace {

// ---- the picture as dots ----

// Every pixel of the straight line from (x0, y0) to (x1, y1).
template <typename visit>
void each_pixel(int x0, int y0, int x1, int y1, visit&& at) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  for (int error = dx + dy;;) {
    at(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

// The picture reduced to `width` x `height` dots. A dot shows the colour
// most of its pixels have that are not black, or black where all are: a
// line one pixel thin lights every dot it passes through and stays whole.
std::vector<uint32_t> dots_of(const colour_picture& pixels, int width,
                              int height,
                              const std::vector<picture_mark>& marks) {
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
  // A curve's dots win over the axes it crosses, whose pixels outnumber
  // its own there: its shape (roots, vertex) stays whole.
  for (const picture_mark& m : marks) {
    if (m.what != picture_mark::kind::curve) continue;
    for (size_t i = 0; i + 3 < m.points.size(); i += 2) {
      each_pixel(
          m.points[i], m.points[i + 1], m.points[i + 2], m.points[i + 3],
          [&](int x, int y) {
            dots[static_cast<size_t>(y * height / picture_height) * width +
                 x * width / picture_width] = rgba_of(m.colour);
          });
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

// The glyphs of the marks.
constexpr char32_t open_dot = U'○', closed_dot = U'●', bullet = U'•';
constexpr char32_t arrow_left = U'◄', arrow_right = U'►', arrow_up = U'▲',
                   arrow_down = U'▼';
constexpr char32_t crossing = U'┼', upright_line = U'│', flat_line = U'─';
constexpr char32_t corner_down_right = U'┌', corner_down_left = U'┐',
                   corner_up_right = U'└', corner_up_left = U'┘';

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
  char32_t glyph = 0;  // a mark's glyph in fg on bg, in place of quarters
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

// The cells libchafa chose, row by row.
std::vector<art_cell> cells_of(ChafaCanvas* canvas, cell_area area) {
  std::vector<art_cell> cells;
  for (int row = 0; row < area.rows; ++row) {
    for (int col = 0; col < area.cols; ++col) {
      gint fg_rgb = 0, bg_rgb = 0;
      chafa_canvas_get_colors_at(canvas, col, row, &fg_rgb, &bg_rgb);
      cells.push_back(normalised(chafa_canvas_get_char_at(canvas, col, row),
                                 static_cast<uint32_t>(fg_rgb),
                                 static_cast<uint32_t>(bg_rgb)));
    }
  }
  return cells;
}

// ---- the marks ----

// Glyphs of the common terminal fonts (xterm's misc-fixed, DejaVu Sans
// Mono), the PC's character set among them: a dot shows open or closed, an
// arrowhead its way, a tick across its line, a right angle its corner.
class mark_painter {
 public:
  mark_painter(std::vector<art_cell>& cells, cell_area area,
               art_symbols symbols)
      : cells_(cells), area_(area), symbols_(symbols) {}

  void paint(const picture_mark& m) {
    using kind = picture_mark::kind;
    switch (m.what) {
      case kind::dot:
        // The PC's set has no disc; its bullet serves the half blocks.
        put(m.x, m.y,
            m.open                            ? open_dot
            : symbols_ == art_symbols::halves ? bullet
                                              : closed_dot,
            m.colour, false);
        break;
      case kind::arrow:
        put(m.x, m.y,
            m.dx < 0   ? arrow_left
            : m.dx > 0 ? arrow_right
            : m.dy < 0 ? arrow_up
                       : arrow_down,
            m.colour, false);
        break;
      case kind::tick:
        put(m.x, m.y,
            m.cross     ? crossing
            : m.upright ? upright_line
                        : flat_line,
            m.colour, true);
        break;
      case kind::corner:
        put(m.x, m.y,
            m.dy > 0 ? (m.dx > 0 ? corner_down_right : corner_down_left)
                     : (m.dx > 0 ? corner_up_right : corner_up_left),
            m.colour, true);
        break;
      case kind::line:
        along(m, [&](int col, int row, int) {
          put_cell(col, row, m.y == m.y2 ? flat_line : upright_line, m.colour,
                   true);
        });
        break;
      case kind::dash:
        // Every other cell of the line left black, as the gaps are.
        along(m, [&](int col, int row, int step) {
          art_cell& c = cell(col, row);
          if (step % 2 == 1 && c.glyph == 0 && lit_only_in(c, m.colour)) {
            c = art_cell{0, 0, 0, 0};
          }
        });
        break;
      case kind::curve:
        break;  // drawn among the dots
    }
  }

 private:
  art_cell& cell(int col, int row) {
    return cells_[static_cast<size_t>(row) * area_.cols + col];
  }
  int col_of(int x) const { return x * area_.cols / picture_width; }
  int row_of(int y) const { return y * area_.rows / picture_height; }

  // A glyph over a cell; `keep_ground` keeps the other colour of the cell
  // as its background (a tick inside a thick ray, an edge over a fill).
  void put(int x, int y, char32_t glyph, int colour, bool keep_ground) {
    put_cell(col_of(x), row_of(y), glyph, colour, keep_ground);
  }
  void put_cell(int col, int row, char32_t glyph, int colour,
                bool keep_ground) {
    art_cell& c = cell(col, row);
    int ground = 0;
    if (keep_ground && c.glyph == 0) {
      if (c.bg != colour) {
        ground = c.bg;
      } else if (c.quarters != 0 && c.fg != colour) {
        ground = c.fg;
      }
    }
    c = art_cell{0, colour, ground, glyph};
  }

  static bool lit_only_in(const art_cell& c, int colour) {
    return c.quarters == 0 ? c.bg == colour : c.fg == colour && c.bg == 0;
  }

  // Each cell the line from (x, y) to (x2, y2) passes, once, in order.
  template <typename visit>
  void along(const picture_mark& m, visit&& at) {
    int last_col = -1, last_row = -1, step = 0;
    each_pixel(m.x, m.y, m.x2, m.y2, [&](int x, int y) {
      const int col = col_of(x), row = row_of(y);
      if (col == last_col && row == last_row) return;
      last_col = col;
      last_row = row;
      at(col, row, step++);
    });
  }

  std::vector<art_cell>& cells_;
  cell_area area_;
  art_symbols symbols_;
};

std::string print_cells(const std::vector<art_cell>& cells, cell_area area) {
  std::string out;
  for (int row = 0; row < area.rows; ++row) {
    out += cursor_to(row, 0);
    int shown_fg = -1, shown_bg = -1;
    for (int col = 0; col < area.cols; ++col) {
      const art_cell& cell = cells[static_cast<size_t>(row) * area.cols + col];
      const bool shows_fg = cell.quarters != 0 || cell.glyph != 0;
      if (cell.bg != shown_bg || (shows_fg && cell.fg != shown_fg)) {
        out += "\x1b[";
        out += foreground_sgr[cell.fg];
        out += ';';
        out += background_sgr[cell.bg];
        out += 'm';
        shown_fg = cell.fg;
        shown_bg = cell.bg;
      }
      append_utf8(out, cell.glyph != 0 ? static_cast<gunichar>(cell.glyph)
                                       : quarter_symbols[cell.quarters]);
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
                           cell_area area, art_symbols symbol_set,
                           const std::vector<picture_mark>& marks) {
  colour_picture pixels = decode_picture(vram);
  compose_grid(pixels, grid, false);
  const int width = area.cols * dots_across(symbol_set);
  const int height = area.rows * dots_down(symbol_set);
  const std::vector<uint32_t> dots = dots_of(pixels, width, height, marks);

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
  std::vector<art_cell> cells = cells_of(canvas.get(), area);
  // Cells of colour alone show no glyph: a console font that is not known
  // may lack them.
  if (symbol_set != art_symbols::cells) {
    mark_painter painter(cells, area, symbol_set);
    for (const picture_mark& m : marks) painter.paint(m);
  }
  return print_cells(cells, area);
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
      : grid_(grid), area_(area), term_cols_(term_cols), term_rows_(term_rows) {
    for (int row = 0; row < grid_rows; ++row) {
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
        runs_[row].push_back({col, end});
        col = end;
      }
    }
    // Texts on rows next to each other (the lines of a question, a root's
    // bar over its number) stay on terminal rows next to each other: a
    // taller area would otherwise part some of them by a blank row.
    for (int row = 0; row < grid_rows; ++row) {
      term_row_[row] = grid_row_to_cell(row, area_.rows);
      if (row > 0 && !runs_[row].empty() && !runs_[row - 1].empty()) {
        term_row_[row] = std::min(term_row_[row - 1] + 1, area_.rows - 1);
      }
    }
  }

  // Each text starts at the cell over its own first grid position and
  // keeps its characters together, so that a label stands where the picture
  // puts its point and a sentence reads as one. Only a wide gap inside a
  // text (labels laid out in a row) sets what follows at its own place.
  std::string place_row(int row) {
    std::string out;
    for (const auto& [from, to] : runs_[row]) {
      out += place_text(row, term_row_[row], from, to);
    }
    return out;
  }

 private:
  struct run {
    int from, to;
  };

  // A label (a short text, no wide gap in it) stands by its middle over
  // the middle of its grid cells, as the figure centres it on its point: a
  // number under its tick whatever its sign. A label that lies within a
  // longer one on the row above or below (a root's bar) keeps its place
  // over that one's characters.
  int label_start(int row, int from, int to) const {
    for (const int other : {row - 1, row + 1}) {
      if (other < 0 || other >= grid_rows) continue;
      for (const run& r : runs_[other]) {
        if (r.to - r.from > to - from && r.from <= from && to <= r.to &&
            is_label(other, r.from, r.to)) {
          return label_start(other, r.from, r.to) + (from - r.from);
        }
      }
    }
    const int length = to - from;
    const double middle = (2.0 * from + length) * area_.cols / (2 * grid_cols);
    return std::max(0, static_cast<int>(std::lround(middle - length / 2.0)));
  }

  static constexpr int label_most = 8;
  bool is_label(int row, int from, int to) const {
    if (to - from > label_most) return false;
    for (int col = from; col + 1 < to; ++col) {
      if (blank(row, col) && blank(row, col + 1)) return false;
    }
    return true;
  }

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
    int at = is_label(row, from, to) ? label_start(row, from, to)
                                     : grid_col_to_cell(from, area_.cols);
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
  std::array<std::vector<run>, grid_rows> runs_;
  std::array<int, grid_rows> term_row_{};
};

}  // namespace

std::vector<char32_t> art_glyphs(art_symbols symbols) {
  std::vector<char32_t> glyphs;
  for (int mask = 1; mask <= all_quarters; ++mask) {
    const bool half = mask == 3 || mask == 12 || mask == 5 || mask == 10;
    if (symbols == art_symbols::quarters ||
        (symbols == art_symbols::halves && (half || mask == all_quarters))) {
      glyphs.push_back(quarter_symbols[mask]);
    }
  }
  if (symbols == art_symbols::cells) return glyphs;
  glyphs.insert(glyphs.end(),
                {open_dot, symbols == art_symbols::halves ? bullet : closed_dot,
                 arrow_left, arrow_right, arrow_up, arrow_down, crossing,
                 upright_line, flat_line, corner_down_right, corner_down_left,
                 corner_up_right, corner_up_left});
  return glyphs;
}

std::string character_art_frame(const uint8_t* vram, const text_grid& grid,
                                int cell_w, int cell_h, int term_cols,
                                int term_rows, art_symbols symbols,
                                std::string_view marks) {
  // The last column stays free: art that reached the bottom right corner
  // could scroll a terminal without delayed wrapping.
  const cell_area area = fit_four_by_three(
      std::max(term_cols - 1, 1), std::max(term_rows, 1), cell_w, cell_h);
  std::string out = black_outside(area, term_cols, term_rows);
  out += picture_as_art(vram, grid, area, symbols, parse_picture_marks(marks));
  // Bright white, not bold: a bitmap font without a bold face overstrikes,
  // which fills the small letters "m" and "w" in to blocks.
  out += "\x1b[0;97;40m";
  text_placer placer(grid, area, term_cols, term_rows);
  for (int row = 0; row < grid_rows; ++row) out += placer.place_row(row);
  out += "\x1b[0m";
  return out;
}
