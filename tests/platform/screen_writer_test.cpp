/*
 * Checks the byte strings a screen_writer produces for a text page of character and attribute
 * pairs. Each test edits the fixture's cells or cursor and calls update, which compares them with
 * what the same writer sent before, so the first call serves as a baseline and the second shows
 * just the difference. The expected strings are literal escape sequences, so the results depend on
 * the terminal descriptions installed on the machine. The last test covers the writer's
 * reading-order mode, where its cases build on one another.
 */
#include "screen_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Loads a description with /dev/null as the output descriptor, so no real terminal is needed. A
// missing description is recorded as a failure, and default capabilities are returned so that the
// caller still has a value to work with.
term_caps caps_for(const char* name) {
  int fd = open("/dev/null", O_WRONLY);
  auto caps = load_term_caps(name, fd);
  close(fd);
  if (!caps) ADD_FAILURE() << "no terminal description for " << name;
  return caps.value_or(term_caps{});
}

class screen_writer_test : public testing::Test {
 protected:
  screen_writer_test() { blank(); }
  // Space in attribute 7 is the neutral screen. Tests that loop over terminals call this again,
  // because the cells outlive each loop's writer and would carry the previous case's characters.
  void blank() {
    for (int i = 0; i < text_bytes; i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 7;
    }
  }
  // A row is 80 cells of two bytes, hence 160: cell(24, 79) starts at 24 * 160 + 158 = 3998.
  // Nothing checks the range, so rows must be 0 to 24 and columns 0 to 79.
  uint8_t* cell(int row, int col) { return cells.data() + row * 160 + col * 2; }
  void put(int row, int col, uint8_t c, uint8_t attr) {
    cell(row, col)[0] = c;
    cell(row, col)[1] = attr;
  }

  std::array<uint8_t, text_bytes> cells{};
  cursor_view cursor;
};

TEST_F(screen_writer_test, first_update_clears_and_draws_every_cell) {
  screen_writer writer(caps_for("xterm-256color"));
  // Character 218 of the PC's set is the corner that must come out as UTF-8 below. The other cell
  // is the bottom right one, so the drawing has to reach the end of the page.
  put(0, 0, 218, 7);
  put(24, 79, 'Z', 0x1E);
  std::string out = writer.update(cells.data(), cursor, 25);
  EXPECT_NE(out.find("\x1b[H\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("┌"), std::string::npos);
  EXPECT_NE(out.find("Z"), std::string::npos);
  // 25 rows of 80 cells with at least one byte each make 2000, the least a complete drawing can
  // take.
  EXPECT_GE(out.size(), 2000u);
  // Yellow (14) on blue (1): bright yellow and blue in ANSI numbering.
  EXPECT_NE(out.find("\x1b[93m"), std::string::npos);
  EXPECT_NE(out.find("\x1b[44m"), std::string::npos);
}

TEST_F(screen_writer_test, no_change_sends_nothing) {
  screen_writer writer(caps_for("xterm-256color"));
  writer.update(cells.data(), cursor, 25);
  EXPECT_EQ(writer.update(cells.data(), cursor, 25), "");
}

// Erasing one cell and drawing another must cost a few bytes on each terminal: no clearing, no
// rows sent again.
TEST_F(screen_writer_test, moving_a_mark_is_short) {
  for (const char* name : {"xterm-256color", "xterm", "linux", "vt100"}) {
    screen_writer writer(caps_for(name));
    blank();
    put(10, 10, '*', 0x0E);
    cursor = {10, 11, true, false};
    writer.update(cells.data(), cursor, 25);
    put(10, 10, ' ', 7);
    put(12, 40, '*', 0x0E);
    cursor = {12, 41, true, false};
    std::string out = writer.update(cells.data(), cursor, 25);
    EXPECT_LE(out.size(), 64u) << name << ": " << testing::PrintToString(out);
    // Cells count from 0 and terminal addresses from 1, so row 12, column 40 is addressed as
    // 13;41.
    EXPECT_NE(out.find("\x1b[13;41H"), std::string::npos) << name;
    EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << name;
  }
}

TEST_F(screen_writer_test, attributes_change_only_where_they_differ) {
  screen_writer writer(caps_for("xterm-256color"));
  writer.update(cells.data(), cursor, 25);
  // The letters keep attribute 7, which the blanks already had. They must therefore arrive as one
  // unbroken run, with no attribute sequence between them and no reset.
  for (int col = 0; col < 5; ++col) put(3, col, 'a' + col, 7);
  std::string out = writer.update(cells.data(), cursor, 25);
  EXPECT_NE(out.find("abcde"), std::string::npos)
      << testing::PrintToString(out);
  EXPECT_EQ(out.find("\x1b[m"), std::string::npos)
      << testing::PrintToString(out);
}

TEST_F(screen_writer_test, redraw_after_resize_sends_everything_again) {
  screen_writer writer(caps_for("xterm-256color"));
  put(5, 5, 'Q', 7);
  writer.update(cells.data(), cursor, 25);
  // The cells are the same in both updates, so without this call the second one would have nothing
  // to send.
  writer.redraw_all();
  std::string out = writer.update(cells.data(), cursor, 30);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("Q"), std::string::npos);
  EXPECT_GE(out.size(), 2000u);
}

struct colour_case {
  const char* terminal;
  uint8_t attribute;
  std::vector<std::string> sequences;
};

TEST_F(screen_writer_test, pc_colours_map_to_the_terminal_colours) {
  // The PC and ANSI swap the red and blue bits: PC colour 1 becomes 34 and 4 becomes 31. Bright
  // colours depend on the terminal: 0x0C is 91 on xterm-256color, but 31 with bold on xterm. For
  // 0x9F, xterm-256color gets the bright background 104, while xterm gets the plain 44 and shows
  // just the foreground's brightness, as bold.
  const colour_case cases[] = {
      {"xterm-256color", 0x01, {"\x1b[34m"}},
      {"xterm-256color", 0x03, {"\x1b[36m"}},
      {"xterm-256color", 0x04, {"\x1b[31m"}},
      {"xterm-256color", 0x06, {"\x1b[33m"}},
      {"xterm-256color", 0x0C, {"\x1b[91m"}},
      {"xterm-256color", 0x70, {"\x1b[30m", "\x1b[47m"}},
      {"xterm-256color", 0x9F, {"\x1b[97m", "\x1b[104m"}},
      {"xterm", 0x0C, {"\x1b[31m", "\x1b[1m"}},
      {"xterm", 0x9F, {"\x1b[44m", "\x1b[1m"}},
      {"linux", 0x0E, {"\x1b[33m", "\x1b[1m"}},
  };
  for (const colour_case& c : cases) {
    screen_writer writer(caps_for(c.terminal));
    EXPECT_EQ(writer.video_mode(), 3) << c.terminal;
    blank();
    // Sends the blank screen first, so that the next output holds the one changed cell and its
    // colours.
    writer.update(cells.data(), cursor, 25);
    put(0, 0, 'x', c.attribute);
    std::string out = writer.update(cells.data(), cursor, 25);
    for (const std::string& sequence : c.sequences) {
      EXPECT_NE(out.find(sequence), std::string::npos)
          << c.terminal << " attribute " << int{c.attribute} << ": "
          << testing::PrintToString(out) << " lacks "
          << testing::PrintToString(sequence);
    }
  }
}

TEST_F(screen_writer_test, monochrome_terminal_shows_attributes_as_an_mda) {
  screen_writer writer(caps_for("vt100"));
  // Mode 7 is the PC's monochrome text mode, as mode 3 above is its colour one.
  EXPECT_EQ(writer.video_mode(), 7);
  writer.update(cells.data(), cursor, 25);
  // On a monochrome adapter 0x70 is reverse, 0x01 underlined, 0x0F bright and 0x00 invisible. The
  // searches below want each sequence directly before its letter, and the invisible letter must
  // not be sent at all.
  put(0, 0, 'r', 0x70);
  put(0, 2, 'u', 0x01);
  put(0, 4, 'b', 0x0F);
  put(0, 6, 'i', 0x00);
  std::string out = writer.update(cells.data(), cursor, 25);
  EXPECT_NE(out.find("\x1b[7mr"), std::string::npos)
      << testing::PrintToString(out);
  EXPECT_NE(out.find("\x1b[4mu"), std::string::npos)
      << testing::PrintToString(out);
  EXPECT_NE(out.find("\x1b[1mb"), std::string::npos)
      << testing::PrintToString(out);
  EXPECT_EQ(out.find('i'), std::string::npos) << testing::PrintToString(out);
}

TEST_F(screen_writer_test, cursor_visibility_is_sent_when_it_changes) {
  screen_writer writer(caps_for("xterm-256color"));
  writer.update(cells.data(), cursor, 25);
  cursor.visible = false;
  // An exact comparison: hiding the cursor may not bring a move or any other byte with it.
  EXPECT_EQ(writer.update(cells.data(), cursor, 25), "\x1b[?25l");
  EXPECT_EQ(writer.update(cells.data(), cursor, 25), "");
  cursor.visible = true;
  std::string out = writer.update(cells.data(), cursor, 25);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
}

}  // namespace

// The screen-reader mode's writer: whole rows top to bottom, the cursor
// where the text that changed ends, nothing moved when nothing changed.
TEST_F(screen_writer_test, reading_order_sends_rows_whole_and_ends_at_the_change) {
  screen_writer writer(caps_for("xterm-256color"), true);
  const auto text = [&](int row, int col, std::string_view s) {
    for (const char c : s) put(row, col++, static_cast<uint8_t>(c), 7);
  };
  cursor.keep = true;
  text(3, 2, "MARKED: SKIP");
  text(10, 2, "last line");
  writer.update(cells.data(), cursor, 25);
  // A new screen ends after its last character.
  EXPECT_EQ(writer.update(cells.data(), cursor, 25), "");

  // The cases run in order on one writer, each starting from the screen the previous one left.
  // "SKIP" begins at column 10 because "MARKED: " takes columns 2 to 9. In the last case the "p"
  // replaces column 2, so the change ends at column 3, which is 4 in the terminal's count.
  struct {
    const char* what;
    int row, col;
    const char* text;
    const char* sent;  // ends with the cursor where the change ends
  } const cases[] = {
      // "SKIP" to "F": the row again, the rest of what it held erased.
      {"a shorter mark", 3, 10, "F   ", "\x1b[4;1H  MARKED: F\x1b[K"},
      {"a longer one", 3, 10, "SKIP", "\x1b[4;1H  MARKED: SKIP"},
      {"two rows, top first", 1, 2, "QUESTION",
       "\x1b[2;1H  QUESTION\x1b[11;1H  last lines"},
      // The row is sent whole, the cursor put back after the one change.
      {"a change inside a row", 10, 2, "p",
       "\x1b[11;1H  past lines\x1b[11;4H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives this case a second change lower down in the same update, so that the order of the rows
    // shows in the output.
    if (c.row == 1) text(10, 2, "last lines");
    text(c.row, c.col, c.text);
    EXPECT_EQ(writer.update(cells.data(), cursor, 25), c.sent);
  }
  // The erase after a row that got shorter.
  // Nothing changed: the cursor stays where the change left it unless a
  // new place is asked for.
  cursor.keep = true;
  // With keep set, the requested row is ignored; once keep is cleared, the same row 5 is sent as
  // 6.
  cursor.row = 5;
  EXPECT_EQ(writer.update(cells.data(), cursor, 25), "");
  cursor.keep = false;
  EXPECT_EQ(writer.update(cells.data(), cursor, 25), "\x1b[6;1H");
  // A new screen ends after its last character, on a cleared terminal.
  writer.redraw_all();
  // After redraw_all the clearing is fetched by its own call, before the update that draws. The
  // update's string is then searched for the text alone.
  ASSERT_TRUE(writer.clears_apart());
  const std::string cleared = writer.clear_apart();
  EXPECT_NE(cleared.find("\x1b[1;1H\x1b[J"), std::string::npos)
      << testing::PrintToString(cleared);
  const std::string drawn = writer.update(cells.data(), cursor, 25);
  // No address after the last text: the cursor stays where it ends.
  const size_t last = drawn.find("  past lines");
  ASSERT_NE(last, std::string::npos) << testing::PrintToString(drawn);
  // Cursor addresses end in "H" and the row's own text has none, so an "H" found from here on
  // would be a move away from the end of the text.
  EXPECT_EQ(drawn.find('H', last), std::string::npos)
      << testing::PrintToString(drawn);
}
