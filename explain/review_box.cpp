#include "review_box.h"

#include <array>

#include "screen.h"

namespace {

constexpr int box_window = 3;
constexpr int message_attr = 13;
constexpr int prompt_attr = 7;

const std::array<const char*, 4> review_message = {
    "",
    "",
    "                  FIRST QUESTION  ",
    "                   LAST QUESTION  ",
};

}  // namespace

uint16_t review_box(int index) {
  window_open(box_window);
  window_xy(box_window, 1, 0);
  window_puts(box_window, review_message[index], message_attr);
  window_xy(box_window, 5, 0);
  window_puts(box_window, "     SPACE BAR to CONTINUE :  <ESC> to EXIT",
              prompt_attr);
  uint16_t key = 0;
  for (;;) {
    key = window_getche(0);
    const char c = static_cast<char>(key & 0xFF);
    if (c == ' ' || c == char_escape) break;
  }
  window_close(box_window, 0);
  return key;
}
