/*
 * Checks that menu markup prints a tilde as it is and colours emphasis yellow.
 */
#include "screen_fixture.h"

using menu_markup = screen_test;

TEST_F(menu_markup, tilde_is_ordinary_and_emphasis_is_yellow) {
  make_window(0, "", 0, 0, 24, 78, 1);
  window_open(0);
  window_xy(0, 0, 0);
  window_puts(0, "~4@e}", 7);
  EXPECT_EQ(text_at(1, 1, 3), "~4e");
  EXPECT_EQ(attr_at(1, 3), 0x0E);
}
