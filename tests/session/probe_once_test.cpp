// The terminal is asked what it can show once a session: the programs that
// the menus start take the answer from the first.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixtures.h"
#include "temp_dir.h"
#include "terminal_session.h"

namespace {

const milliseconds timeout(5000);

int count_of(std::string_view text, std::string_view what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

class probe_once : public testing::TestWithParam<terminal_answers> {};

TEST_P(probe_once, children_of_the_menu_do_not_ask_again) {
  temp_dir folder;
  zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
  zel_fixtures::write_help(folder.path(), "menu1.hlp");
  session_options options;
  options.working_dir = folder.path();
  options.answers = GetParam();
  terminal_session t(program_path("zel_ret"), {}, options);
  ASSERT_TRUE(t.wait_for_text("No options in progress", timeout)) << t.dump();
  for (int run = 0; run < 2; ++run) {
    t.send_text("a");
    ASSERT_TRUE(t.wait_for_text("zel_tst.hlp help page 0", timeout))
        << t.dump();
    t.send_text(" ");
    ASSERT_TRUE(t.wait_for_text(zel_fixtures::question_text(1), timeout));
    t.send_text("\x1b");
    ASSERT_TRUE(t.wait_for_text("Test Mode in progress", timeout)) << t.dump();
  }
  // zel_sbm in the menu's place, and a drill started by it.
  t.send_text("f");
  ASSERT_TRUE(t.wait_for_text("SKILL BUILDER MENU", timeout)) << t.dump();
  t.send_text("\x1b");
  ASSERT_TRUE(t.wait_for_text("Test Mode in progress", timeout)) << t.dump();
  t.wait_settled(milliseconds(50), timeout);
  EXPECT_EQ(count_of(t.output(), "\x1b[c"), 1) << "device attributes asked";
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
