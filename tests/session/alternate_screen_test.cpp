// The shell's screen given back: in a real terminal (a private tmux) the
// lines the shell showed before the suite are there again after it, and the
// cursor where it was.
#include <gtest/gtest.h>

#include <string>

#include "menu_session.h"

namespace {

using alternate_screen = menu_in_tmux;

TEST_F(alternate_screen,
       the_shell_lines_and_cursor_come_back_after_the_session) {
  if (const auto said = start_in_tmux(
          "echo shell line one; echo shell line two; read line; " +
          program_path("zel_ret").string() + "; echo back; read line")) {
    GTEST_SKIP() << "tmux cannot start here: " << *said;
  }
  expect_pane("shell line two");
  tmux("send-keys -t zel Enter");
  expect_pane("No options in progress");
  EXPECT_EQ(tmux.pane_text().find("shell line"), std::string::npos);
  tmux("send-keys -t zel Escape");
  // The shell goes on where the cursor was: below its lines and the line
  // it read.
  expect_pane("back");
  const std::string text = tmux.pane_text();
  EXPECT_TRUE(text.starts_with("shell line one\nshell line two\n\nback\n"))
      << text;
  EXPECT_EQ(text.find("MENU"), std::string::npos) << text;
  EXPECT_EQ(text.find("No options"), std::string::npos) << text;
  tmux("send-keys -t zel Enter");
}

}  // namespace
