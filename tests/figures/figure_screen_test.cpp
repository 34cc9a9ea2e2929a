// Figure screens and the logo end to end: a program in a pseudo-terminal,
// keys in, the terminal's screen and pictures back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "font8x8.h"
#include "program_test.h"
#include "sixel.h"
#include "test_picture.h"

namespace {

std::string record(unsigned offset, uint8_t value) {
  return {static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8),
          static_cast<char>(value)};
}

// The driver in the test's folder, which holds only the pictures the test
// writes there.
class figure_screen : public program_test {
 protected:
  figure_screen() : program_test("figure_screen_driver", "") {
    course_tables = false;
    wait_limit = milliseconds(5000);
  }

  void start_driver(std::vector<std::string> args, terminal_answers answers,
                    const char* term = "xterm-256color",
                    std::vector<std::string> env = {}) {
    session_options options;
    options.answers = answers;
    options.term = term;
    options.extra_env = std::move(env);
    args.insert(args.begin(), FIGURE_SCREEN_DRIVER);
    start_executable(FIGURE_SCREEN_DRIVER, std::move(args), options);
  }

  // The last picture the terminal received, once the output has settled.
  sixel_image last_picture() {
    expect_that([&] { return !run->sixel_pictures().empty(); }, "a picture");
    expect_settled(milliseconds(200));
    if (run->sixel_pictures().empty()) return {};
    auto image = decode_sixel(run->sixel_pictures().back());
    EXPECT_TRUE(image.has_value());
    return image.value_or(sixel_image{});
  }
};

// The colour the PC pixel (x, y) shows in `image`, by the middle of the
// area it scales to.
rgb pc_pixel(const sixel_image& image, int x, int y) {
  return image.at((2 * x + 1) * image.width / 640,
                  (2 * y + 1) * image.height / 400);
}

// Whether grid cell (row, col) shows character `c` in white on black.
bool cell_shows(const sixel_image& image, int row, int col, uint8_t c) {
  const uint8_t* glyph = font8x8_glyph(c);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool lit = (glyph[y] & (0x80 >> x)) != 0;
      if (!near_colour(pc_pixel(image, col * 8 + x, row * 8 + y),
                       shown_colours[lit ? 3 : 0])) {
        return false;
      }
    }
  }
  return true;
}

bool cells_show(const sixel_image& image, int row, int col,
                std::string_view text) {
  for (char c : text) {
    if (!cell_shows(image, row, col++, static_cast<uint8_t>(c))) return false;
  }
  return true;
}

TEST_F(figure_screen, sixel_terminal_shows_picture_labels_and_back_to_text) {
  folder.write_file("zelm01.g1", record(0, 0xE4) +
                                     record(0x2000 + 80 * 80 + 20, 0x55) +
                                     record(0x1F40, 0xFF));
  start_driver({"figure", "zelm01.g1", "1"},
               terminal_answers::as_sixel_terminal);
  expect_text("QUESTION SCREEN");
  // The whole text screen, not the first rows of it, is what must come back.
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
  std::string text_screen = run->dump();
  run->send_text("g");
  sixel_image image = last_picture();
  ASSERT_GT(image.width, 0);

  // Picture: the first byte holds pixels 3, 2, 1, 0 from the left; the odd
  // rows start at 0x2000.
  for (int x = 0; x < 4; ++x) {
    EXPECT_TRUE(near_colour(pc_pixel(image, x, 0), shown_colours[3 - x])) << x;
  }
  for (int x = 80; x < 84; ++x) {
    EXPECT_TRUE(near_colour(pc_pixel(image, x, 161), shown_colours[1]));
    EXPECT_TRUE(near_colour(pc_pixel(image, x, 160), shown_colours[0]));
  }
  // Labels and lines at their grid positions; the 41st character of a line
  // runs on to column 0 of the next row, where a later text overwrites it.
  EXPECT_TRUE(cells_show(image, 1, 1, " QUESTION #7"));
  EXPECT_TRUE(cells_show(image, 5, 9, "1"));
  EXPECT_TRUE(cells_show(image, 7, 33, "11"));
  EXPECT_TRUE(cells_show(image, 10, 0, "What is"));
  EXPECT_TRUE(cells_show(image, 10, 34, "spinne"));
  EXPECT_TRUE(cell_shows(image, 11, 0, 'Z'));
  EXPECT_TRUE(cells_show(image, 12, 39, "n"));
  EXPECT_TRUE(cell_shows(image, 13, 0, 'k'));
  EXPECT_TRUE(cell_shows(image, 15, 7, 248));  // the degree sign
  EXPECT_TRUE(cells_show(image, 23, 0, "          <SPACE BAR> CONTINUE"));
  EXPECT_TRUE(cell_shows(image, 23, 30, ' '));
  EXPECT_TRUE(cell_shows(image, 24, 0, ' '));

  // Only the Space bar ends the figure; then the text screen is back as it
  // was, in mode 3.
  run->send_text("a\r");
  expect_settled(milliseconds(300));
  EXPECT_FALSE(run->find("SAME")) << run->dump();
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("SAME MODE 3"));
  std::string after = run->dump();
  // The report line is the only difference.
  std::string before_rows = text_screen.substr(0, text_screen.find("\n21"));
  EXPECT_EQ(after.substr(0, before_rows.size()), before_rows);
  run->send_text("q");
  expect_end();
}

TEST_F(figure_screen, figure_without_a_list_shows_only_number_and_continue) {
  folder.write_file("zelm02.g1", "");
  start_driver({"figure", "zelm02.g1", "2"},
               terminal_answers::as_sixel_terminal);
  expect_text("QUESTION SCREEN");
  run->send_text("g");
  sixel_image image = last_picture();
  ASSERT_GT(image.width, 0);
  int lit_rows = 0;
  for (int row = 0; row < 25; ++row) {
    bool lit = false;
    for (int col = 0; col < 40; ++col) lit |= !cell_shows(image, row, col, ' ');
    lit_rows += lit;
  }
  EXPECT_EQ(lit_rows, 2);
  EXPECT_TRUE(cells_show(image, 1, 1, " QUESTION #7"));
  EXPECT_TRUE(cells_show(image, 23, 10, "<SPACE BAR> CONTINUE"));
  run->send_key(key::space);
  expect_text("SAME MODE 3");
}

// xterm draws nothing of a sixel picture beyond its graphics size: a
// window made larger than 1000 x 800 pixels gets the picture redrawn within
// it, at 4:3, where it would otherwise turn black.
TEST_F(figure_screen, sixel_picture_keeps_within_the_graphics_size_on_resize) {
  folder.write_file("zelm01.g1", record(0, 0xE4));
  start_driver({"figure", "zelm01.g1", "1"}, terminal_answers::as_xterm_sixel);
  expect_text("QUESTION SCREEN");
  run->send_text("g");
  const sixel_image small = last_picture();
  // 80 x 25 cells of the 10 x 20 pixels taken where the terminal does not
  // say: 64 x 24 cells, well within the limit.
  EXPECT_EQ(small.width, 640);
  EXPECT_EQ(small.height, 480);
  const size_t pictures = run->sixel_pictures().size();
  run->resize(120, 40);
  ASSERT_NO_FATAL_FAILURE(
      expect_that([&] { return run->sixel_pictures().size() > pictures; },
                  "the picture drawn again"));
  const sixel_image large = last_picture();
  EXPECT_LE(large.width, 1000);
  EXPECT_LE(large.height, 800);
  EXPECT_GE(large.width, 990) << "as large as the limit allows";
  EXPECT_NEAR(large.width * 3.0 / 4.0, large.height, 20.0);
  EXPECT_TRUE(cells_show(large, 1, 1, " QUESTION #7"));
  run->send_key(key::space);
  expect_text("SAME MODE 3");
}

TEST_F(figure_screen, character_terminal_shows_the_labels_as_text) {
  folder.write_file("zelm01.g1", record(0, 0x55));
  start_driver({"figure", "zelm01.g1", "1"}, terminal_answers::as_libvterm);
  expect_text("QUESTION SCREEN");
  run->send_text("g");
  ASSERT_NO_FATAL_FAILURE(expect_text("CONTINUE"));
  EXPECT_TRUE(run->sixel_pictures().empty());
  std::optional<screen_position> heading = run->find("QUESTION");
  ASSERT_TRUE(heading.has_value());
  EXPECT_EQ(heading->row, 1);
  EXPECT_EQ(run->cell(11, 0).character, 'Z') << run->dump();
  EXPECT_EQ(run->cell(13, 0).character, 'k') << run->dump();
  EXPECT_EQ(run->find("<SPACE")->row, 23);
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("SAME MODE 3"));
  EXPECT_TRUE(run->find("QUESTION SCREEN").has_value());
}

// Every cell of the terminal but those of row `skip_row`.
std::vector<screen_cell> cells_except_row(const terminal_session& s,
                                          int skip_row) {
  std::vector<screen_cell> cells;
  for (int row = 0; row < s.rows(); ++row) {
    if (row == skip_row) continue;
    for (int col = 0; col < s.cols(); ++col) cells.push_back(s.cell(row, col));
  }
  return cells;
}

bool same_cell(const screen_cell& a, const screen_cell& b) {
  return a.code_point == b.code_point && a.attribute == b.attribute &&
         a.default_background == b.default_background;
}

struct renderer_case {
  const char* label;
  terminal_answers answers;
};

class figure_renderer : public figure_screen,
                        public testing::WithParamInterface<renderer_case> {};

// The graphics screen is black from edge to edge, whatever the terminal's
// own background; the text screen comes back cell for cell, colours and
// all.
TEST_P(figure_renderer, black_all_over_then_the_text_screen_exactly_back) {
  const renderer_case& c = GetParam();
  folder.write_file("zelm01.g1", record(0, 0xE4));
  start_driver({"figure", "zelm01.g1", "1"}, c.answers);
  ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION SCREEN"));
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
  // Row 22 is where the program reports afterwards.
  const std::vector<screen_cell> before = cells_except_row(*run, 22);
  run->send_text("g");
  ASSERT_NO_FATAL_FAILURE(expect_gone("QUESTION SCREEN"));
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(200)));
  int shown_default = 0;
  for (int row = 0; row < run->rows(); ++row) {
    for (int col = 0; col < run->cols(); ++col) {
      if (run->cell(row, col).default_background && ++shown_default <= 5) {
        ADD_FAILURE() << "terminal background at " << row << "," << col;
      }
    }
  }
  EXPECT_EQ(shown_default, 0) << run->dump();

  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("SAME MODE 3"));
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
  ASSERT_EQ(run->find("SAME MODE 3")->row, 22) << run->dump();
  const std::vector<screen_cell> after = cells_except_row(*run, 22);
  int differ = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (!same_cell(before[i], after[i]) && ++differ <= 5) {
      ADD_FAILURE() << "cell " << i << " was " << int(before[i].attribute)
                    << " and is " << int(after[i].attribute);
    }
  }
  EXPECT_EQ(differ, 0) << run->dump();
}

INSTANTIATE_TEST_SUITE_P(
    terminals, figure_renderer,
    testing::Values(renderer_case{"sixel", terminal_answers::as_sixel_terminal},
                    renderer_case{"character_art",
                                  terminal_answers::as_libvterm}),
    [](const auto& info) { return std::string(info.param.label); });

// In character art, wider than the grid, every text starts on the cell over
// its own grid position, whatever its neighbours: labels one blank apart
// stay under their ticks, labels laid out in a row in one text stay over
// their drawings, a question line reads as a sentence and an exponent stands
// just after the letter it raises.
TEST_F(figure_screen, character_art_sets_each_text_over_its_own_place) {
  folder.write_file("zelm04.g1", "");
  start_driver({"figure", "zelm04.g1", "4"}, terminal_answers::as_libvterm);
  expect_text("QUESTION SCREEN");
  run->send_text("g");
  ASSERT_NO_FATAL_FAILURE(expect_text("CONTINUE"));
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
  // The art is 66 cells wide and 25 tall: grid column c lies under cell
  // (2c + 1) * 66 / 80, grid row r on row r. A sentence starts there; a
  // label of n characters stands by its middle over the middle of its n
  // grid cells, so that "-2" and "0" sit alike under their ticks.
  auto cell_of = [](int col) { return (2 * col + 1) * 66 / 80; };
  auto label_cell = [](int col, int n) {
    return static_cast<int>(std::lround((2 * col + n) * 66.0 / 80 - n / 2.0));
  };
  struct placed {
    int row, col;
    std::string text;
  };
  const placed labels[] = {{11, 5, "-4"},  {11, 8, "-3"}, {11, 11, "-2"},
                           {11, 14, "-1"}, {11, 18, "0"}, {11, 21, "1"},
                           {4, 5, "y"},    {4, 12, "y"},  {4, 19, "y"}};
  for (const placed& label : labels) {
    const int n = static_cast<int>(label.text.size());
    EXPECT_EQ(cells(label.row, label_cell(label.col, n), n + 1),
              label.text + " ")
        << label.text << " at grid column " << label.col << "\n"
        << run->dump();
  }
  EXPECT_EQ(run->find("Which graph could be that of"),
            (screen_position{19, cell_of(1)}));
  std::optional<screen_position> line = run->find("y = x  - 2x ?");
  ASSERT_TRUE(line.has_value()) << run->dump();
  EXPECT_EQ(*line, (screen_position{21, cell_of(1)}));
  EXPECT_EQ(run->cell(20, line->col + 5).character, '2') << run->dump();
  run->send_key(key::space);
  expect_text("SAME MODE 3");
}

TEST_F(figure_screen, missing_picture_ends_with_the_error_readable) {
  start_driver({"figure", "absent.g1", "1"}, terminal_answers::as_libvterm);
  ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION SCREEN"));
  run->send_text("g");
  expect_end(fatal_end);
  int error_rows = 0;
  for (int row = 0; row < run->rows(); ++row) {
    std::string text = run->row_text(row);
    if (text.find("ERROR") != std::string::npos &&
        text.find("open") != std::string::npos &&
        text.find("LOAD_GRAPH") != std::string::npos) {
      ++error_rows;
    }
  }
  EXPECT_GE(error_rows, 20) << run->dump();
}

struct probe_case {
  const char* label;
  terminal_answers answers;
  const char* term;
  const char* unavailable;
  const char* prompt;
  int prompt_col;
  std::vector<std::string> env = {};
  bool described = false;  // the course describes the figure
};

class figure_probe : public figure_screen,
                     public testing::WithParamInterface<probe_case> {};

TEST_P(figure_probe, sets_unavailable_and_the_prompt) {
  const probe_case& c = GetParam();
  if (c.described) {
    folder.write_file("figdesc.txt", "practice 7 A parallelogram.\n");
  }
  start_driver({"probe"}, c.answers, c.term, c.env);
  ASSERT_NO_FATAL_FAILURE(expect_text(c.unavailable));
  ASSERT_NO_FATAL_FAILURE(expect_text(c.prompt));
  // Row n + 4 = 7 and the column of window 0, inside its frame.
  EXPECT_EQ(run->find(c.prompt), (screen_position{8, c.prompt_col + 1}));
  run->send_text("q");
  expect_end();
}

INSTANTIATE_TEST_SUITE_P(
    terminals, figure_probe,
    testing::Values(
        probe_case{"sixel", terminal_answers::as_sixel_terminal,
                   "xterm-256color", "UNAVAILABLE 0 MODE 3", " <F9> GRAPH ",
                   32},
        probe_case{"character_art", terminal_answers::as_libvterm,
                   "xterm-256color", "UNAVAILABLE 0 MODE 3", " <F9> GRAPH ",
                   32},
        probe_case{"silent", terminal_answers::nothing, "xterm-256color",
                   "UNAVAILABLE 0 MODE 3", " <F9> GRAPH ", 32},
        probe_case{"no_colours", terminal_answers::as_libvterm, "vt100",
                   "UNAVAILABLE 1 MODE 7", " (SEE MANUAL for GRAPH) ", 26},
        // Even a sixel terminal: vt100 names no colours.
        probe_case{"vt100_in_a_sixel_terminal",
                   terminal_answers::as_sixel_terminal, "vt100",
                   "UNAVAILABLE 1 MODE 7", " (SEE MANUAL for GRAPH) ", 26},
        // NO_COLOR asks for a monochrome adapter's screen.
        probe_case{"no_colour_asked_for",
                   terminal_answers::as_sixel_terminal,
                   "xterm-256color",
                   "UNAVAILABLE 1 MODE 7",
                   " (SEE MANUAL for GRAPH) ",
                   26,
                   {"NO_COLOR=1"}},
        probe_case{"no_colour_empty_is_not_set",
                   terminal_answers::as_sixel_terminal,
                   "xterm-256color",
                   "UNAVAILABLE 0 MODE 3",
                   " <F9> GRAPH ",
                   32,
                   {"NO_COLOR="}},
        // With the figure's description in the course: offered instead.
        probe_case{"no_colours_described",
                   terminal_answers::as_libvterm,
                   "vt100",
                   "UNAVAILABLE 1 MODE 7",
                   " <F9> FIGURE IN WORDS ",
                   27,
                   {},
                   true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(figure_screen, logo_fills_a_short_file_and_scrolls_up_one_row) {
  // 8000 bytes: the even pixel rows, row 40 cyan; every odd row is missing
  // and reads 0xFF (white).
  std::string logo(8000, '\0');
  for (int i = 0; i < 80; ++i) logo[80 * 20 + i] = 0x55;
  folder.write_file("zellogo.pic", logo);
  start_driver({"logo"}, terminal_answers::as_sixel_terminal);
  ASSERT_NO_FATAL_FAILURE(expect_text("BEFORE LOGO"));
  run->send_text("g");
  const auto shown = std::chrono::steady_clock::now();
  sixel_image image = last_picture();
  ASSERT_GT(image.width, 0);
  run->send_text("z");  // typed during the logo: waits in the keyboard queue

  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    // The picture moved up by 8 pixel rows; the bottom 8 are blank.
    int source = y + 8;
    int colour = source >= 200 ? 0 : source % 2 == 1 ? 3 : source == 40 ? 1 : 0;
    for (int x = 0; x < 320; x += 7) {
      wrong += !near_colour(pc_pixel(image, x, y), shown_colours[colour]);
    }
  }
  EXPECT_EQ(wrong, 0);

  // The logo stays its designed 5 to 6 seconds.
  wait_limit = milliseconds(8000);
  ASSERT_NO_FATAL_FAILURE(expect_text("AFTER LOGO MODE 3"));
  EXPECT_GE(std::chrono::steady_clock::now() - shown,
            std::chrono::milliseconds(4900));
  expect_text("KEY z");
  run->send_text("q");
  expect_end();
}

TEST_F(figure_screen, missing_logo_ends_the_program) {
  start_driver({"logo"}, terminal_answers::as_libvterm);
  ASSERT_NO_FATAL_FAILURE(expect_text("BEFORE LOGO"));
  run->send_text("g");
  expect_end(fatal_end);
  EXPECT_TRUE(run->find("DISPLAY").has_value()) << run->dump();
}

// The question of what the terminal shows does not hold up the first
// screen: its answers, sent only once that screen is up, are taken when
// they come (a terminal that says sixel gets a sixel picture), and the key
// typed with them is still the key.
TEST_F(figure_screen, the_terminal_answers_after_the_first_screen) {
  folder.write_file("zelm01.g1", record(0, 0xE4));
  session_options options;
  options.answers = terminal_answers::as_sixel_terminal;
  options.answers_held = true;
  start_executable(FIGURE_SCREEN_DRIVER,
                   {FIGURE_SCREEN_DRIVER, "figure", "zelm01.g1", "1"}, options);
  expect_text("QUESTION SCREEN");
  run->let_answers_go();
  run->send_text("g");
  EXPECT_GT(last_picture().width, 0) << run->dump();
  run->send_key(key::space);
  expect_text("SAME MODE 3");
  run->send_text("q");
  expect_end();
}

}  // namespace
