// The main menu as the session tests run it: zel_ret in a folder that holds
// the test mode's course and the menu's help, so that option A starts a
// test; in the fixture's pseudo-terminal, or in a private tmux whose pane
// is read through tmux.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "fixtures.h"
#include "private_tmux.h"
#include "program_test.h"

class menu_session : public program_test {
 protected:
  menu_session() : program_test("zel_ret", "menu1.hlp") {
    zel_fixtures::write_course(folder.path(), "zel_tst.hlp", {});
    zel_fixtures::write_help(folder.path(), help_name);
  }
};

class menu_in_tmux : public menu_session {
 protected:
  void SetUp() override {
    if (!has_tmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh)";
  }

  // Session "zel", 80 x 25, in the test's folder, running `script` under
  // sh -c, with `flags` of tmux's new-session. What tmux said
  // when it could not start it; nothing when it did.
  std::optional<std::string> start_in_tmux(const std::string& script,
                                           const std::string& flags = "") {
    int status = -1;
    const std::string said =
        tmux("new-session -d -s zel -x 80 -y 25 -c '" + folder.path().string() +
                 "' " + flags + " \"sh -c '" + script + "'\"",
             &status);
    if (status != 0) return said;
    return std::nullopt;
  }

  // The pane shows `text`.
  void expect_pane(std::string_view text) {
    ASSERT_TRUE(tmux.wait_for([&](const std::string& pane) {
      return pane.find(text) != std::string::npos;
    })) << text
        << "\n"
        << tmux.pane_text();
  }

  private_tmux tmux{folder};
};
