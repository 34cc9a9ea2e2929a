// The frame encoder: what a terminal receives for the graphics screen, read
// back as it would show it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "font8x8.h"
#include "graphics_view.h"
#include "program_test.h"
#include "sixel.h"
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
  const size_t picture_at = frame.find("\x1bP");
  ASSERT_NE(picture_at, std::string::npos);
  EXPECT_TRUE(frame.substr(0, picture_at).ends_with("\x1b[1;1H"))
      << "placed at the top left";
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

// xterm draws no sixel picture beyond its graphics size, 1000 x 1000 by
// default: the picture keeps within the limit the terminal told, at 4:3,
// in the middle of the black screen.
TEST(sixel_frame, keeps_within_the_terminal_graphics_size_and_centred) {
  const struct {
    int cols, rows, cell_w, cell_h, limit_w, limit_h;
    int want_width, want_height, want_row, want_col;
  } cases[] = {
      // xterm at 120 x 40 with 20-pixel cells: 1040 x 780 would be black.
      {120, 40, 10, 20, 1000, 800, 1000, 756, 1, 11},
      // No answer: the safe size.
      {120, 40, 10, 20, 0, 0, 1000, 756, 1, 11},
      // A 20-point font at 80 x 25.
      {80, 25, 14, 40, 1000, 1000, 994, 756, 3, 5},
      // A terminal that draws large pictures is not held back. (A sixel
      // picture is whole bands of six pixel rows: 760 comes as 756.)
      {120, 40, 10, 20, 4096, 4096, 1040, 780, 1, 9},
      // Within the limit already: as large as the terminal allows.
      {80, 25, 10, 20, 1000, 800, 640, 480, 1, 9},
  };
  test_screen screen;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " limit "
                                    << c.limit_w << "x" << c.limit_h);
    graphics_probe_result how;
    how.path = graphics_path::sixel;
    how.cell_width_px = c.cell_w;
    how.cell_height_px = c.cell_h;
    how.graphics_width_px = c.limit_w;
    how.graphics_height_px = c.limit_h;
    const std::string frame = graphics_view_frame(
        screen.vram.data(), screen.grid, how, c.cols, c.rows);
    const size_t picture_at = frame.find("\x1bP");
    ASSERT_NE(picture_at, std::string::npos);
    EXPECT_TRUE(frame.substr(0, picture_at)
                    .ends_with("\x1b[" + std::to_string(c.want_row) + ";" +
                               std::to_string(c.want_col) + "H"))
        << testing::PrintToString(
               frame.substr(0, picture_at)
                   .substr(frame.substr(0, picture_at).rfind('\x1b')));
    const sixel_image image = only_sixel_picture(frame);
    EXPECT_EQ(image.width, c.want_width);
    EXPECT_EQ(image.height, c.want_height);
  }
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

// A frame as a terminal of cols x rows cells shows it: a shell writes it
// out and stays until the test has read the screen.
class frame_screen : public program_test {
 protected:
  frame_screen() : program_test("sh", "") {
    course_tables = false;
    wait_limit = milliseconds(5000);
  }

  void show(const std::string& frame, int cols = 80, int rows = 25) {
    folder.write_file("frame", frame);
    session_options options;
    options.cols = cols;
    options.rows = rows;
    start_executable("/bin/sh", {"sh", "-c", "cat frame; exec sleep 30"},
                     options);
    const size_t size = frame.size();
    expect_that([&] { return run->bytes_received() >= size; },
                "the whole frame");
  }
};
// The suites whose frames a terminal shows.
using symbols_frame = frame_screen;
using half_blocks_frame = frame_screen;
using cells_frame = frame_screen;
using art_marks = frame_screen;

// The colour a terminal cell shows most of: the background of a blank, the
// foreground of a full block.
uint8_t shown_colour(const screen_cell& cell) {
  return cell.character == 219 ? cell.attribute & 0x0F : cell.attribute >> 4;
}

bool blank(const screen_cell& cell) {
  return cell.code_point == 0 || cell.code_point == ' ';
}

// Whether any part of the cell shows a colour other than black.
bool lit(const screen_cell& cell) {
  return (cell.attribute >> 4) != 0 ||
         (!blank(cell) && (cell.attribute & 0x0F) != 0);
}

// Black, bright cyan, bright magenta and white as PC colour numbers.
bool one_of_the_four(int colour) {
  return colour == 0x0 || colour == 0xB || colour == 0xD || colour == 0xF;
}

TEST_F(symbols_frame, shows_the_art_in_colour_and_the_grid_as_text) {
  test_screen screen;
  const char* question = " QUESTION #12";
  std::memcpy(&screen.grid[1][1], question, std::strlen(question));
  const char* line = "What is x?";
  std::memcpy(&screen.grid[18][1], line, std::strlen(line));
  screen.grid[20][0] = 248;  // the degree sign
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  show(graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25));
  std::optional<screen_position> at = run->find("QUESTION");
  ASSERT_TRUE(at.has_value()) << run->dump();
  EXPECT_EQ(at->row, 1);
  EXPECT_EQ(run->cell(at->row, at->col).attribute & 0x0F, 0x0F)
      << "labels in bright white";
  std::optional<screen_position> number = run->find("#12");
  ASSERT_TRUE(number.has_value());
  EXPECT_EQ(number->row, 1);
  EXPECT_GT(number->col, at->col + 8);

  std::optional<screen_position> what = run->find("What");
  ASSERT_TRUE(what.has_value());
  EXPECT_EQ(what->row, 18);
  EXPECT_TRUE(run->find("x?").has_value());
  EXPECT_EQ(run->cell(20, 0).character, 248);

  // The art keeps the 4:3 shape in cells twice as tall as wide: the whole
  // height of 25 rows, and 66 columns; right of it the screen is black.
  EXPECT_EQ(shown_colour(run->cell(8, 10)), 0x0B) << run->dump();
  EXPECT_EQ(shown_colour(run->cell(8, 50)), 0x0D) << run->dump();
  EXPECT_EQ(shown_colour(run->cell(20, 30)), 0x00);
  for (int row = 0; row < 25; ++row) {
    for (int col = 66; col < 80; ++col) {
      const screen_cell cell = run->cell(row, col);
      EXPECT_TRUE(blank(cell) && !lit(cell))
          << "nothing right of the art at " << row << "," << col;
    }
  }
}

struct black_case {
  const char* label;
  graphics_path path;
  int cols, rows;
};

class black_frame : public frame_screen,
                    public testing::WithParamInterface<black_case> {};

// The PC's graphics screen is black from edge to edge: no cell of the
// terminal keeps its own background, which may be white.
TEST_P(black_frame, leaves_no_cell_in_the_terminal_background) {
  const black_case& c = GetParam();
  test_screen screen;
  graphics_probe_result how;
  how.path = c.path;
  show(
      graphics_view_frame(screen.vram.data(), screen.grid, how, c.cols, c.rows),
      c.cols, c.rows);
  int shown_default = 0;
  for (int row = 0; row < c.rows; ++row) {
    for (int col = 0; col < c.cols; ++col) {
      if (run->cell(row, col).default_background && ++shown_default <= 5) {
        ADD_FAILURE() << "terminal background at " << row << "," << col;
      }
    }
  }
  EXPECT_EQ(shown_default, 0) << run->dump();
}

INSTANTIATE_TEST_SUITE_P(
    terminals, black_frame,
    testing::Values(black_case{"sixel_80x25", graphics_path::sixel, 80, 25},
                    black_case{"sixel_120x40", graphics_path::sixel, 120, 40},
                    black_case{"symbols_80x25", graphics_path::symbols, 80, 25},
                    black_case{"symbols_100x30", graphics_path::symbols, 100,
                               30}),
    [](const auto& info) { return std::string(info.param.label); });

// Lines one pixel thin in each colour, across, down and aslant.
picture_memory thin_lines() {
  picture_memory vram{};
  fill_rect(vram, 0, 130, 320, 131, 3);
  fill_rect(vram, 200, 20, 201, 180, 1);
  for (int x = 20; x < 150; ++x)
    set_pixel(vram, x, 20 + (x - 20) * 160 / 130, 2);
  for (int x = 230; x < 310; ++x) set_pixel(vram, x, 60 - (x - 230) / 4, 3);
  return vram;
}

// The thin lines on an 80 x 25 terminal along `path`, with no texts.
std::string thin_lines_frame(graphics_path path) {
  const picture_memory vram = thin_lines();
  graphics_probe_result how;
  how.path = path;
  return graphics_view_frame(vram.data(), text_grid{}, how, 80, 25);
}

// Character art shows only the four colours, and a thin line in one colour
// on black is that colour over a black cell: never black blocks over a
// coloured one, which leave a ladder of stray edges in many fonts.
// Both kinds of character art: with quarter blocks, and with the half blocks
// alone of a console font in the PC's character set.
class art_frame : public frame_screen,
                  public testing::WithParamInterface<graphics_path> {};

TEST_P(art_frame, thin_lines_in_the_four_colours_over_black) {
  show(thin_lines_frame(GetParam()));
  int lit_cells = 0;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 66; ++col) {
      const screen_cell cell = run->cell(row, col);
      lit_cells += lit(cell);
      EXPECT_TRUE(one_of_the_four(cell.attribute >> 4) &&
                  (blank(cell) || one_of_the_four(cell.attribute & 0x0F)))
          << "colour " << int(cell.attribute) << " at " << row << "," << col;
      const bool black_over_colour = (cell.attribute >> 4) != 0 &&
                                     !blank(cell) &&
                                     (cell.attribute & 0x0F) == 0;
      EXPECT_FALSE(black_over_colour)
          << "black over colour at " << row << "," << col << "\n"
          << run->dump();
    }
  }
  EXPECT_GT(lit_cells, 100);
}

// Every terminal row or column a line crosses shows it, and the cells of a
// slanting line touch from one row to the next.
TEST_P(art_frame, thin_lines_stay_whole) {
  show(thin_lines_frame(GetParam()));
  // Pixel row 130 is terminal row 16, pixel column 200 terminal column 41.
  for (int col = 0; col < 66; ++col) {
    EXPECT_TRUE(lit(run->cell(16, col))) << "across, column " << col;
  }
  for (int row = 3; row < 22; ++row) {
    EXPECT_TRUE(lit(run->cell(row, 41))) << "down, row " << row;
  }
  // The slanting line runs from column 4 on row 2 to column 30 on row 22.
  int last_left = -1, last_right = -1;
  for (int row = 3; row < 22; ++row) {
    int left = -1, right = -1;
    for (int col = 0; col < 36; ++col) {
      if (!lit(run->cell(row, col))) continue;
      if (left < 0) left = col;
      right = col;
    }
    ASSERT_GE(left, 0) << "aslant, row " << row << "\n" << run->dump();
    if (last_left >= 0) {
      EXPECT_TRUE(left <= last_right + 1 && right >= last_left - 1)
          << "aslant, a gap before row " << row << "\n"
          << run->dump();
    }
    last_left = left;
    last_right = right;
  }
}

INSTANTIATE_TEST_SUITE_P(symbol_sets, art_frame,
                         testing::Values(graphics_path::symbols,
                                         graphics_path::half_blocks,
                                         graphics_path::cells),
                         [](const auto& info) {
                           switch (info.param) {
                             case graphics_path::symbols:
                               return std::string("quarter_blocks");
                             case graphics_path::half_blocks:
                               return std::string("half_blocks");
                             default:
                               return std::string("cells");
                           }
                         });

// A Linux console font with the PC's characters has the half blocks but none
// of the quarter blocks, which it would show as unknown glyphs.
TEST_F(half_blocks_frame, draws_only_with_characters_of_the_pc) {
  show(thin_lines_frame(graphics_path::half_blocks));
  int blocks = 0;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const screen_cell cell = run->cell(row, col);
      if (blank(cell)) continue;
      EXPECT_NE(cell.character, 0) << "U+" << std::hex << int(cell.code_point)
                                   << std::dec << " at " << row << "," << col;
      ++blocks;
    }
  }
  EXPECT_GT(blocks, 50) << run->dump();
}

// A console font without the half blocks gets the picture in blanks of the
// four colours alone, which every font shows.
TEST_F(cells_frame, draws_with_coloured_blanks_alone) {
  show(thin_lines_frame(graphics_path::cells));
  int coloured = 0;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const screen_cell cell = run->cell(row, col);
      EXPECT_TRUE(blank(cell)) << "U+" << std::hex << int(cell.code_point)
                               << std::dec << " at " << row << "," << col;
      coloured += (cell.attribute >> 4) != 0;
    }
  }
  EXPECT_GT(coloured, 50) << run->dump();
}

// A sentence keeps single blanks between its words while labels set apart
// in a row keep their places.
TEST_F(symbols_frame, keeps_sentences_and_labels_in_a_row) {
  picture_memory vram{};
  fill_rect(vram, 0, 130, 320, 131, 3);
  text_grid grid{};
  const char* sentence = "What is the measure of the angle?";
  std::memcpy(&grid[20][1], sentence, std::strlen(sentence));
  const char* row_of_labels = "a      b      c";
  std::memcpy(&grid[10][5], row_of_labels, std::strlen(row_of_labels));
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  show(graphics_view_frame(vram.data(), grid, how, 80, 25));
  ASSERT_TRUE(run->find(sentence).has_value()) << run->dump();
  // Each label stands on the cell under the middle of its own grid column:
  // the art is 66 cells wide.
  std::optional<screen_position> a = run->find("a");
  std::optional<screen_position> c = run->find("c");
  ASSERT_TRUE(a.has_value() && c.has_value());
  EXPECT_EQ(a->col, 11 * 66 / 80);
  EXPECT_EQ(c->col, 39 * 66 / 80);
}

}  // namespace

namespace {

// ---- the marks of a picture in character art ----

// Cell (row, col) of the 66 x 25 art of an 80 x 25 terminal that shows
// picture pixel (x, y).
screen_position art_cell_of(int x, int y) {
  return {y * 25 / 200, x * 66 / 320};
}

struct mark_case {
  const char* name;
  void (*draw)(picture_memory&);
  const char* marks;
  int x, y;        // the pixel whose cell must show the mark
  char32_t glyph;  // ... as this character
  int fg;          // in this colour (the PC's bright attribute)
};

// Each mark on a small picture: the cell that must show it, and that it
// does not show without its mark (the dots alone lose it).
const mark_case mark_cases[] = {
    {"closed_dot",
     [](picture_memory& v) {
       fill_rect(v, 20, 80, 300, 81, 3);
       fill_rect(v, 96, 76, 105, 85, 2);
     },
     "dot 100 80 closed 2\n", 100, 80, U'●', 13},
    {"open_dot",
     [](picture_memory& v) {
       fill_rect(v, 20, 80, 300, 81, 3);
       fill_rect(v, 96, 76, 105, 85, 2);
       fill_rect(v, 98, 78, 103, 83, 0);
     },
     "dot 100 80 open 2\n", 100, 80, U'○', 13},
    {"arrowhead_left",
     [](picture_memory& v) {
       fill_rect(v, 30, 80, 300, 81, 2);
       for (int i = 0; i < 8; ++i)
         fill_rect(v, 26 + i, 80 - i, 27 + i, 81 + i, 2);
     },
     "arrow 26 80 left 2\n", 26, 80, U'◄', 13},
    {"tick_on_a_ray",
     [](picture_memory& v) {
       fill_rect(v, 20, 80, 300, 81, 3);
       fill_rect(v, 34, 78, 120, 83, 2);
       fill_rect(v, 76, 76, 77, 85, 3);
     },
     "tick 76 80 vertical cross 3\n", 76, 80, U'┼', 15},
    {"right_angle_mark",
     [](picture_memory& v) {
       fill_rect(v, 88, 128, 209, 129, 3);
       fill_rect(v, 88, 53, 89, 129, 3);
       fill_rect(v, 88, 116, 99, 117, 3);
       fill_rect(v, 98, 116, 99, 129, 3);
     },
     "corner 98 116 left down 3\n", 98, 116, U'┐', 15},
    {"chord_beside_a_circle",
     [](picture_memory& v) {
       fill_rect(v, 100, 24, 220, 26, 3);  // the circle's top, two pixels over
       fill_rect(v, 132, 27, 189, 28, 3);
     },
     "line 132 27 188 27 3\n", 160, 27, U'─', 15},
};

class art_mark : public frame_screen,
                 public testing::WithParamInterface<mark_case> {};

TEST_P(art_mark, shows_in_the_cells_that_carry_it) {
  const mark_case& c = GetParam();
  picture_memory vram{};
  c.draw(vram);
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  const screen_position at = art_cell_of(c.x, c.y);
  show(graphics_view_frame(vram.data(), text_grid{}, how, 80, 25));
  EXPECT_NE(run->cell(at.row, at.col).code_point, c.glyph)
      << "shown without the mark\n"
      << run->dump();
  show(graphics_view_frame(vram.data(), text_grid{}, how, 80, 25, c.marks));
  const screen_cell cell = run->cell(at.row, at.col);
  EXPECT_EQ(cell.code_point, c.glyph) << run->dump();
  EXPECT_EQ(cell.attribute & 0x0F, c.fg) << int(cell.attribute);
}

INSTANTIATE_TEST_SUITE_P(marks, art_mark, testing::ValuesIn(mark_cases),
                         [](const auto& info) { return info.param.name; });

// A tick keeps the colour of the thick ray it stands in.
TEST_F(art_marks, tick_keeps_the_ground_of_its_ray) {
  picture_memory vram{};
  fill_rect(vram, 34, 64, 120, 104, 2);
  fill_rect(vram, 76, 76, 77, 85, 3);
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  show(graphics_view_frame(vram.data(), text_grid{}, how, 80, 25,
                           "tick 76 80 vertical cross 3\n"));
  const screen_position at = art_cell_of(76, 80);
  EXPECT_EQ(run->cell(at.row, at.col).code_point, U'┼') << run->dump();
  EXPECT_EQ(run->cell(at.row, at.col).attribute, 0xDF)
      << int(run->cell(at.row, at.col).attribute);
}

// A dashed line has gaps in character art as in the picture; a curve keeps
// its cells where it crosses an axis drawn thicker than itself.
TEST_F(art_marks, dashes_keep_gaps_and_curves_win_over_axes) {
  picture_memory vram{};
  for (int x = 40; x < 280; x += 3) set_pixel(vram, x, 100, 3);  // 1 on, 2 off
  fill_rect(vram, 158, 40, 163, 160, 1);                         // the axis
  for (int y = 60; y < 140; ++y) set_pixel(vram, 160 + (y - 100) / 4, y, 3);
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  const std::string marks =
      "dash 40 100 140 100 3\ncurve 3 150 60 160 100 169 139\n";
  // The cells of the dashes' row that show anything, and the cell where the
  // curve crosses the axis: first without the marks, then with them.
  const auto lit_on_the_dashes = [&] {
    int lit_cells = 0;
    for (int col = art_cell_of(40, 0).col; col <= art_cell_of(140, 0).col;
         ++col) {
      lit_cells += !blank(run->cell(12, col));
    }
    return lit_cells;
  };
  const screen_position crossing = art_cell_of(160, 100);
  show(graphics_view_frame(vram.data(), text_grid{}, how, 80, 25));
  const int lit_plain = lit_on_the_dashes();
  const screen_cell before = run->cell(crossing.row, crossing.col);
  show(graphics_view_frame(vram.data(), text_grid{}, how, 80, 25, marks));
  const int lit_marked = lit_on_the_dashes();
  EXPECT_GT(lit_marked, 0);
  EXPECT_LT(lit_marked, lit_plain) << run->dump();
  // Where the curve crosses the cyan axis, its white shows.
  const screen_cell cell = run->cell(crossing.row, crossing.col);
  const int fg = cell.attribute & 0x0F, bg = cell.attribute >> 4;
  EXPECT_TRUE((!blank(cell) && fg == 15) || bg == 15 || bg == 7)
      << int(cell.attribute) << "\n"
      << run->dump();
  EXPECT_NE(before.attribute, cell.attribute) << "the axis alone showed";
}

// A label written in two pieces on two rows (a root's bar over its
// number) keeps its pieces together.
TEST_F(art_marks, two_row_label_stays_together) {
  picture_memory vram{};
  text_grid grid{};
  grid[7][20] = '_';
  grid.starts[7][20] = true;
  std::memcpy(&grid[8][18], "\\/2x", 4);
  grid.starts[8][18] = true;
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  show(graphics_view_frame(vram.data(), grid, how, 80, 25));
  const std::optional<screen_position> root = run->find("\\/2x");
  const std::optional<screen_position> bar = run->find("_");
  ASSERT_TRUE(root && bar) << run->dump();
  EXPECT_EQ(bar->row + 1, root->row);
  EXPECT_EQ(bar->col, root->col + 2) << "over the 2\n" << run->dump();
}

// At 120 x 40 the lines of a question stand on rows next to each other.
TEST_F(art_marks, question_lines_evenly_spaced_in_a_large_terminal) {
  picture_memory vram{};
  text_grid grid{};
  const char* lines[] = {
      "The graph above is the solution set",
      "of an inequality: all real numbers", "from -2 to 4, both ends included.",
      "Which of the following inequalities", "has this solution set?"};
  for (int i = 0; i < 5; ++i) {
    std::memcpy(&grid[17 + i][0], lines[i], std::strlen(lines[i]));
    grid.starts[17 + i][0] = true;
  }
  graphics_probe_result how;
  how.path = graphics_path::symbols;
  show(graphics_view_frame(vram.data(), grid, how, 120, 40), 120, 40);
  std::optional<screen_position> first = run->find(lines[0]);
  ASSERT_TRUE(first) << run->dump();
  for (int i = 1; i < 5; ++i) {
    const std::optional<screen_position> at = run->find(lines[i]);
    ASSERT_TRUE(at) << lines[i] << "\n" << run->dump();
    EXPECT_EQ(at->row, first->row + i) << lines[i];
  }
}

// A figure shown again is the frame kept from its first showing, byte for
// byte; a change of its texts, the terminal's size or the way of showing it
// gives the frame made afresh for that.
TEST(kept_frames, a_repeat_is_the_same_frame_and_a_change_is_made_afresh) {
  test_screen screen;
  graphics_probe_result how;
  how.path = graphics_path::sixel;
  how.cell_width_px = 9;
  how.cell_height_px = 18;
  const auto kept = [&](int cols, int rows) -> const std::string& {
    return graphics_view_frame_kept(screen.vram.data(), screen.grid, how, cols,
                                    rows);
  };
  const std::string first = kept(80, 25);
  EXPECT_EQ(first,
            graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25));
  EXPECT_EQ(&kept(80, 25), &kept(80, 25));  // not made again
  EXPECT_EQ(kept(100, 40),
            graphics_view_frame(screen.vram.data(), screen.grid, how, 100, 40));
  screen.grid[3][4] = 'Q';
  EXPECT_EQ(kept(80, 25),
            graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25));
  EXPECT_NE(kept(80, 25), first);
  how.path = graphics_path::symbols;
  EXPECT_EQ(kept(80, 25),
            graphics_view_frame(screen.vram.data(), screen.grid, how, 80, 25));
}

}  // namespace
