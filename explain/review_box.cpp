/*
 * Opens the box with one message and holds the program until space or ESC, then closes it and
 * hands that key back.
 */
#include "review_box.h"

#include <array>

#include "explain_windows.h"
#include "screen.h"

namespace {

constexpr int message_attr = attr_light_magenta;
constexpr int prompt_attr = attr_light_grey;

// The first two entries are blank so that review_first_question (2) and review_last_question (3)
// index the table directly.
const std::array<const char*, 4> review_message = {
    "",
    "",
    "                  FIRST QUESTION  ",
    "                   LAST QUESTION  ",
};

}  // namespace

uint16_t review_box(int index) {
  window_open(review_box_window);
  window_xy(review_box_window, 1, 0);
  window_puts(review_box_window, review_message[index], message_attr);
  window_xy(review_box_window, 5, 0);
  window_puts(review_box_window, "     SPACE BAR to CONTINUE :  <ESC> to EXIT",
              prompt_attr);
  uint16_t key = 0;
  for (;;) {
    key = window_getche(frame_window);
    // The character sits in the low byte; keys other than the two are read and dropped.
    const char c = static_cast<char>(key & 0xFF);
    if (c == ' ' || c == char_escape) break;
  }
  window_close(review_box_window, 0);
  return key;
}
