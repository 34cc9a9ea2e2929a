// The start-up probe leaves no trace in tmux: a private tmux server runs the
// menu, and the pane's title, its bell flag and its text are compared before
// and after. tmux takes an APC string (the kitty graphics query) for the
// pane's title, which then stays for the rest of the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "fixtures.h"
#include "private_tmux.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

using namespace std::chrono_literals;

// A terminal in kitty that runs tmux passes the kitty variables on to the
// programs inside; the probe must see that it is inside tmux all the same.
class tmux_probe : public testing::TestWithParam<const char*> {};

TEST_P(tmux_probe, leaves_the_pane_title_the_bell_and_the_text_alone) {
  if (!has_tmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh)";
  temp_dir folder;
  zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
  zel_fixtures::write_help(folder.path(), "menu1.hlp");
  private_tmux tmux(folder);
  // The program waits for a line, so that the title can be read first.
  int status = -1;
  const std::string started =
      tmux("new-session -d -s zel -x 80 -y 25 -c '" + folder.path().string() +
               "' " + GetParam() + " \"sh -c 'read line; exec " +
               program_path("zel_ret").string() + "'\"",
           &status);
  if (status != 0) GTEST_SKIP() << "tmux cannot start here: " << started;
  tmux("set-option -t zel remain-on-exit on");
  const std::string title_before = tmux.format("#{pane_title}");
  ASSERT_FALSE(title_before.empty());

  tmux("send-keys -t zel Enter");
  ASSERT_TRUE(tmux.wait_for([](const std::string& text) {
    return text.find("No options in progress") != std::string::npos;
  })) << tmux.pane_text();
  // The test mode starts as a child and takes the probe's answer.
  tmux("send-keys -t zel a");
  ASSERT_TRUE(tmux.wait_for([](const std::string& text) {
    return text.find("help page 0") != std::string::npos;
  })) << tmux.pane_text();
  tmux("send-keys -t zel Space");
  tmux("send-keys -t zel Escape");
  ASSERT_TRUE(tmux.wait_for([](const std::string& text) {
    return text.find("Test Mode in progress") != std::string::npos;
  })) << tmux.pane_text();
  tmux("send-keys -t zel Escape");
  ASSERT_TRUE(tmux.wait_for([&](const std::string&) {
    return tmux.format("#{pane_dead}") == "1";
  })) << tmux.pane_text();

  EXPECT_EQ(tmux.format("#{pane_title}"), title_before);
  EXPECT_EQ(tmux.format("#{window_bell_flag}"), "0");
  // The menu cleared the screen when it ended: nothing of the probe (its
  // query or a terminal's answer) is left in the pane, above tmux's own
  // line about the ended program.
  std::string text = tmux.pane_text();
  text.erase(std::min(text.find("Pane is dead"), text.size()));
  EXPECT_EQ(text.find_first_not_of(" \n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    environments, tmux_probe,
    testing::Values("", "-e KITTY_WINDOW_ID=1 -e TERM_PROGRAM=kitty"),
    [](const auto& info) {
      return std::string(*info.param == '\0' ? "plain" : "from_kitty");
    });

}  // namespace
