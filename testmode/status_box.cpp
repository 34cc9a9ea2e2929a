/*
 * Opens a box with either the answer counts or one fixed message, waits for Space and closes it
 * again. The counts are taken from answers at each showing, so they need no upkeep elsewhere. In
 * the review box ESC ends the program through leave_test, which does not return.
 */
#include "status_box.h"

#include <array>
#include <cstdio>

#include "scores.h"
#include "screen.h"
#include "test_clock.h"
#include "test_windows.h"

namespace {

// Indexed by status_box_message, so the order must follow that enum. Entry 0 is empty because that
// index shows the counts.
const std::array<const char*, 5> status_message = {
    "",
    "                  TEST COMPLETED  ",
    "                  FIRST QUESTION  ",
    "                  TEST COMPLETED  ",
    "                   TIME EXPIRED   ",
};

const std::array<const char*, 3> count_labels = {
    " Questions viewed    ",
    " Questions answered  ",
    " Questions skipped   ",
};

void show_counts(std::string_view text) {
  window_xy(status_window, 1, 17);
  window_puts(status_window, text, attr_light_red);
  int answered = 0;
  int skipped = 0;
  for (const int code : answers) {
    // A code of 0 counts nowhere, so viewed is the sum of the other two: 30 letters and 4 skips
    // give 34.
    if (code >= 1 && code <= 5) ++answered;
    if (code == answer_skipped) ++skipped;
  }
  const std::array<int, 3> counts = {answered + skipped, answered, skipped};
  for (int k = 0; k < 3; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "%s   %2d", count_labels[k], counts[k]);
    window_xy(status_window, k + 2, 12);
    window_puts(status_window, line, attr_light_magenta);
  }
}

char next_character() {
  // A key without a character becomes 0 here, which matches neither Space nor ESC, so the caller
  // reads on.
  return static_cast<char>(window_getche(frame_window) & 0xFF);
}

}  // namespace

void status_box(status_box_message index, std::string_view text) {
  window_open(status_window);
  if (index == status_counts) {
    show_counts(text);
  } else {
    window_xy(status_window, 1, 0);
    window_puts(status_window, status_message[index], attr_light_magenta);
  }
  if (index == status_review_test) {
    window_xy(status_window, 5, 7);
    window_puts(status_window, "<SPACE BAR> REVIEW TEST :  <ESC> EXIT",
                attr_light_grey);
    for (char c = next_character(); c != ' '; c = next_character()) {
      if (c == char_escape) leave_test();
    }
  } else {
    window_xy(status_window, 5, 15);
    window_puts(status_window, "<SPACE BAR> CONTINUE", attr_light_grey);
    wait_for_character(' ');
  }
  window_close(status_window, 0);
}
