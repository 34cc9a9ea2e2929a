// The start-up probe leaves no trace in tmux: a private tmux server runs the
// menu, and the pane's title, its bell flag and its text are compared before
// and after. tmux takes an APC string (the kitty graphics query) for the
// pane's title, which then stays for the rest of the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu_session.h"

namespace {

// A terminal in kitty that runs tmux passes the kitty variables on to the
// programs inside; the probe must see that it is inside tmux all the same.
class tmux_probe : public menu_in_tmux,
                   public testing::WithParamInterface<const char*> {};

TEST_P(tmux_probe, leaves_the_pane_title_the_bell_and_the_text_alone) {
  // The program waits for a line, so that the title can be read first.
  if (const auto said = start_in_tmux(
          "read line; exec " + program_path("zel_ret").string(), GetParam())) {
    GTEST_SKIP() << "tmux cannot start here: " << *said;
  }
  tmux("set-option -t zel remain-on-exit on");
  const std::string title_before = tmux.format("#{pane_title}");
  ASSERT_FALSE(title_before.empty());

  tmux("send-keys -t zel Enter");
  expect_pane("No options in progress");
  // The test mode starts as a child and takes the probe's answer.
  tmux("send-keys -t zel a");
  expect_pane("help page 0");
  tmux("send-keys -t zel Space");
  tmux("send-keys -t zel Escape");
  expect_pane("Test Mode in progress");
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
