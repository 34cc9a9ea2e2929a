/*
 * Exercises teletype-style output, which writes characters at a cursor, obeys control characters,
 * wraps and scrolls. One fixture holds a text page of character and attribute pairs, the other a
 * graphics picture with a grid recording which character stands where. The functions under test
 * change the buffers and the cursor in place, so each test sets a cursor, writes, and then reads
 * back both.
 */
#include "teletype.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pc.h"

namespace {

class text_teletype_test : public testing::Test {
 protected:
  text_teletype_test() {
    for (int i = 0; i < text_bytes; i += 2) {
      text[i] = ' ';
      text[i + 1] = 7;
    }
  }
  // Returns the count text_teletype reports; the control character test gets 1 for a string with a
  // single "\a".
  int write(const std::string& s) {
    return text_teletype(text.data(), cursor, s.data(), s.size());
  }
  char at(int row, int col) const {
    return static_cast<char>(text[row * 160 + col * 2]);
  }
  uint8_t attr(int row, int col) const { return text[row * 160 + col * 2 + 1]; }

  std::array<uint8_t, text_bytes> text{};
  teletype_cursor cursor;
};

TEST_F(text_teletype_test, writes_at_the_cursor_keeping_the_attribute) {
  // Only the character byte may change: the 0x1E planted here has to survive under the "a".
  text[5 * 160 + 3 * 2 + 1] = 0x1E;
  cursor = {5, 3};
  write("ab");
  EXPECT_EQ(at(5, 3), 'a');
  EXPECT_EQ(attr(5, 3), 0x1E);
  EXPECT_EQ(at(5, 4), 'b');
  EXPECT_EQ(attr(5, 4), 7);
  EXPECT_EQ(cursor.row, 5);
  EXPECT_EQ(cursor.col, 5);
}

TEST_F(text_teletype_test, control_characters_move_the_cursor) {
  cursor = {2, 10};
  // "x" lands at column 10, "\b" steps back and "y" replaces it. "\r\n" leads to row 3, column 0,
  // where "z" goes, and "\a" adds to the result without moving the cursor.
  EXPECT_EQ(write("x\by\r\nz\a"), 1);
  EXPECT_EQ(at(2, 10), 'y');
  EXPECT_EQ(at(3, 0), 'z');
  EXPECT_EQ(cursor.row, 3);
  EXPECT_EQ(cursor.col, 1);
  cursor = {0, 0};
  // At column 0 a backspace has nowhere to go and must not move to the row above.
  write("\b");
  EXPECT_EQ(cursor.col, 0);
}

TEST_F(text_teletype_test, wraps_at_column_80_and_scrolls_at_the_bottom) {
  cursor = {24, 78};
  text[0] = 'T';
  // A marked attribute in the bottom row shows that scrolling moves attributes along with
  // characters, and that the new row does not inherit them.
  text[24 * 160 + 1] = 0x4F;
  write("123");
  // "12" ended row 24; the wrap scrolled everything up and "3" began the
  // new bottom row, whose other cells are blanks in attribute 7.
  EXPECT_EQ(at(23, 78), '1');
  EXPECT_EQ(at(23, 79), '2');
  EXPECT_EQ(at(24, 0), '3');
  EXPECT_EQ(attr(24, 0), 7);
  EXPECT_EQ(attr(23, 0), 0x4F);
  EXPECT_EQ(at(24, 1), ' ');
  EXPECT_NE(at(0, 0), 'T');
  EXPECT_EQ(cursor.row, 24);
  EXPECT_EQ(cursor.col, 1);
}

TEST_F(text_teletype_test, scroll_with_zero_lines_blanks_the_area) {
  text[3 * 160 + 4 * 2] = 'q';
  text[3 * 160 + 4 * 2 + 1] = 0x70;
  // The area starts at row 2, column 2 and ends at row 5, column 10. Row 1 and column 11 lie just
  // outside it and must keep attribute 7.
  text_scroll_up(text.data(), 0, 0x17, 2, 2, 5, 10);
  EXPECT_EQ(at(3, 4), ' ');
  EXPECT_EQ(attr(3, 4), 0x17);
  EXPECT_EQ(attr(1, 4), 7);
  EXPECT_EQ(attr(3, 11), 7);
  // Out-of-range areas are held to the screen.
  text_scroll_up(text.data(), 1, 7, -5, -5, 99, 999);
  text_scroll_up(text.data(), 1, 7, 10, 10, 2, 2);
}

class graphics_teletype_test : public testing::Test {
 protected:
  int write(const std::string& s) {
    return graphics_teletype(picture.data(), grid, cursor, s.data(), s.size());
  }
  uint8_t& pixel_byte(int y, int x_byte) {
    return picture[(y & 1) * 0x2000 + 80 * (y / 2) + x_byte];
  }

  std::array<uint8_t, graphics_bytes> picture{};
  text_grid grid{};
  teletype_cursor cursor;
};

TEST_F(graphics_teletype_test, forty_one_characters_run_on_to_the_next_row) {
  write(std::string(40, 'a') + "b");
  EXPECT_EQ(grid[0][39], 'a');
  EXPECT_EQ(grid[1][0], 'b');
  // A grid cell without a character holds 0, not a space.
  EXPECT_EQ(grid[1][1], 0);
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.col, 1);
}

// Where each text begins: its first character after the cursor was placed,
// and the character the right edge moved on to the next row.
TEST_F(graphics_teletype_test, marks_where_each_text_begins) {
  cursor = {3, 5};
  write("-4");
  cursor = {3, 8};
  write("-3");
  cursor = {5, 0};
  write(std::string(40, 'a') + "b");
  EXPECT_TRUE(grid.starts[3][5]);
  EXPECT_FALSE(grid.starts[3][6]);
  EXPECT_TRUE(grid.starts[3][8]);
  EXPECT_FALSE(grid.starts[5][39]);
  EXPECT_TRUE(grid.starts[6][0]);
  // A later text over an earlier one leaves its own marks.
  cursor = {3, 6};
  // The text covers columns 6 and 7. Column 6, formerly the middle of "-4", becomes a beginning,
  // while column 8 keeps the mark of "-3".
  write("xy");
  EXPECT_TRUE(grid.starts[3][6]);
  EXPECT_FALSE(grid.starts[3][7]);
  EXPECT_TRUE(grid.starts[3][8]);
}

TEST_F(graphics_teletype_test,
       line_end_on_the_last_row_scrolls_picture_and_grid) {
  // Numbers the pixel lines in one byte column. A scroll by one character row moves 8 lines, so
  // line y must afterwards hold y + 8, and the last 8 lines must be 0.
  for (int y = 0; y < 200; ++y) pixel_byte(y, 7) = static_cast<uint8_t>(y);
  grid[1][0] = 'k';
  grid[24][5] = 'z';
  cursor = {24, 0};
  write("\n");
  for (int y = 0; y < 192; ++y) {
    ASSERT_EQ(pixel_byte(y, 7), static_cast<uint8_t>(y + 8)) << "row " << y;
  }
  for (int y = 192; y < 200; ++y) EXPECT_EQ(pixel_byte(y, 7), 0) << "row " << y;
  EXPECT_EQ(grid[0][0], 'k');
  EXPECT_EQ(grid[23][5], 'z');
  EXPECT_EQ(grid[24][5], 0);
  EXPECT_EQ(cursor.row, 24);
}

TEST_F(graphics_teletype_test, a_cursor_beyond_the_grid_is_held_to_it) {
  // The position is held to row 24, column 39, the last cell, so a single character is enough to
  // cause the wrap and the scroll.
  cursor = {30, 70};
  write("x");
  // Written in the last cell, then wrapped: the grid scrolled up.
  EXPECT_EQ(grid[23][39], 'x');
  EXPECT_EQ(cursor.row, 24);
  EXPECT_EQ(cursor.col, 0);
}

}  // namespace
