// Every way out of a program gives the terminal back as it was found, a
// crash included; and a Ctrl-C while one program hands over to the next is
// taken by the next once it can act on it.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "terminal_session.h"

namespace {

const milliseconds timeout(5000);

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

struct crash_case {
  const char* how;
  int signal_number;
};

void PrintTo(const crash_case& c, std::ostream* out) {
  *out << c.how;
}

class crash : public testing::TestWithParam<crash_case> {};

TEST_P(crash, gives_the_terminal_back_and_ends_by_its_signal) {
  const crash_case& c = GetParam();
  terminal_session t(SESSION_DRIVER, {SESSION_DRIVER, "crash", c.how}, [] {
    session_options options;
    options.extra_env = own_handlers;
    return options;
  }());
  ASSERT_TRUE(t.wait_for_text("READY crash", timeout)) << t.dump();
  ASSERT_FALSE(cooked(t.modes())) << "the program's modes are raw";
  t.send_text("x");
  const exit_status status = t.wait_exit(timeout);
  EXPECT_EQ(status.ended, exit_status::how::signalled);
  EXPECT_EQ(status.value, c.signal_number);
  EXPECT_TRUE(cooked(t.modes()));
  // The keypad back in its normal mode and the cursor shown, after the
  // last screen.
  const std::string& out = t.output();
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
TEST(crash_report, goes_to_the_handler_set_before_once_the_terminal_is_back) {
  session_options options;
  options.extra_env = own_handlers;
  terminal_session t(SESSION_DRIVER,
                     {SESSION_DRIVER, "crash_reported", "abort"}, options);
  ASSERT_TRUE(t.wait_for_text("READY crash", timeout)) << t.dump();
  t.send_text("x");
  EXPECT_TRUE(t.wait_exit(timeout).exited_with(42));
  EXPECT_TRUE(cooked(t.modes()));
  const std::string& out = t.output();
  EXPECT_LT(out.rfind("\x1b[?1l\x1b>"), out.find("CRASH REPORTED"));
}

// The program that comes next finds Ctrl-C pending from the moment it
// starts (as when the student presses it during the hand-over) and ends in
// order once its handlers are in place, instead of dying of it.
TEST(hand_over, ctrl_c_before_the_handlers_waits_for_them) {
  {
    terminal_session t(SESSION_DRIVER, {SESSION_DRIVER, "replace"});
    ASSERT_TRUE(t.wait_for_text("READY replace", timeout)) << t.dump();
    t.send_text("x");
    const exit_status status = t.wait_exit(timeout);
    EXPECT_TRUE(status.exited_with(157))
        << "ended " << static_cast<int>(status.ended) << " " << status.value;
    EXPECT_TRUE(cooked(t.modes()));
  }
  {
    terminal_session t(SESSION_DRIVER, {SESSION_DRIVER, "spawn"});
    ASSERT_TRUE(t.wait_for_text("READY spawn", timeout)) << t.dump();
    t.send_text("x");
    EXPECT_TRUE(t.wait_for_text("CHILD ENDED 157", timeout)) << t.dump();
    t.send_text("x");
    EXPECT_TRUE(t.wait_exit(timeout).exited_with(0));
  }
}

}  // namespace
