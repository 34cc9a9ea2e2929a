#include "short_screen.h"

#include <string_view>

namespace {

constexpr uint8_t top_left_corner = 218;
constexpr uint8_t top_right_corner = 191;
constexpr uint8_t horizontal_line = 196;

const uint8_t* cell_at(const uint8_t* cells, int row, int col) {
  return cells + (row * text_cols + col) * 2;
}

bool blank(const uint8_t* cell) {
  const bool empty_glyph = cell[0] == ' ' || cell[0] == 0 || cell[0] == 255;
  return empty_glyph && (cell[1] & 0x70) == 0;
}

// A frame's top border across the screen: a corner, the line with a title
// in it, the other corner, blanks after it. The title, trimmed, in `title`.
bool is_top_border(const uint8_t* cells, int row, std::string& title) {
  if (cell_at(cells, row, 0)[0] != top_left_corner) return false;
  int right = text_cols - 1;
  while (right > 0 && blank(cell_at(cells, row, right))) --right;
  if (right < 2 || cell_at(cells, row, right)[0] != top_right_corner) {
    return false;
  }
  std::string text;
  for (int col = 1; col < right; ++col) {
    const uint8_t c = cell_at(cells, row, col)[0];
    text += static_cast<char>(c == horizontal_line ? ' ' : c);
  }
  const size_t first = text.find_first_not_of(' ');
  title = first == std::string::npos
              ? std::string()
              : text.substr(first, text.find_last_not_of(' ') + 1 - first);
  return true;
}

int carried(const uint8_t* cells, int row) {
  int count = 0;
  for (int col = 0; col < text_cols; ++col) {
    if (!blank(cell_at(cells, row, col))) ++count;
  }
  return count;
}

}  // namespace

short_screen short_screen_layout(const uint8_t* cells) {
  short_screen layout;
  if (is_top_border(cells, 0, layout.title)) {
    layout.left_out = 0;
    return layout;
  }
  // Otherwise the row with least on it; of equals the lowest, which on the
  // screens of this suite is the one furthest from what is being read.
  int least = text_cols + 1;
  for (int row = text_rows - 1; row >= 0; --row) {
    const int count = carried(cells, row);
    if (count < least) {
      least = count;
      layout.left_out = row;
    }
  }
  return layout;
}
