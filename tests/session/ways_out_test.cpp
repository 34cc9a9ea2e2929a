// Every way out of a program gives the terminal back as it was found, a
// crash included; and a Ctrl-C while one program hands over to the next is
// taken by the next once it can act on it.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "program_test.h"

namespace {

// The sanitizers would take the crash signals for their own report; here
// the program's handlers are what is tested.
const std::vector<std::string> own_handlers = {
    "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:"
    "handle_sigill=0:handle_abort=0:detect_leaks=0",
    "UBSAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:"
    "handle_sigill=0:handle_abort=0"};

// The modes a terminal has before any program takes it.
bool cooked(const termios& modes) {
  return (modes.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG) &&
         (modes.c_iflag & ICRNL) != 0;
}

// The session driver, which plays one way out at each start.
class way_out : public program_test {
 protected:
  way_out() {
    course_tables = false;
    wait_limit = milliseconds(5000);
  }
  void start_driver(std::vector<std::string> arguments,
                    session_options options = {}) {
    arguments.insert(arguments.begin(), SESSION_DRIVER);
    start_executable(SESSION_DRIVER, std::move(arguments), std::move(options));
  }
  // With the program's own crash handlers in place of the sanitizers'.
  void start_crashing(const char* way, const char* how) {
    session_options options;
    options.extra_env = own_handlers;
    start_driver({way, how}, options);
  }
};

struct crash_case {
  const char* how;
  int signal_number;
};

void PrintTo(const crash_case& c, std::ostream* out) {
  *out << c.how;
}

class crash : public way_out, public testing::WithParamInterface<crash_case> {};

TEST_P(crash, gives_the_terminal_back_and_ends_by_its_signal) {
  const crash_case& c = GetParam();
  start_crashing("crash", c.how);
  expect_text("READY crash");
  ASSERT_FALSE(cooked(run->modes())) << "the program's modes are raw";
  run->send_text("x");
  expect_killed(c.signal_number);
  EXPECT_TRUE(cooked(run->modes()));
  // The keypad back in its normal mode and the cursor shown, after the
  // last screen.
  const std::string& out = run->output();
  const size_t keypad_off = out.rfind("\x1b[?1l\x1b>");
  ASSERT_NE(keypad_off, std::string::npos);
  EXPECT_GT(keypad_off, out.rfind("\x1b[?1h\x1b="));
  EXPECT_NE(out.find("\x1b[?25h", out.rfind("READY")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    signals, crash,
    testing::Values(crash_case{"segv", SIGSEGV}, crash_case{"abort", SIGABRT},
                    crash_case{"bus", SIGBUS}, crash_case{"fpe", SIGFPE},
                    crash_case{"ill", SIGILL}, crash_case{"throw", SIGABRT}),
    [](const auto& info) { return std::string(info.param.how); });

// A handler that was there before (a sanitizer's report, a fuzzer's) still
// gets the crash, once the terminal is back.
using crash_report = way_out;

TEST_F(crash_report, goes_to_the_handler_set_before_once_the_terminal_is_back) {
  start_crashing("crash_reported", "abort");
  expect_text("READY crash");
  run->send_text("x");
  expect_end(42);
  EXPECT_TRUE(cooked(run->modes()));
  const std::string& out = run->output();
  EXPECT_LT(out.rfind("\x1b[?1l\x1b>"), out.find("CRASH REPORTED"));
}

// The program that comes next finds Ctrl-C pending from the moment it
// starts (as when the student presses it during the hand-over) and ends in
// order once its handlers are in place, instead of dying of it.
using hand_over = way_out;

TEST_F(hand_over, ctrl_c_before_the_handlers_waits_for_them) {
  start_driver({"replace"});
  expect_text("READY replace");
  run->send_text("x");
  expect_end(orderly_end);
  EXPECT_TRUE(cooked(run->modes()));

  start_driver({"spawn"});
  expect_text("READY spawn");
  run->send_text("x");
  expect_text("CHILD ENDED 157");
  run->send_text("x");
  expect_end(0);
}

}  // namespace
