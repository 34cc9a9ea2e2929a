/*
 * Checks text-mode windows by the cells they leave in screen_memory, where a row is 160 bytes and
 * a cell is a character byte followed by its attribute byte. make_window describes a window,
 * window_open saves and blanks the cells beneath it, window_xy and window_puts write inside it,
 * and window_close puts the saved cells back. Positions given to window_xy count from the
 * interior, so they land on screen row top + 1 + row and column left + 1 + column. The cursor and
 * the save buffer live in the window's window_table entry, which several tests read directly.
 */
#include <vector>

#include "screen_fixture.h"

using windows = screen_test;

TEST_F(windows, full_screen_window_holds_3950_bytes_and_restores_every_cell) {
  fill_screen();
  const std::vector<uint8_t> before(screen_memory, screen_memory + text_bytes);
  // Both corners belong to the window: rows 0 to 24 and columns 0 to 78 make 25 * 79 cells, or
  // 3950 bytes at two bytes a cell.
  make_window(0, "", 0, 0, 24, 78, 1);
  window_open(0);
  EXPECT_EQ(char_at(0, 0), 218);
  EXPECT_EQ(char_at(24, 78), 217);
  EXPECT_EQ(char_at(5, 0), 179);
  EXPECT_EQ(char_at(0, 5), 196);
  EXPECT_EQ(char_at(5, 5), ' ');
  EXPECT_EQ(attr_at(5, 5), before[5 * 160 + 5 * 2 + 1])
      << "opening blanks characters but keeps attributes";
  EXPECT_EQ(char_at(5, 79), before[5 * 160 + 79 * 2]) << "column 79 untouched";
  window_close(0, 0);
  EXPECT_EQ(std::vector<uint8_t>(screen_memory, screen_memory + text_bytes),
            before);
  // Open again: saves again, so a second close restores again.
  window_open(0);
  // A second argument of 1 also has to leave the entry without a save buffer, as the last check of
  // this test requires.
  window_close(0, 1);
  EXPECT_EQ(std::vector<uint8_t>(screen_memory, screen_memory + text_bytes),
            before);
  EXPECT_FALSE(window_table[0].save_buf);
}

TEST_F(windows, save_buffer_is_in_column_order) {
  fill_screen();
  make_window(3, "", 2, 10, 4, 11, 0);
  // Read before the window opens, because opening blanks this cell.
  const uint8_t first_of_second_column = char_at(2, 11);
  window_open(3);
  // Column 10 holds rows 2..4 (6 bytes), then column 11 begins.
  EXPECT_EQ(window_table[3].save_buf[6], first_of_second_column);
}

TEST_F(windows, reopening_an_open_window_neither_saves_nor_clears) {
  make_window(2, " T ", 5, 5, 10, 30, 1);
  window_open(2);
  // Interior position 0, 0 is screen cell 6, 6 here. A second save at the repeated open would have
  // stored the "k" written there, and closing would then bring that back instead of the 0.
  window_xy(2, 0, 0);
  window_puts(2, "kept", 7);
  window_open(2);
  EXPECT_EQ(text_at(6, 6, 4), "kept");
  window_close(2, 0);
  EXPECT_EQ(char_at(6, 6), 0) << "the first save is what comes back";
}

TEST_F(windows, title_is_centred_or_left_out) {
  // The title starts at (78 - 0 - 24) / 2 = column 27.
  make_window(0, "123456789012345678901234", 0, 0, 24, 78, 1);
  window_open(0);
  EXPECT_EQ(text_at(0, 27, 24), "123456789012345678901234");
  EXPECT_EQ(attr_at(0, 27), 7);

  // (right - left - length) / 2 truncates toward zero: 12 characters over a
  // width of 10 give -1 and are left out.
  const char* too_long = "0123456789AB";
  make_window(1, too_long, 10, 10, 12, 20, 1);
  window_open(1);
  EXPECT_EQ(text_at(10, 10, 11),
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
}

TEST_F(windows, text_is_clipped_at_the_interior_and_does_not_wrap) {
  make_window(1, "", 4, 1, 6, 10, 0);  // interior: row 5, columns 2..9
  window_open(1);
  window_xy(1, 0, 0);
  window_puts(1, "abcdefghijkl\nnext", 3);
  EXPECT_EQ(text_at(5, 2, 8), "abcdefgh");
  EXPECT_EQ(char_at(5, 10), ' ') << "the right frame column stays";
  EXPECT_EQ(char_at(6, 2), ' ') << "the newline was dropped with the rest";
  // A newline on the last interior row moves below it: later text is dropped.
  window_xy(1, 0, 0);
  window_puts(1, "x\ny", 3);
  EXPECT_EQ(char_at(6, 2), ' ');
  // The cursor row counts from the interior, whose single row is 0, so 1 is already below it.
  EXPECT_EQ(window_table[1].row, 1);
}

TEST_F(windows, xy_beyond_the_interior_is_accepted_and_writes_are_dropped) {
  make_window(1, "", 4, 1, 6, 10, 0);
  window_open(1);
  // Unclipped, the "z" would land at screen row 4 + 1 + 7 = 12 and column 1 + 1 + 3 = 5, hence the
  // search down column 5.
  window_xy(1, 7, 3);
  window_puts(1, "z", 3);
  for (int row = 0; row < 25; ++row) EXPECT_NE(char_at(row, 5), 'z');
}

TEST_F(windows, clear_blanks_the_interior_in_attribute_7_and_homes) {
  fill_screen();
  make_window(5, "", 3, 3, 6, 8, 1);
  window_xy(5, 1, 2);
  window_clear(5);
  EXPECT_EQ(char_at(4, 4), ' ');
  // Row 5, column 7 is the last interior cell, so the clearing must reach the far corner.
  EXPECT_EQ(attr_at(7 - 2, 7), 7);
  EXPECT_NE(char_at(3, 3), ' ') << "the frame is not cleared";
  EXPECT_EQ(window_table[5].row, 0);
  EXPECT_EQ(window_table[5].col, 0);
}

TEST_F(windows, char_index_is_one_based_and_never_matches_the_terminator) {
  EXPECT_EQ(char_index("sabcde", 's'), 1);
  EXPECT_EQ(char_index("sabcde", 'e'), 6);
  EXPECT_EQ(char_index("sabcde", 'f'), 0);
  // Unlike strchr, which finds the terminator, a search for '\0' counts as not found.
  EXPECT_EQ(char_index("sabcde", '\0'), 0);
}

TEST_F(windows, plain_text_shows_markup_characters_and_keeps_the_style) {
  make_window(0, "", 0, 0, 24, 78, 1);
  window_open(0);
  window_xy(0, 1, 12);
  window_puts_plain(0, "A@B{C}~4\n", 3);
  EXPECT_EQ(text_at(2, 13, 8), "A@B{C}~4");
  // The eight characters fill columns 13 to 20; one attribute across them shows that no markup
  // character switched the style.
  for (int col = 13; col < 21; ++col) EXPECT_EQ(attr_at(2, col), 3);
  EXPECT_EQ(highlight, 0);
  EXPECT_EQ(window_table[0].row, 2) << "the line end still moves the cursor";
  window_xy(0, 3, 0);
  window_puts(0, "d", 7);
  EXPECT_EQ(attr_at(4, 1), 7) << "what follows the name is not recoloured";
}

TEST_F(windows, printer_status_messages) {
  make_window(9, "", 19, 25, 23, 55, 1);
  window_open(9);
  struct {
    uint8_t status;
    int result;
    const char* message;
  } const cases[] = {
      {0x90, 0, nullptr},
      {0x80, -1, " PRINTER NOT SELECTED"},
      {0x00, -1, "     PRINTER BUSY"},
      {0x10, -1, "     PRINTER BUSY"},
  };
  // Of these cases, a status without bit 0x80 reads as busy, and 0x80 without 0x10 as not
  // selected. With both bits set the call returns 0 and leaves the window's text alone.
  for (const auto& c : cases) {
    window_clear(9);
    window_xy(9, 0, 0);
    window_puts(9, "before", 7);
    EXPECT_EQ(printer_status_message(c.status), c.result);
    if (c.message == nullptr) {
      EXPECT_EQ(text_at(20, 26, 6), "before");
      continue;
    }
    const std::string message = c.message;
    EXPECT_EQ(text_at(21, 28, static_cast<int>(message.size())), message);
    EXPECT_EQ(attr_at(21, 28), 4);
    EXPECT_EQ(text_at(22, 28, 23), "<Space Bar to Continue>");
  }
}
