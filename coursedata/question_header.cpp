// Header rows and question window shared by the question screens.
#include "question_header.h"

#include <cstdio>
#include <string>

#include "course_texts.h"
#include "screen.h"

namespace {

constexpr int label_attr = 7;
constexpr int value_attr = 3;
constexpr int question_window = 1;
constexpr size_t rule_length = 75;
// Each name is as wide as the longest, so that one overwrites the previous.
constexpr int topic_field_width = 21;

}  // namespace

void question_header(int question_number, int topic_number,
                     std::optional<std::string_view> student) {
  window_xy(0, 0, 1);
  window_puts(0, "QUESTION: ", label_attr);
  char number[16];
  std::snprintf(number, sizeof number, " %02d ", question_number);
  window_xy(0, 0, 11);
  window_puts(0, number, value_attr);
  if (student) {
    window_xy(0, 1, 1);
    window_puts(0, "STUDENT: ", label_attr);
    window_xy(0, 1, 12);
    window_puts_plain(0, *student, value_attr);
  }
  window_xy(0, 0, 48);
  window_puts(0, "TOPIC: ", label_attr);
  window_xy(0, 0, 54);
  window_puts(0, topic_label(topic_number, topic_field_width), value_attr);
  window_xy(0, 2, 1);
  window_puts(0, std::string(rule_length, '='), label_attr);
}

void open_question_window(const bank_buffer& lines, int start,
                          int question_lines) {
  make_window(question_window, "", 4, 1, question_lines + 5, 77, 0);
  window_open(question_window);
  window_xy(question_window, 0, 0);
  for (int i = start + 1; i <= start + question_lines; ++i) {
    window_puts(question_window, lines[i], value_attr);
  }
}

void close_question_window() {
  window_close(question_window, 1);
}
