#include "installed_fixture.h"

#include <utility>

namespace {

// A program that starts the others, in an install that may be a sanitizer
// build, needs longer than one program alone.
constexpr milliseconds launcher_wait{8000};
// No output for this long after the last key: the screen is whole.
constexpr milliseconds whole{60};

}  // namespace

installed_suite_test::installed_suite_test(bool every_course)
    : program_test("zel-math", ""), suite(every_course) {
  // The launcher links the installed course into each student's folder.
  course_tables = false;
  wait_limit = launcher_wait;
}

void installed_suite_test::start_launcher(std::vector<std::string> arguments,
                                          session_options options) {
  arguments.insert(arguments.begin(), "zel-math");
  session_options suite_options = suite.terminal_options();
  options.extra_env.insert(options.extra_env.begin(),
                           suite_options.extra_env.begin(),
                           suite_options.extra_env.end());
  if (options.working_dir.empty()) {
    options.working_dir = std::move(suite_options.working_dir);
  }
  start_executable(suite.bin("zel-math"), std::move(arguments),
                   std::move(options));
}

void installed_suite_test::expect_screen(std::string_view text) {
  ASSERT_NO_FATAL_FAILURE(expect_text(text));
  expect_settled(whole);
}

void installed_suite_test::reach_chooser() {
  expect_screen(" ZEL MATH COURSES ");
}

void installed_suite_test::reach_title() {
  expect_screen(" <SPACE BAR> START");
}

void installed_suite_test::reach_menu() {
  ASSERT_NO_FATAL_FAILURE(reach_title());
  run->send_key(key::space);
  expect_screen("<ESC> EXIT :  <F1> HELP");
}

void installed_suite_test::reach_test_help() {
  run->send_text("a");
  expect_screen("Press the SPACE BAR to begin");
}

void installed_suite_test::clear_for(const std::string& name) {
  run->send_text("y");
  ASSERT_NO_FATAL_FAILURE(expect_text("Enter Student Name:"));
  run->send_text(name + "\r");
  expect_screen("STUDENT: " + name);
}

void installed_suite_test::leave_menu() {
  ASSERT_NO_FATAL_FAILURE(expect_settled(whole));
  run->send_key(key::escape);
  expect_end(launcher_end);
}
