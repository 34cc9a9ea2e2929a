/*
 * Draws the tallies, which the question screen raises through the pointers in its options, and
 * then holds the program until the closing key arrives. The caller's layout picks the rows and
 * topics; the mode picks both the message and the key.
 */
#include "topic_status.h"

#include <array>
#include <cstdio>

#include "course_texts.h"
#include "screen.h"
#include "tutor_windows.h"

topic_tally topic_seen{};
topic_tally topic_correct{};

namespace {

constexpr int text_attr = attr_light_grey;
constexpr int count_attr = attr_light_magenta;

constexpr int status_name_width = 23;

// Indexed by mode, so the order must match the box_ constants and a mode must be 0 to 2.
const std::array<const char*, 3> box_message = {
    "                                      ",
    " TEST COMPLETED ",
    " LAST QUESTION  ",
};

}  // namespace

void show_topic_status(const status_layout& layout, int mode) {
  window_open(status_window);
  window_clear(status_window);
  window_xy(status_window, layout.heading_row, 0);
  window_puts(status_window, "  TOPIC               QUESTIONS SEEN   CORRECT ",
              text_attr);
  for (int t = layout.first_topic; t <= layout.last_topic; ++t) {
    char line[64];
    std::snprintf(line, sizeof line, " %s     %2d          %2d ",
                  topic_label(t, status_name_width).c_str(), topic_seen[t],
                  topic_correct[t]);
    // Subtracting the first topic puts it directly under the heading whatever its number: with
    // heading row 0 and first topic 1, topic 3 goes to row 3.
    window_xy(status_window, layout.heading_row + 1 + t - layout.first_topic,
              0);
    window_puts(status_window, line, count_attr);
  }
  window_xy(status_window, layout.message_row, 17);
  window_puts(status_window, box_message[mode], text_attr);
  if (mode == box_last_question) {
    window_xy(status_window, layout.prompt_row, 20);
    window_puts(status_window, "<ESC> EXIT", text_attr);
    wait_for_character(27);
  } else {
    window_xy(status_window, layout.prompt_row, 15);
    window_puts(status_window, "<SPACE BAR> CONTINUE", text_attr);
    wait_for_character(' ');
  }
  window_close(status_window, 0);
}
