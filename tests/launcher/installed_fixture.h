// The installed suite's tests: zel-math started from the moved install in a
// pseudo-terminal, its screens read through the program-test fixture's
// helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installed_suite.h"
#include "program_test.h"

class installed_suite_test : public program_test {
 protected:
  // With `every_course` false only the bundled course stays installed, so
  // that a start goes to its title screen without the course chooser.
  explicit installed_suite_test(bool every_course = false);

  // zel-math with `arguments`, in the suite's folder with its data folder
  // and the clock's test seam; `options` may name the TERM and add to the
  // environment.
  void start_launcher(std::vector<std::string> arguments = {},
                      session_options options = {});

  // `text` on the screen, and the screen whole: the program has answered
  // every key sent so far.
  void expect_screen(std::string_view text);
  // The chooser of the installed courses, whole.
  void reach_chooser();
  // The title screen, whole.
  void reach_title();
  // The title screen left with the Space bar for the menu, whole.
  void reach_menu();
  // Option A from the menu: the bundled test's first help page, whole, so
  // that the Space bar that leaves it reaches the test and not its start.
  void reach_test_help();
  // Option E's question (clear the score file?) answered Y: `name` entered
  // as the new one, and the menu whole with it.
  void clear_for(const std::string& name);
  // The menu, or any screen ESC leaves for the shell, left: zel-math ends
  // with status 0 once the screen has answered every key.
  void leave_menu();

  installed_suite suite;
};

// The launcher's status when the student leaves it.
inline constexpr int launcher_end = 0;
