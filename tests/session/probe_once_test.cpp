// The terminal is asked what it can show once a session: the programs that
// the menus start take the answer from the first.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "menu_session.h"

namespace {

int count_of(std::string_view text, std::string_view what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

class probe_once : public menu_session,
                   public testing::WithParamInterface<terminal_answers> {
 protected:
  probe_once() { wait_limit = milliseconds(5000); }
};

TEST_P(probe_once, children_of_the_menu_do_not_ask_again) {
  session_options options;
  options.answers = GetParam();
  start_program(options);
  expect_text("No options in progress");
  for (int round = 0; round < 2; ++round) {
    run->send_text("a");
    expect_text("zel_tst.hlp help page 0");
    run->send_text(" ");
    expect_text(zel_fixtures::question_text(1));
    run->send_text("\x1b");
    expect_text("Test Mode in progress");
  }
  // zel_sbm in the menu's place, and a drill started by it.
  run->send_text("f");
  expect_text("SKILL BUILDER MENU");
  run->send_text("\x1b");
  expect_text("Test Mode in progress");
  expect_settled(milliseconds(50));
  EXPECT_EQ(count_of(run->output(), "\x1b[c"), 1) << "device attributes asked";
}

INSTANTIATE_TEST_SUITE_P(terminals, probe_once,
                         testing::Values(terminal_answers::as_libvterm,
                                         terminal_answers::nothing),
                         [](const auto& info) {
                           return info.param == terminal_answers::nothing
                                      ? "silent"
                                      : "answering";
                         });

}  // namespace
