// A window of 80 x 24, as xterm, most desktop terminals and tmux with its
// status line open: the terminal is asked for the 25th row and, where it
// grants it, given its size back at the end; where it does not, the screen
// is shown in 24 rows, the row that carries least left out.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "fixtures.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

constexpr milliseconds wait_time{8000};
constexpr std::string_view size_request = "\x1b[8;25;80t";
const std::regex any_size_request("\x1b\\[8;[0-9]+;[0-9]+t");

class short_window : public testing::Test {
 protected:
  short_window() {
    zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
    zel_fixtures::write_help(folder.path(), "menu1.hlp");
  }
  std::unique_ptr<terminal_session> start(session_options options) {
    options.working_dir = folder.path();
    return std::make_unique<terminal_session>(
        program_path("zel_ret"), std::vector<std::string>{}, options);
  }
  temp_dir folder;
};

TEST_F(short_window, shows_the_menu_in_24_rows_with_its_title_in_the_terminal) {
  session_options options;
  options.rows = 24;
  auto t = start(options);
  ASSERT_TRUE(t->wait_for_text("<ESC> EXIT :  <F1> HELP", wait_time))
      << t->dump();
  ASSERT_TRUE(t->wait_settled(milliseconds(60), wait_time));
  // The top border is left out; every other row moves up by one.
  EXPECT_TRUE(t->row_text(1).starts_with("\xb3STATUS:  No options in progress"))
      << t->dump();
  EXPECT_TRUE(t->row_text(23).starts_with("\xc0\xc4\xc4")) << t->dump();
  EXPECT_EQ(t->find("ZEL MATH MENU"), std::nullopt) << t->dump();
  EXPECT_NE(t->output().find("\x1b]2;ZEL MATH MENU : TEST #2\x07"),
            std::string::npos);
  // The request for the 25th row went out, and was not granted.
  EXPECT_NE(t->output().find(size_request), std::string::npos);
  // The menu works as in 25 rows: its mark and its keys.
  const auto mark = t->find("[X]");
  ASSERT_TRUE(mark) << t->dump();
  t->send_key(key::down);
  ASSERT_TRUE(t->wait_settled(milliseconds(60), wait_time));
  ASSERT_TRUE(t->find("[X]")) << t->dump();
  EXPECT_GT(t->find("[X]")->row, mark->row);
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(wait_time).exited_with(157));
}

TEST_F(short_window, a_terminal_that_grows_shows_all_25_rows_and_shrinks_back) {
  session_options options;
  options.rows = 24;
  options.grants_size_requests = true;
  auto t = start(options);
  ASSERT_TRUE(t->wait_for_text(" ZEL MATH MENU : TEST #2 ", wait_time))
      << t->dump();
  EXPECT_EQ(t->rows(), 25);
  EXPECT_TRUE(t->row_text(0).starts_with("\xda\xc4")) << t->dump();
  ASSERT_TRUE(t->wait_settled(milliseconds(60), wait_time));
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(wait_time).exited_with(157));
  EXPECT_EQ(t->rows(), 24);
}

// No request where the window has its 25 rows or is smaller than 24.
TEST_F(short_window, asks_to_grow_only_a_window_one_row_short) {
  for (const int rows : {25, 23}) {
    SCOPED_TRACE(rows);
    session_options options;
    options.rows = rows;
    auto t = start(options);
    t->wait_settled(milliseconds(200), wait_time);
    EXPECT_FALSE(std::regex_search(t->output(), any_size_request));
    t->send_key(key::escape);
  }
}

}  // namespace
