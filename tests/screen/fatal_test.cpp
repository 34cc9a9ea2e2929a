// The fatal exit: 23 lines naming the message and the tag, status 99.
#include <string>

#include "fatal_exit.h"
#include "screen_fixture.h"

using fatal = screen_test;

TEST_F(fatal, make_window_checks_in_order) {
  // Slots 0 to 10 exist, so 11 is one too many, while a negative slot is a range error.
  EXPECT_FATAL_SCREEN(make_window(11, "", 0, 0, 1, 1, 0),
                      "too many windows MAKE_WINDOW");
  EXPECT_FATAL_SCREEN(make_window(-1, "", 0, 0, 1, 1, 0),
                      "range error MAKE_WINDOW");
  EXPECT_FATAL_SCREEN(make_window(-32768, "", 0, 0, 1, 1, 0),
                      "range error MAKE_WINDOW");
  // A left edge at column 79 is refused although a right edge there is fine: nothing would be left
  // to its right.
  EXPECT_FATAL_SCREEN(make_window(1, "", 0, 79, 1, 79, 0),
                      "range error MAKE_WINDOW");
  EXPECT_FATAL_SCREEN(make_window(1, "", -1, 0, 1, 1, 0),
                      "range error MAKE_WINDOW");
  // The right edge may be at most 79 and the bottom at most 24, the last column and row of an 80
  // by 25 screen; one more in either gives this message.
  EXPECT_FATAL_SCREEN(make_window(1, "", 0, 0, 1, 80, 0),
                      "window won't fit MAKE_WINDOW");
  EXPECT_FATAL_SCREEN(make_window(1, "", 0, 0, 25, 1, 0),
                      "window won't fit MAKE_WINDOW");
  make_window(10, "", 0, 0, 24, 79, 0);  // the last slot and column are fine
  EXPECT_TRUE(window_table[10].save_buf);
}

// Each of the 23 lines holds at most 126 characters and its line end.
TEST_F(fatal, a_tag_too_long_for_the_line_is_cut) {
  const std::string tag(300, 'T');
  // "ERROR : I/O error " takes 18 of the 126 characters, which leaves 108 of the 300 in the tag.
  EXPECT_FATAL_OUTPUT(error_exit(error_io, tag.c_str()),
                      "(ERROR : I/O error T{108}\n){23}");
}

TEST_F(fatal, writes_and_reads_need_an_open_window) {
  make_window(2, "", 2, 2, 5, 20, 0);
  // Making a window does not open it, so each call is refused at this point.
  EXPECT_FATAL_SCREEN(window_puts(2, "x", 7), "window not active WINDOW_PUTS");
  EXPECT_FATAL_SCREEN(window_putchar(2, 'x', 7),
                      "window not active WINDOW_PUTCHAR");
  EXPECT_FATAL_SCREEN(window_getche(2), "window not active WINDOW_GETCHE");
  EXPECT_FATAL_SCREEN(window_getchx(2), "window not active WINDOW_GETCHX");
  window_open(2);
  window_close(2, 0);
  // Closing brings back the refusal, though the window is still made.
  EXPECT_FATAL_SCREEN(window_puts(2, "x", 7), "window not active WINDOW_PUTS");
}

TEST_F(fatal, window_xy_refuses_negative_positions_and_no_interior) {
  make_window(2, "", 2, 2, 5, 20, 0);
  EXPECT_FATAL_SCREEN(window_xy(2, -1, 0), "range error WINDOW_XY");
  EXPECT_FATAL_SCREEN(window_xy(2, 0, -1), "range error WINDOW_XY");
  // Rows 2 and 3 are both border, so even position 0, 0 has no cell to stand for.
  make_window(3, "", 2, 2, 3, 20, 0);
  EXPECT_FATAL_SCREEN(window_xy(3, 0, 0), "range error WINDOW_XY");
}

TEST_F(fatal, display_mode_without_a_text_screen) {
  // Standard output is not a terminal under the test runner.
  EXPECT_FATAL_SCREEN(check_display_mode(),
                      "video must be in 80 column text mode MAIN");
}
