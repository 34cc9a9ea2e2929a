// The main menu run as a student runs it, in a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "program_test.h"

namespace {

std::string score_file(int status, const std::string& name = "Robin Diaz") {
  return name + "\r\n3600\r\n3600\r\n" + std::to_string(status) + "\r\n99\r\n" +
         std::string(60, '0');
}

const std::string menu_help_file =
    "  2                          3\r\nHow the menu works.\r\nSecond line.\r\n";

// Screen rows of the six options, and the columns of their marks.
constexpr int option_row(int option) {
  return 6 + 2 * option;
}
constexpr int bracket_col = 24;
constexpr int mark_col = 25;
// The skill-builder menu: six topics, always all enabled, at rows 4 to 14.
constexpr int topic_row(int topic) {
  return 4 + 2 * topic;
}

// zel_ret, or another of the menus a test names, in a folder with the
// menu's help and the course's tables.
class menu : public program_test {
 protected:
  menu() : program_test("zel_ret", "menu1.hlp") {
    wait_limit = milliseconds(4000);
    folder.write_file(help_name, menu_help_file);
  }

  // A program of the build other than zel_ret.
  void start_menu(const char* program, session_options options = {}) {
    start_executable(program_path(program), {}, std::move(options));
  }

  // The menu whole, its keys line drawn last.
  void expect_menu() {
    expect_text("<ESC> EXIT :  <F1> HELP");
    expect_settled(milliseconds(60));
  }

  // The option letters whose "[ ]" is shown, in order.
  std::string enabled() {
    std::string letters;
    for (int option = 0; option < 6; ++option) {
      const std::string mark = cells(option_row(option), bracket_col, 3);
      if (mark == "[ ]" || mark == "[X]") {
        letters += static_cast<char>('A' + option);
      }
    }
    return letters;
  }

  int mark_row() {
    for (int option = 0; option < 6; ++option) {
      const screen_cell c = run->cell(option_row(option), mark_col);
      if (c.character == 'X') {
        EXPECT_EQ(c.attribute, 3);
        return option_row(option);
      }
    }
    return -1;
  }

  void expect_mark_on(int option) {
    expect_that([&] { return mark_row() == option_row(option); },
                "the mark on option " + std::to_string(option));
  }

  // The skill-builder menu's marked topic.
  int topic_mark() {
    for (int topic = 0; topic < 6; ++topic) {
      if (run->cell(topic_row(topic), mark_col).character == 'X') return topic;
    }
    return -1;
  }

  void expect_topic_mark(int topic) {
    expect_that([&] { return topic_mark() == topic; },
                "the mark on topic " + std::to_string(topic));
  }

  // A child that ended through its fatal exit: its lines stay, whatever the
  // time, until a key; that key only brings the menu back, whose keys line
  // is `menu_keys`.
  void expect_error_held(const char* error, const char* menu_keys) {
    ASSERT_NO_FATAL_FAILURE(expect_text(error));
    expect_settled(milliseconds(500));
    EXPECT_TRUE(run->find(error).has_value()) << run->dump();
    EXPECT_FALSE(run->find(menu_keys).has_value()) << run->dump();
    expect_running();
    // A letter the menu would take for an option, were it passed on.
    run->send_text("b");
    ASSERT_NO_FATAL_FAILURE(expect_text(menu_keys));
    expect_settled(milliseconds(300));
    EXPECT_FALSE(run->find("ERROR").has_value()) << run->dump();
  }
};

TEST_F(menu, options_and_status_follow_the_course_status) {
  struct {
    int status;
    const char* text;
    const char* options;
  } const cases[] = {
      {0, "No options in progress", "ACEF"},
      {1, "Test Mode in progress", "AEF"},
      {4, "Test Mode completed", "BDEF"},
      {5, "Tutorial Mode in progress", "CEF"},
      {8, "Tutorial Mode completed", "BDEF"},
      {3, "", "EF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    folder.write_file("sm_zel.dat", score_file(c.status));
    start_program();
    expect_menu();
    EXPECT_EQ(run->row_text(2).substr(1, 9), "STATUS:  ");
    EXPECT_EQ(run->row_text(2).substr(10, std::string(c.text).size()), c.text);
    EXPECT_EQ(run->cell(2, 10).attribute, 3);
    EXPECT_EQ(run->row_text(4).substr(10, 10), "Robin Diaz");
    EXPECT_EQ(enabled(), c.options);
    EXPECT_EQ(mark_row(), option_row(c.options[0] - 'A'));
    // A disabled option keeps its asterisks.
    if (std::string(c.options).find('B') == std::string::npos) {
      EXPECT_EQ(run->row_text(option_row(1)).substr(23, 18),
                " ** B.  Explanatio");
    }
    run->send_key(key::escape);
    expect_end();
  }
}

TEST_F(menu, space_and_cursor_keys_move_the_mark_with_wrap_around) {
  folder.write_file("sm_zel.dat", score_file(4));
  start_program();
  expect_menu();
  EXPECT_EQ(mark_row(), option_row(1));
  run->send_key(key::up);
  expect_mark_on(5);
  run->send_key(key::space);
  expect_mark_on(1);
  run->send_key(key::down, cursor_keys::application);
  expect_mark_on(3);
  // Letters of disabled options do nothing.
  run->send_text("a");
  expect_settled(milliseconds(150));
  EXPECT_EQ(mark_row(), option_row(3));
  expect_running();
}

// The control keys, and the forms that terminals and multiplexers send for
// keys with Ctrl or Alt, are no keys of the menu: each leaves the mark
// where it is and starts nothing, as on the PC, where none of them is a
// menu letter, Enter or ESC. (Shift-Enter is Enter there, as here.)
TEST_F(menu, control_and_modified_keys_do_nothing) {
  folder.write_file("sm_zel.dat", score_file(0));
  start_program();
  expect_menu();
  run->send_key(key::down);
  expect_mark_on(2);
  const struct {
    const char* label;
    std::string bytes;
  } keys[] = {
      {"Ctrl-\\", "\x1c"},
      {"Ctrl-]", "\x1d"},
      {"Ctrl-^", "\x1e"},
      {"Ctrl-_", "\x1f"},
      {"Ctrl-@", std::string(1, '\0')},
      {"Ctrl-A", "\x01"},
      {"Ctrl-E", "\x05"},
      {"Ctrl-Z", "\x1a"},
      {"Ctrl-\\ in the kitty and tmux form", "\x1b[92;5u"},
      {"Ctrl-A in the kitty and tmux form", "\x1b[97;5u"},
      {"Alt-A in the kitty and tmux form", "\x1b[97;3u"},
      {"Ctrl-\\ as modifyOtherKeys sends it", "\x1b[27;5;92~"},
      {"Ctrl-A as modifyOtherKeys sends it", "\x1b[27;5;97~"},
      {"Ctrl-Enter as modifyOtherKeys sends it", "\x1b[27;5;13~"},
      {"Shift-Tab", "\x1b[Z"},
      {"focus in", "\x1b[I"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.label);
    run->send_text(k.bytes);
    expect_settled(milliseconds(80));
    EXPECT_EQ(mark_row(), option_row(2)) << run->dump();
    EXPECT_TRUE(run->find("<ESC> EXIT :  <F1> HELP")) << run->dump();
    expect_running();
  }
  run->send_key(key::escape);
  expect_end();
}

TEST_F(menu, enter_starts_the_marked_option_and_the_menu_comes_back) {
  folder.write_file("sm_zel.dat", score_file(0));
  start_program();
  expect_menu();
  run->send_key(key::down);
  run->send_key(key::down);
  expect_mark_on(4);
  run->send_text("\r");
  expect_text("Clear score file");
  run->send_text("n");
  // The menu is drawn afresh, its mark back on the first option.
  expect_menu();
  EXPECT_EQ(mark_row(), option_row(0));
  EXPECT_EQ(enabled(), "ACEF");
}

TEST_F(menu, help_shows_and_leaves_the_menu_as_it_was) {
  folder.write_file("sm_zel.dat", score_file(0));
  start_program();
  expect_menu();
  run->send_key(key::down);
  expect_mark_on(2);
  std::vector<std::string> before;
  for (int row = 0; row < 25; ++row) before.push_back(run->row_text(row));
  for (int round = 0; round < 2; ++round) {
    run->send_key(key::f1);
    expect_text("How the menu works.");
    run->send_key(key::escape);  // only Space closes the help
    run->send_text("\r");
    expect_settled(milliseconds(150));
    EXPECT_TRUE(run->find("How the menu works.").has_value());
    run->send_key(key::space);
    expect_gone("How the menu works.");
    expect_settled(milliseconds(60));
    for (int row = 0; row < 25; ++row)
      EXPECT_EQ(run->row_text(row), before[row]);
  }
}

TEST_F(menu, esc_ends_with_a_cleared_screen) {
  folder.write_file("sm_zel.dat", score_file(0));
  start_program();
  expect_menu();
  run->send_key(key::escape);
  expect_end();
  EXPECT_FALSE(run->find("ZEL MATH MENU").has_value());
  EXPECT_FALSE(run->find("STATUS:").has_value());
}

TEST_F(menu, title_screen_then_esc_ends_with_minus_88) {
  folder.write_file("sm_zel.dat", score_file(0));
  session_options mono;
  mono.term = "xterm-mono";  // no colours: no logo, straight to the title
  start_menu("zel_menu", mono);
  expect_text(" <SPACE BAR> START");
  run->send_text("x");
  run->send_key(key::f1);
  expect_settled(milliseconds(150));
  EXPECT_FALSE(run->find("STATUS:").has_value());
  run->send_key(key::escape);
  expect_end(168);
}

TEST_F(menu, zel_ret_shows_no_title_screen) {
  folder.write_file("sm_zel.dat", score_file(0));
  start_program();
  expect_menu();
  EXPECT_FALSE(run->output().find("SPACE BAR> START") != std::string::npos);
}

TEST_F(menu, a_program_that_cannot_start_is_reported_25_times) {
  // A folder of programs without zel_tst: the menu looks for its programs
  // beside itself, never in the current folder.
  temp_dir programs;
  programs.copy_in(program_path("zel_ret"));
  folder.write_file("sm_zel.dat", score_file(0));
  folder.copy_in(program_path("zel_tst"), "zel_tst.exe");
  folder.copy_in(program_path("zel_tst"));
  start_executable(programs / "zel_ret");
  expect_menu();
  run->send_text("A");
  expect_end(fatal_end);
  // 25 lines scroll the whole screen: every row but the last holds the text,
  // and those rows are written again below the shell's lines once the
  // alternate screen is left (which this terminal does not keep apart).
  int lines = 0;
  for (int row = 0; row < 25; ++row) {
    if (run->row_text(row).rfind("No such file or directory", 0) == 0) ++lines;
  }
  EXPECT_EQ(lines, 24) << run->dump();
}

TEST_F(menu, a_program_that_ends_on_an_error_stays_readable_until_a_key) {
  folder.write_file("sm_zel.dat", score_file(0));
  folder.write_file("zel_tst.hlp", menu_help_file);  // no question bank
  start_program();
  expect_menu();
  run->send_text("a");
  expect_text("How the menu works.");
  run->send_key(key::space);
  expect_error_held("ERROR : can't open file READ_FILE",
                    "<ESC> EXIT :  <F1> HELP");
  EXPECT_EQ(enabled(), "ACEF");
}

TEST_F(menu, the_typical_road_through_the_system) {
  zel_fixtures::copy_course(folder.path());
  // The logo comes first where the terminal can show a picture; its wait is
  // checked, not sat through (the clock's test seam).
  session_options options;
  const std::filesystem::path sleeps = folder.path() / "sleeps";
  options.extra_env.push_back("ZEL_TEST_SLEEP_LOG=" + sleeps.string());
  start_menu("zel_menu", options);
  expect_text(" <SPACE BAR> START");
  const auto logged = folder.read_file("sleeps");
  ASSERT_TRUE(logged.has_value());
  const long logo_wait = std::stol(logged->substr(logged->find(' ') + 1));
  // Six whole seconds of the clock on from the one the logo came in, less
  // the moment it took to ask for the wait.
  EXPECT_GT(logo_wait, 4900);
  EXPECT_LE(logo_wait, 6000);
  run->send_key(key::space);
  expect_text("No options in progress");
  run->send_text("e");
  expect_text("Clear score file");
  run->send_text("y");
  expect_text("Enter Student Name:");
  run->send_text("Sam Ortiz\r");
  expect_text("STUDENT: Sam Ortiz");
  EXPECT_TRUE(run->find("No options in progress").has_value());
  run->send_text("a");
  // Help page 0 first, whole; Space leads to question 1.
  expect_text("Press the SPACE BAR to begin");
  expect_settled(milliseconds(60));
  run->send_key(key::space);
  expect_text("QUESTION:  01");
  run->send_text("c");
  expect_text("QUESTION:  02");
  run->send_key(key::escape);
  expect_text("Test Mode in progress");
  expect_settled(milliseconds(60));
  EXPECT_EQ(enabled(), "AEF");
  const auto scores = folder.read_file("sm_zel.dat");
  ASSERT_TRUE(scores.has_value());
  EXPECT_EQ(scores->substr(0, 11), "Sam Ortiz\r\n");
  EXPECT_EQ(scores->substr(scores->size() - 60, 2), "30");
}

TEST_F(menu, skill_builder_menu_moves_with_wrap_and_esc_returns_to_the_menu) {
  folder.write_file("sm_zel.dat", score_file(1));
  start_menu("zel_sbm");
  expect_text("<ESC> EXIT :  <F1>  HELP");
  EXPECT_TRUE(run->find(" ZEL MATH SKILL BUILDER MENU ").has_value());
  EXPECT_EQ(run->row_text(topic_row(3)).substr(23, 29),
            " [ ] D.  Coordinate Geometry ");
  EXPECT_EQ(topic_mark(), 0);
  run->send_key(key::up);
  expect_topic_mark(5);
  run->send_key(key::space);
  expect_topic_mark(0);
  // ESC leaves for the main menu, which comes without its title screen.
  run->send_key(key::escape);
  expect_text("Test Mode in progress");
  EXPECT_EQ(run->output().find("SPACE BAR> START"), std::string::npos);
  run->send_key(key::escape);
  expect_end();
}

TEST_F(menu, skill_builder_menu_keeps_a_failed_drill_readable_until_a_key) {
  folder.write_file("zel_mts.hlp", menu_help_file);  // and no drill bank
  start_menu("zel_sbm");
  expect_text("<ESC> EXIT :  <F1>  HELP");
  run->send_text("a");
  expect_error_held("ERROR : can't open file READ_FILE",
                    "<ESC> EXIT :  <F1>  HELP");
  EXPECT_EQ(topic_mark(), 0);
}

TEST_F(menu, skill_builder_menu_reports_a_drill_that_cannot_start) {
  temp_dir programs;
  programs.copy_in(program_path("zel_sbm"));
  start_executable(programs / "zel_sbm");
  expect_text("Trigonometry");
  run->send_text("D");
  expect_end(fatal_end);
  EXPECT_TRUE(run->find("No such file or directory").has_value())
      << run->dump();
}

}  // namespace
