// The main menu run as a student runs it, in a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

constexpr milliseconds wait_time{4000};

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

class menu : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write_file("menu1.hlp", menu_help_file);
    zel_fixtures::write_course_tables(folder.path());
  }

  std::unique_ptr<terminal_session> start(const std::string& program,
                                          session_options options = {}) {
    options.working_dir = folder.path();
    auto session = std::make_unique<terminal_session>(
        program_path(program), std::vector<std::string>{}, options);
    return session;
  }

  static bool shows_menu(terminal_session& t) {
    return t.wait_for_text("<ESC> EXIT :  <F1> HELP", wait_time) &&
           t.wait_settled(milliseconds(60), wait_time);
  }

  // The option letters whose "[ ]" is shown, in order.
  static std::string enabled(const terminal_session& t) {
    std::string letters;
    for (int option = 0; option < 6; ++option) {
      const std::string mark =
          t.row_text(option_row(option)).substr(bracket_col, 3);
      if (mark == "[ ]" || mark == "[X]") {
        letters += static_cast<char>('A' + option);
      }
    }
    return letters;
  }

  static int mark_row(const terminal_session& t) {
    for (int option = 0; option < 6; ++option) {
      const screen_cell c = t.cell(option_row(option), mark_col);
      if (c.character == 'X') {
        EXPECT_EQ(c.attribute, 3);
        return option_row(option);
      }
    }
    return -1;
  }

  // A child that ended through its fatal exit: its lines stay, whatever the
  // time, until a key; that key only brings the menu back, whose keys line
  // is `menu_keys`.
  static void expect_error_held(terminal_session& t, const char* error,
                                const char* menu_keys) {
    ASSERT_TRUE(t.wait_for_text(error, wait_time)) << t.dump();
    EXPECT_TRUE(t.wait_settled(milliseconds(500), wait_time));
    EXPECT_TRUE(t.find(error).has_value()) << t.dump();
    EXPECT_FALSE(t.find(menu_keys).has_value()) << t.dump();
    EXPECT_EQ(t.wait_exit(milliseconds(1)).ended, exit_status::how::running);
    // A letter the menu would take for an option, were it passed on.
    t.send_text("b");
    ASSERT_TRUE(t.wait_for_text(menu_keys, wait_time)) << t.dump();
    EXPECT_TRUE(t.wait_settled(milliseconds(300), wait_time));
    EXPECT_FALSE(t.find("ERROR").has_value()) << t.dump();
  }

  temp_dir folder;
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
    auto t = start("zel_ret");
    ASSERT_TRUE(shows_menu(*t)) << t->dump();
    EXPECT_EQ(t->row_text(2).substr(1, 9), "STATUS:  ");
    EXPECT_EQ(t->row_text(2).substr(10, std::string(c.text).size()), c.text);
    EXPECT_EQ(t->cell(2, 10).attribute, 3);
    EXPECT_EQ(t->row_text(4).substr(10, 10), "Robin Diaz");
    EXPECT_EQ(enabled(*t), c.options);
    EXPECT_EQ(mark_row(*t), option_row(c.options[0] - 'A'));
    // A disabled option keeps its asterisks.
    if (std::string(c.options).find('B') == std::string::npos) {
      EXPECT_EQ(t->row_text(option_row(1)).substr(23, 18),
                " ** B.  Explanatio");
    }
    t->send_key(key::escape);
    EXPECT_TRUE(t->wait_exit(wait_time).exited_with(157));
  }
}

TEST_F(menu, space_and_cursor_keys_move_the_mark_with_wrap_around) {
  folder.write_file("sm_zel.dat", score_file(4));
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  EXPECT_EQ(mark_row(*t), option_row(1));
  t->send_key(key::up);
  ASSERT_TRUE(
      t->wait_until([&] { return mark_row(*t) == option_row(5); }, wait_time));
  t->send_key(key::space);
  ASSERT_TRUE(
      t->wait_until([&] { return mark_row(*t) == option_row(1); }, wait_time));
  t->send_key(key::down, cursor_keys::application);
  ASSERT_TRUE(
      t->wait_until([&] { return mark_row(*t) == option_row(3); }, wait_time));
  // Letters of disabled options do nothing.
  t->send_text("a");
  EXPECT_TRUE(t->wait_settled(milliseconds(150), wait_time));
  EXPECT_EQ(mark_row(*t), option_row(3));
  EXPECT_EQ(t->wait_exit(milliseconds(1)).ended, exit_status::how::running);
}

// The control keys, and the forms that terminals and multiplexers send for
// keys with Ctrl or Alt, are no keys of the menu: each leaves the mark
// where it is and starts nothing, as on the PC, where none of them is a
// menu letter, Enter or ESC. (Shift-Enter is Enter there, as here.)
TEST_F(menu, control_and_modified_keys_do_nothing) {
  folder.write_file("sm_zel.dat", score_file(0));
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  t->send_key(key::down);
  ASSERT_TRUE(
      t->wait_until([&] { return mark_row(*t) == option_row(2); }, wait_time));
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
    t->send_text(k.bytes);
    EXPECT_TRUE(t->wait_settled(milliseconds(80), wait_time));
    EXPECT_EQ(mark_row(*t), option_row(2)) << t->dump();
    EXPECT_TRUE(t->find("<ESC> EXIT :  <F1> HELP")) << t->dump();
    EXPECT_EQ(t->wait_exit(milliseconds(1)).ended, exit_status::how::running);
  }
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(wait_time).exited_with(157));
}

TEST_F(menu, enter_starts_the_marked_option_and_the_menu_comes_back) {
  folder.write_file("sm_zel.dat", score_file(0));
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  t->send_key(key::down);
  t->send_key(key::down);
  ASSERT_TRUE(
      t->wait_until([&] { return mark_row(*t) == option_row(4); }, wait_time));
  t->send_text("\r");
  ASSERT_TRUE(t->wait_for_text("Clear score file", wait_time)) << t->dump();
  t->send_text("n");
  // The menu is drawn afresh, its mark back on the first option.
  ASSERT_TRUE(shows_menu(*t)) << t->dump();
  EXPECT_EQ(mark_row(*t), option_row(0));
  EXPECT_EQ(enabled(*t), "ACEF");
}

TEST_F(menu, help_shows_and_leaves_the_menu_as_it_was) {
  folder.write_file("sm_zel.dat", score_file(0));
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  t->send_key(key::down);
  ASSERT_TRUE(
      t->wait_until([&] { return mark_row(*t) == option_row(2); }, wait_time));
  std::vector<std::string> before;
  for (int row = 0; row < 25; ++row) before.push_back(t->row_text(row));
  for (int round = 0; round < 2; ++round) {
    t->send_key(key::f1);
    ASSERT_TRUE(t->wait_for_text("How the menu works.", wait_time));
    t->send_key(key::escape);  // only Space closes the help
    t->send_text("\r");
    EXPECT_TRUE(t->wait_settled(milliseconds(150), wait_time));
    EXPECT_TRUE(t->find("How the menu works.").has_value());
    t->send_key(key::space);
    ASSERT_TRUE(t->wait_until(
        [&] { return !t->find("How the menu works.").has_value(); },
        wait_time));
    ASSERT_TRUE(t->wait_settled(milliseconds(60), wait_time));
    for (int row = 0; row < 25; ++row) EXPECT_EQ(t->row_text(row), before[row]);
  }
}

TEST_F(menu, esc_ends_with_a_cleared_screen) {
  folder.write_file("sm_zel.dat", score_file(0));
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(wait_time).exited_with(157));
  EXPECT_FALSE(t->find("ZEL MATH MENU").has_value());
  EXPECT_FALSE(t->find("STATUS:").has_value());
}

TEST_F(menu, title_screen_then_esc_ends_with_minus_88) {
  folder.write_file("sm_zel.dat", score_file(0));
  session_options mono;
  mono.term = "xterm-mono";  // no colours: no logo, straight to the title
  auto t = start("zel_menu", mono);
  ASSERT_TRUE(t->wait_for_text(" <SPACE BAR> START", wait_time)) << t->dump();
  t->send_text("x");
  t->send_key(key::f1);
  EXPECT_TRUE(t->wait_settled(milliseconds(150), wait_time));
  EXPECT_FALSE(t->find("STATUS:").has_value());
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(wait_time).exited_with(168));
}

TEST_F(menu, zel_ret_shows_no_title_screen) {
  folder.write_file("sm_zel.dat", score_file(0));
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  EXPECT_FALSE(t->output().find("SPACE BAR> START") != std::string::npos);
}

TEST_F(menu, a_program_that_cannot_start_is_reported_25_times) {
  // A folder of programs without zel_tst: the menu looks for its programs
  // beside itself, never in the current folder.
  temp_dir programs;
  programs.copy_in(program_path("zel_ret"));
  folder.write_file("sm_zel.dat", score_file(0));
  folder.copy_in(program_path("zel_tst"), "zel_tst.exe");
  folder.copy_in(program_path("zel_tst"));
  session_options options;
  options.working_dir = folder.path();
  terminal_session t(programs / "zel_ret", {}, options);
  ASSERT_TRUE(shows_menu(t));
  t.send_text("A");
  EXPECT_TRUE(t.wait_exit(wait_time).exited_with(99));
  // 25 lines scroll the whole screen: every row but the last holds the text,
  // and those rows are written again below the shell's lines once the
  // alternate screen is left (which this terminal does not keep apart).
  int lines = 0;
  for (int row = 0; row < 25; ++row) {
    if (t.row_text(row).rfind("No such file or directory", 0) == 0) ++lines;
  }
  EXPECT_EQ(lines, 24) << t.dump();
}

TEST_F(menu, a_program_that_ends_on_an_error_stays_readable_until_a_key) {
  folder.write_file("sm_zel.dat", score_file(0));
  folder.write_file("zel_tst.hlp", menu_help_file);  // no question bank
  auto t = start("zel_ret");
  ASSERT_TRUE(shows_menu(*t));
  t->send_text("a");
  ASSERT_TRUE(t->wait_for_text("How the menu works.", wait_time)) << t->dump();
  t->send_key(key::space);
  expect_error_held(*t, "ERROR : can't open file READ_FILE",
                    "<ESC> EXIT :  <F1> HELP");
  EXPECT_EQ(enabled(*t), "ACEF");
}

TEST_F(menu, the_typical_road_through_the_system) {
  for (const auto& entry :
       std::filesystem::directory_iterator(ZEL_COURSE_DIR)) {
    folder.copy_in(entry.path());
  }
  // The logo comes first where the terminal can show a picture; its wait is
  // checked, not sat through (the clock's test seam).
  session_options options;
  const std::filesystem::path sleeps = folder.path() / "sleeps";
  options.extra_env.push_back("ZEL_TEST_SLEEP_LOG=" + sleeps.string());
  auto t = start("zel_menu", options);
  ASSERT_TRUE(t->wait_for_text(" <SPACE BAR> START", wait_time)) << t->dump();
  const auto logged = folder.read_file("sleeps");
  ASSERT_TRUE(logged.has_value());
  const long logo_wait = std::stol(logged->substr(logged->find(' ') + 1));
  // Six whole seconds of the clock on from the one the logo came in, less
  // the moment it took to ask for the wait.
  EXPECT_GT(logo_wait, 4900);
  EXPECT_LE(logo_wait, 6000);
  t->send_key(key::space);
  ASSERT_TRUE(t->wait_for_text("No options in progress", wait_time));
  t->send_text("e");
  ASSERT_TRUE(t->wait_for_text("Clear score file", wait_time)) << t->dump();
  t->send_text("y");
  ASSERT_TRUE(t->wait_for_text("Enter Student Name:", wait_time));
  t->send_text("Sam Ortiz\r");
  ASSERT_TRUE(t->wait_for_text("STUDENT: Sam Ortiz", wait_time)) << t->dump();
  EXPECT_TRUE(t->find("No options in progress").has_value());
  t->send_text("a");
  // Help page 0 first, whole; Space leads to question 1.
  ASSERT_TRUE(t->wait_for_text("Press the SPACE BAR to begin", wait_time))
      << t->dump();
  ASSERT_TRUE(t->wait_settled(milliseconds(60), wait_time));
  t->send_key(key::space);
  ASSERT_TRUE(t->wait_for_text("QUESTION:  01", wait_time)) << t->dump();
  t->send_text("c");
  ASSERT_TRUE(t->wait_for_text("QUESTION:  02", wait_time)) << t->dump();
  t->send_key(key::escape);
  ASSERT_TRUE(t->wait_for_text("Test Mode in progress", wait_time))
      << t->dump();
  ASSERT_TRUE(t->wait_settled(milliseconds(60), wait_time));
  EXPECT_EQ(enabled(*t), "AEF");
  const auto scores = folder.read_file("sm_zel.dat");
  ASSERT_TRUE(scores.has_value());
  EXPECT_EQ(scores->substr(0, 11), "Sam Ortiz\r\n");
  EXPECT_EQ(scores->substr(scores->size() - 60, 2), "30");
}

}  // namespace

namespace {

// The skill-builder menu: six topics, always all enabled, at rows 4 to 14.
constexpr int topic_row(int topic) {
  return 4 + 2 * topic;
}

int topic_mark(const terminal_session& t) {
  for (int topic = 0; topic < 6; ++topic) {
    if (t.cell(topic_row(topic), mark_col).character == 'X') return topic;
  }
  return -1;
}

TEST_F(menu, skill_builder_menu_moves_with_wrap_and_esc_returns_to_the_menu) {
  folder.write_file("sm_zel.dat", score_file(1));
  auto t = start("zel_sbm");
  ASSERT_TRUE(t->wait_for_text("<ESC> EXIT :  <F1>  HELP", wait_time))
      << t->dump();
  EXPECT_TRUE(t->find(" ZEL MATH SKILL BUILDER MENU ").has_value());
  EXPECT_EQ(t->row_text(topic_row(3)).substr(23, 29),
            " [ ] D.  Coordinate Geometry ");
  EXPECT_EQ(topic_mark(*t), 0);
  t->send_key(key::up);
  ASSERT_TRUE(t->wait_until([&] { return topic_mark(*t) == 5; }, wait_time));
  t->send_key(key::space);
  ASSERT_TRUE(t->wait_until([&] { return topic_mark(*t) == 0; }, wait_time));
  // ESC leaves for the main menu, which comes without its title screen.
  t->send_key(key::escape);
  ASSERT_TRUE(t->wait_for_text("Test Mode in progress", wait_time))
      << t->dump();
  EXPECT_EQ(t->output().find("SPACE BAR> START"), std::string::npos);
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(wait_time).exited_with(157));
}

TEST_F(menu, skill_builder_menu_keeps_a_failed_drill_readable_until_a_key) {
  folder.write_file("zel_mts.hlp", menu_help_file);  // and no drill bank
  auto t = start("zel_sbm");
  ASSERT_TRUE(t->wait_for_text("<ESC> EXIT :  <F1>  HELP", wait_time))
      << t->dump();
  t->send_text("a");
  expect_error_held(*t, "ERROR : can't open file READ_FILE",
                    "<ESC> EXIT :  <F1>  HELP");
  EXPECT_EQ(topic_mark(*t), 0);
}

TEST_F(menu, skill_builder_menu_reports_a_drill_that_cannot_start) {
  temp_dir programs;
  programs.copy_in(program_path("zel_sbm"));
  session_options options;
  options.working_dir = folder.path();
  terminal_session t(programs / "zel_sbm", {}, options);
  ASSERT_TRUE(t.wait_for_text("Trigonometry", wait_time)) << t.dump();
  t.send_text("D");
  EXPECT_TRUE(t.wait_exit(wait_time).exited_with(99));
  EXPECT_TRUE(t.find("No such file or directory").has_value()) << t.dump();
}

}  // namespace
