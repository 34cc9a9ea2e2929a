// terminal_session's screen as the PC shows it: each libvterm cell read back
// as a code page 437 character and an attribute byte, and the rows as text.
#include <vterm.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "cp437_map.h"
#include "terminal_session.h"

namespace {

// ANSI colour order (red bit first) against the PC's (blue bit first).
uint8_t pc_colour(int ansi_index) {
  int low = ansi_index & 7;
  int swapped = (low & 2) | (low >> 2 & 1) | (low << 2 & 4);
  return static_cast<uint8_t>(swapped | (ansi_index & 8));
}

// The PC colour nearest to a colour outside the sixteen ANSI ones.
uint8_t nearest_pc_colour(VTermScreen* screen, VTermColor colour) {
  vterm_screen_convert_color_to_rgb(screen, &colour);
  int best = 0;
  long best_distance = -1;
  for (int index = 0; index < 16; ++index) {
    VTermColor candidate;
    vterm_color_indexed(&candidate, static_cast<uint8_t>(index));
    vterm_screen_convert_color_to_rgb(screen, &candidate);
    long dr = candidate.rgb.red - colour.rgb.red;
    long dg = candidate.rgb.green - colour.rgb.green;
    long db = candidate.rgb.blue - colour.rgb.blue;
    long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return pc_colour(best);
}

uint8_t colour_nibble(VTermScreen* screen, const VTermColor& colour,
                      uint8_t default_nibble) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return default_nibble;
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16)
    return pc_colour(colour.indexed.idx);
  return nearest_pc_colour(screen, colour);
}

// The attribute byte a cell shows. Bold on a dark colour is how a terminal of
// eight colours shows a bright one, and blink is the PC's own meaning of the
// attribute's top bit.
uint8_t pc_attribute(VTermScreen* screen, const VTermScreenCell& cell) {
  uint8_t fg = colour_nibble(screen, cell.fg, 7);
  uint8_t bg = colour_nibble(screen, cell.bg, 0);
  if (cell.attrs.reverse) std::swap(fg, bg);
  if (cell.attrs.bold) fg |= 8;
  uint8_t blink = cell.attrs.blink ? 0x80 : 0;
  return static_cast<uint8_t>(blink | bg << 4 | (fg & 15));
}

void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | c >> 18);
    text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

screen_cell terminal_session::cell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
    throw std::out_of_range("cell outside the screen");
  }
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, {row, col}, &raw);
  const VTermColor& background = raw.attrs.reverse ? raw.fg : raw.bg;
  return {cp437_from_code_point(raw.chars[0]), pc_attribute(screen_, raw),
          raw.chars[0],
          VTERM_COLOR_IS_DEFAULT_BG(&background) ||
              VTERM_COLOR_IS_DEFAULT_FG(&background)};
}

std::string terminal_session::row_text(int row) const {
  std::string text;
  for (int col = 0; col < cols_; ++col) {
    text += static_cast<char>(cell(row, col).character);
  }
  return text;
}

std::optional<screen_position> terminal_session::find(
    std::string_view text) const {
  for (int row = 0; row < rows_; ++row) {
    std::size_t col = row_text(row).find(text);
    if (col != std::string::npos) return screen_position{row, int(col)};
  }
  return std::nullopt;
}

screen_position terminal_session::cursor() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row, pos.col};
}

std::string terminal_session::dump() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d|", row);
    text += number;
    for (int col = 0; col < cols_; ++col) {
      char32_t c = cell(row, col).code_point;
      append_utf8(text, c < 0x20 ? U' ' : c);
    }
    text += "|\n";
  }
  return text;
}
