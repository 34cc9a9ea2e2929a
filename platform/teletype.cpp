/*
 * Writes bytes to the text screen or the graphics grid as a teletype would, moving the cursor and
 * scrolling at the bottom row. Both entry points hand their own put and scroll callbacks to one
 * shared walk, which moves the cursor and returns how many bell characters it met. The cursor's
 * placed flag carries over between calls, so a text sent in several pieces still has one beginning
 * in the grid.
 */
#include "teletype.h"

#include <algorithm>
#include <cstring>

#include "pc.h"

namespace {

// Even rows lie in one bank and odd rows in another at odd_rows_offset, so y = 5 is the third row
// of the odd bank.
uint8_t* picture_row(uint8_t* picture, int y) {
  return picture + (y & 1) * odd_rows_offset + picture_row_bytes * (y / 2);
}

// The control characters the teletype acts on; every other byte is shown.
enum class control { none, bell, backspace, line_feed, carriage_return };

control control_of(char c) {
  switch (c) {
    case 7:
      return control::bell;
    case 8:
      return control::backspace;
    case 10:
      return control::line_feed;
    case 13:
      return control::carriage_return;
    default:
      return control::none;
  }
}

// The walk of the cursor shared by both grids: `put` writes a character at
// the cursor (and whether it begins a text), `scroll` moves everything up by
// one row.
template <typename put_fn, typename scroll_fn>
int teletype(teletype_cursor& cursor, int rows, int cols, const char* bytes,
             size_t length, put_fn put, scroll_fn scroll) {
  // Pulled into the grid first, so that put is given a cell inside it wherever the cursor stood.
  cursor.row = std::clamp(cursor.row, 0, rows - 1);
  cursor.col = std::clamp(cursor.col, 0, cols - 1);
  auto next_row = [&] {
    cursor.placed = true;
    if (cursor.row == rows - 1) {
      scroll();
    } else {
      ++cursor.row;
    }
  };
  int bells = 0;
  for (size_t i = 0; i < length; ++i) {
    switch (control_of(bytes[i])) {
      case control::bell:
        ++bells;
        break;
      case control::backspace:
        if (cursor.col > 0) --cursor.col;
        cursor.placed = true;
        break;
      case control::line_feed:
        next_row();
        break;
      case control::carriage_return:
        cursor.col = 0;
        cursor.placed = true;
        break;
      case control::none:
        put(cursor.row, cursor.col, static_cast<uint8_t>(bytes[i]),
            cursor.placed);
        // Cleared before the wrap below, because next_row sets it again: the first character after
        // a wrap begins a text even in mid-string.
        cursor.placed = false;
        if (++cursor.col == cols) {
          cursor.col = 0;
          next_row();
        }
        break;
    }
  }
  return bells;
}

}  // namespace

void text_scroll_up(uint8_t* text, int lines, uint8_t attribute, int top,
                    int left, int bottom, int right) {
  top = std::clamp(top, 0, text_rows - 1);
  bottom = std::clamp(bottom, 0, text_rows - 1);
  left = std::clamp(left, 0, text_cols - 1);
  right = std::clamp(right, 0, text_cols - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  size_t width_bytes = static_cast<size_t>(right - left + 1) * 2;
  auto cell = [&](int row) { return text + row * text_cols * 2 + left * 2; };
  // From the top down, so that each row is read before it is overwritten.
  for (int row = top; row + lines <= bottom; ++row) {
    std::memmove(cell(row), cell(row + lines), width_bytes);
  }
  for (int row = bottom - lines + 1; row <= bottom; ++row) {
    for (size_t b = 0; b < width_bytes; b += 2) {
      cell(row)[b] = ' ';
      cell(row)[b + 1] = attribute;
    }
  }
}

void picture_scroll_up(uint8_t* picture, int pixel_rows) {
  pixel_rows = std::clamp(pixel_rows, 0, picture_height);
  // Copied row by row, since neighbouring rows lie in different banks.
  for (int y = 0; y + pixel_rows < picture_height; ++y) {
    std::memcpy(picture_row(picture, y), picture_row(picture, y + pixel_rows),
                picture_row_bytes);
  }
  for (int y = picture_height - pixel_rows; y < picture_height; ++y) {
    std::memset(picture_row(picture, y), 0, picture_row_bytes);
  }
}

int text_teletype(uint8_t* text, teletype_cursor& cursor, const char* bytes,
                  size_t length) {
  return teletype(
      cursor, text_rows, text_cols, bytes, length,
      [text](int row, int col, uint8_t c, bool) {
        // The attribute byte stays as it was; only a scroll sets attributes, on the new bottom
        // row.
        text[row * text_cols * 2 + col * 2] = c;
      },
      [text] {
        text_scroll_up(text, 1, 7, 0, 0, text_rows - 1, text_cols - 1);
      });
}

int graphics_teletype(uint8_t* picture, text_grid& grid,
                      teletype_cursor& cursor, const char* bytes,
                      size_t length) {
  return teletype(
      cursor, grid_rows, grid_cols, bytes, length,
      [&grid](int row, int col, uint8_t c, bool starts) {
        grid.chars[row][col] = c;
        grid.starts[row][col] = starts;
      },
      [picture, &grid] {
        // Picture, chars and starts move up together by one text row, so the grid keeps matching
        // the pixels, and the freed bottom row is zeroed in all three.
        picture_scroll_up(picture, picture_height / grid_rows);
        std::memmove(grid.chars[0], grid.chars[1],
                     sizeof grid.chars - sizeof grid.chars[0]);
        std::memset(grid.chars[grid_rows - 1], 0, sizeof grid.chars[0]);
        std::memmove(grid.starts[0], grid.starts[1],
                     sizeof grid.starts - sizeof grid.starts[0]);
        std::memset(grid.starts[grid_rows - 1], 0, sizeof grid.starts[0]);
      });
}
