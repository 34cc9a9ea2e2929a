// A window of 80 x 24, as xterm, most desktop terminals and tmux with its
// status line open: the terminal is asked for the 25th row and, where it
// grants it, given its size back at the end; where it does not, the screen
// is shown in 24 rows, the row that carries least left out.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "menu_session.h"

namespace {

constexpr std::string_view size_request = "\x1b[8;25;80t";
const std::regex any_size_request("\x1b\\[8;[0-9]+;[0-9]+t");

class short_window : public menu_session {
 protected:
  short_window() { wait_limit = milliseconds(8000); }
  // The menu in a window of `rows` rows.
  void start_in_rows(int rows, bool grants_size_requests = false) {
    session_options options;
    options.rows = rows;
    options.grants_size_requests = grants_size_requests;
    start_program(options);
  }
};

TEST_F(short_window, shows_the_menu_in_24_rows_with_its_title_in_the_terminal) {
  start_in_rows(24);
  expect_text("<ESC> EXIT :  <F1> HELP");
  expect_settled(milliseconds(60));
  // The top border is left out; every other row moves up by one.
  EXPECT_TRUE(
      run->row_text(1).starts_with("\xb3STATUS:  No options in progress"))
      << run->dump();
  EXPECT_TRUE(run->row_text(23).starts_with("\xc0\xc4\xc4")) << run->dump();
  EXPECT_EQ(run->find("ZEL MATH MENU"), std::nullopt) << run->dump();
  EXPECT_NE(run->output().find("\x1b]2;ZEL MATH MENU : TEST #2\x07"),
            std::string::npos);
  // The request for the 25th row went out, and was not granted.
  EXPECT_NE(run->output().find(size_request), std::string::npos);
  // The menu works as in 25 rows: its mark and its keys.
  const auto mark = run->find("[X]");
  ASSERT_TRUE(mark) << run->dump();
  run->send_key(key::down);
  expect_settled(milliseconds(60));
  ASSERT_TRUE(run->find("[X]")) << run->dump();
  EXPECT_GT(run->find("[X]")->row, mark->row);
  run->send_key(key::escape);
  expect_end();
}

TEST_F(short_window, a_terminal_that_grows_shows_all_25_rows_and_shrinks_back) {
  start_in_rows(24, true);
  expect_text(" ZEL MATH MENU : TEST #2 ");
  EXPECT_EQ(run->rows(), 25);
  EXPECT_TRUE(run->row_text(0).starts_with("\xda\xc4")) << run->dump();
  expect_settled(milliseconds(60));
  run->send_key(key::escape);
  expect_end();
  EXPECT_EQ(run->rows(), 24);
}

// No request where the window has its 25 rows or is smaller than 24.
TEST_F(short_window, asks_to_grow_only_a_window_one_row_short) {
  for (const int rows : {25, 23}) {
    SCOPED_TRACE(rows);
    start_in_rows(rows);
    expect_settled(milliseconds(200));
    EXPECT_FALSE(std::regex_search(run->output(), any_size_request));
    run->send_key(key::escape);
  }
}

}  // namespace
