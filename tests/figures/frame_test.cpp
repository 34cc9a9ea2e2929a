// The frame encoder: what a terminal receives for the graphics screen, read
// back as it would show it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/font8x8.h"
#include "platform/graphics_view.h"
#include "sixel.h"
#include "terminal_session.h"
#include "test_picture.h"

namespace {

// A picture with one area of each colour and a few characters over it:
// "A" over the cyan area, "7" over the magenta one.
struct test_screen {
  picture_memory vram{};
  text_grid grid{};

  test_screen() {
    fill_rect(vram, 0, 0, 160, 100, 1);
    fill_rect(vram, 160, 0, 320, 100, 2);
    fill_rect(vram, 0, 100, 320, 101, 3);    // one white pixel row
    fill_rect(vram, 300, 150, 301, 200, 3);  // one white pixel column
    grid[2][3] = 'A';
    grid[5][30] = '7';
  }

  // The colour the PC shows at (x, y): a written cell is cleared and shows
  // its glyph in colour 3.
  int expected(int x, int y) const {
    uint8_t c = grid[y / 8][x / 8];
    if (c != 0) {
      return (font8x8_glyph(c)[y % 8] & (0x80 >> (x % 8))) != 0 ? 3 : 0;
    }
    int offset = (y % 2 == 0 ? 0 : 0x2000) + 80 * (y / 2) + x / 4;
    return (vram[offset] >> (2 * (3 - x % 4))) & 3;
  }
};

sixel_image only_sixel_picture(const std::string& frame) {
  sixel_scanner scanner;
  scanner.scan(frame);
  EXPECT_EQ(scanner.pictures().size(), 1u);
  if (scanner.pictures().empty()) return {};
  std::optional<sixel_image> image = decode_sixel(scanner.pictures()[0]);
  EXPECT_TRUE(image.has_value());
  return image.value_or(sixel_image{});
}

TEST(sixel_frame, shows_every_pixel_and_glyph_at_the_pc_shape) {
  test_screen screen;
  graphics_probe_result how;
  how.path = graphics_path::sixel;
  how.cell_width_px = 9;
  how.cell_height_px = 18;
  std::string frame =
      graphics_view_frame(screen.vram.data(), screen.grid, how, 100, 40);
  ASSERT_TRUE(frame.starts_with("\x1b[1;1H")) << "placed at the top left";
  sixel_image image = only_sixel_picture(frame);
  ASSERT_GT(image.width, 0);
  // 99 x 39 cells of 9 x 18 pixels at most (the last row stays free), and
  // the 4:3 shape to within one cell.
  EXPECT_LE(image.width, 100 * 9);
  EXPECT_LE(image.height, 39 * 18);
  EXPECT_NEAR(image.width * 3.0 / 4.0, image.height, 18.0);
  EXPECT_GE(image.width, 99 * 9) << "as large as the terminal allows";

  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The middle of the area pixel (x, y) scales to.
      int ix = (2 * x + 1) * image.width / 640;
      int iy = (2 * y + 1) * image.height / 400;
      rgb want = shown_colours[screen.expected(x, y)];
      if (!near_colour(image.at(ix, iy), want) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows "
                      << int(image.at(ix, iy).red) << ","
                      << int(image.at(ix, iy).green) << ","
                      << int(image.at(ix, iy).blue);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(sixel_frame, small_terminal_still_gets_the_whole_picture) {
  test_screen screen;
  graphics_probe_result how;
  how.path = graphics_path::sixel;  // cell size unknown
  std::string frame =
      graphics_view_frame(screen.vram.data(), screen.grid, how, 20, 6);
  sixel_image image = only_sixel_picture(frame);
  EXPECT_GT(image.width, 0);
  EXPECT_LE(image.width, 20 * 10);
  EXPECT_LE(image.height, 5 * 20);
}

TEST(pixel_frames, kitty_deletes_its_last_picture_and_iterm_sends_one) {
  test_screen screen;
  graphics_probe_result how;
  how.path = graphics_path::kitty;
  std::string kitty =
      graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25);
  EXPECT_TRUE(kitty.starts_with(graphics_view_leave(how)));
  EXPECT_FALSE(graphics_view_leave(how).empty());
  EXPECT_NE(kitty.find("\x1b_Ga=T"), std::string::npos);

  how.path = graphics_path::iterm;
  std::string iterm =
      graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25);
  EXPECT_NE(iterm.find("\x1b]1337;File="), std::string::npos);
  EXPECT_TRUE(graphics_view_leave(how).empty());

  how.path = graphics_path::none;
  EXPECT_TRUE(graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25)
                  .empty());
}

// The colour a terminal cell shows most of: the background of a blank, the
// foreground of a full block.
uint8_t shown_colour(const screen_cell& cell) {
  return cell.character == 219 ? cell.attribute & 0x0F : cell.attribute >> 4;
}

TEST(symbols_frame, shows_the_art_in_colour_and_the_grid_as_text) {
  test_screen screen;
  const char* question = " QUESTION #12";
  std::memcpy(&screen.grid[1][1], question, std::strlen(question));
  const char* line = "What is x?";
  std::memcpy(&screen.grid[18][1], line, std::strlen(line));
  screen.grid[20][0] = 248;  // the degree sign
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  std::string frame =
      graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25);

  // A terminal shows it; the shell stays until the test has read it.
  terminal_session shown(
      "/bin/sh", {"sh", "-c", "printf %s \"$1\"; exec sleep 30", "sh", frame});
  ASSERT_TRUE(shown.wait_for_text("QUESTION", milliseconds(3000)))
      << shown.dump();
  std::optional<screen_position> at = shown.find("QUESTION");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->row, 1);
  EXPECT_EQ(shown.cell(at->row, at->col).attribute & 0x0F, 0x0F)
      << "labels in bright white";
  std::optional<screen_position> number = shown.find("#12");
  ASSERT_TRUE(number.has_value());
  EXPECT_EQ(number->row, 1);
  EXPECT_GT(number->col, at->col + 8);

  std::optional<screen_position> what = shown.find("What");
  ASSERT_TRUE(what.has_value());
  EXPECT_EQ(what->row, 18);
  EXPECT_TRUE(shown.find("x?").has_value());
  EXPECT_EQ(shown.cell(20, 0).character, 248);

  // The art keeps the 4:3 shape in cells twice as tall as wide: the whole
  // height of 25 rows, and 66 columns.
  EXPECT_EQ(shown_colour(shown.cell(8, 10)), 0x0B) << shown.dump();
  EXPECT_EQ(shown_colour(shown.cell(8, 50)), 0x0D) << shown.dump();
  EXPECT_EQ(shown_colour(shown.cell(20, 30)), 0x00);
  for (int row = 0; row < 25; ++row) {
    for (int col = 67; col < 80; ++col) {
      EXPECT_EQ(shown.cell(row, col).code_point, 0u)
          << "nothing right of the art at " << row << "," << col;
    }
  }
}

// A line one pixel thin still shows in character art, and a sentence keeps
// single blanks between its words while labels set apart in a row keep
// their places.
TEST(symbols_frame, keeps_thin_lines_and_sentences) {
  picture_memory vram{};
  fill_rect(vram, 0, 130, 320, 131, 3);  // one pixel row, across
  text_grid grid{};
  const char* sentence = "What is the measure of the angle?";
  std::memcpy(&grid[20][1], sentence, std::strlen(sentence));
  const char* row_of_labels = "a      b      c";
  std::memcpy(&grid[10][5], row_of_labels, std::strlen(row_of_labels));
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  std::string frame = graphics_view_frame(vram.data(), grid, how, 80, 25);
  terminal_session shown(
      "/bin/sh", {"sh", "-c", "printf %s \"$1\"; exec sleep 30", "sh", frame});
  ASSERT_TRUE(shown.wait_for_text(sentence, milliseconds(3000)))
      << shown.dump();
  // The line lands on one terminal row or two, across the whole art.
  int drawn = 0;
  for (int col = 0; col < 66; ++col) {
    bool any = false;
    for (int row = 15; row <= 17; ++row)
      any |= shown.cell(row, col).code_point != 0;
    drawn += any;
  }
  EXPECT_GE(drawn, 60) << shown.dump();
  // Each label starts over its own grid column: the art is 66 cells wide.
  std::optional<screen_position> a = shown.find("a");
  std::optional<screen_position> c = shown.find("c");
  ASSERT_TRUE(a.has_value() && c.has_value());
  EXPECT_EQ(a->col, 5 * 66 / 40);
  EXPECT_EQ(c->col, 19 * 66 / 40);
}

}  // namespace
