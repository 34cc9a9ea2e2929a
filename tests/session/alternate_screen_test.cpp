// The shell's screen given back: in a real terminal (a private tmux) the
// lines the shell showed before the suite are there again after it, and the
// cursor where it was.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "private_tmux.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

TEST(alternate_screen, the_shell_lines_and_cursor_come_back_after_the_session) {
  if (!has_tmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh)";
  temp_dir folder;
  zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
  zel_fixtures::write_help(folder.path(), "menu1.hlp");
  private_tmux tmux(folder);
  int status = -1;
  const std::string started = tmux(
      "new-session -d -s zel -x 80 -y 25 -c '" + folder.path().string() +
          "' \"sh -c 'echo shell line one; echo shell line two; read line; " +
          program_path("zel_ret").string() + "; echo back; read line'\"",
      &status);
  if (status != 0) GTEST_SKIP() << "tmux cannot start here: " << started;
  ASSERT_TRUE(tmux.wait_for([](const std::string& text) {
    return text.find("shell line two") != std::string::npos;
  })) << tmux.pane_text();
  tmux("send-keys -t zel Enter");
  ASSERT_TRUE(tmux.wait_for([](const std::string& text) {
    return text.find("No options in progress") != std::string::npos;
  })) << tmux.pane_text();
  EXPECT_EQ(tmux.pane_text().find("shell line"), std::string::npos);
  tmux("send-keys -t zel Escape");
  // The shell goes on where the cursor was: below its lines and the line
  // it read.
  ASSERT_TRUE(tmux.wait_for([](const std::string& text) {
    return text.find("back") != std::string::npos;
  })) << tmux.pane_text();
  const std::string text = tmux.pane_text();
  EXPECT_TRUE(text.starts_with("shell line one\nshell line two\n\nback\n"))
      << text;
  EXPECT_EQ(text.find("MENU"), std::string::npos) << text;
  EXPECT_EQ(text.find("No options"), std::string::npos) << text;
  tmux("send-keys -t zel Enter");
}

}  // namespace
