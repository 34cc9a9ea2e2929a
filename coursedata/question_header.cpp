// Header rows and question window shared by the question screens.
#include "question_header.h"

#include <cstdio>
#include <string>

#include "bank_text.h"
#include "course_texts.h"
#include "pc.h"
#include "screen.h"

namespace {

constexpr int label_attr = attr_light_grey;
constexpr int value_attr = attr_cyan;
constexpr size_t rule_length = 75;
// Each name is as wide as the longest, so that one overwrites the previous.
constexpr int topic_field_width = 21;
constexpr int question_width = 75;      // window 1, columns 2 to 76
constexpr int most_question_rows = 15;  // down to the row above the prompt
constexpr size_t marked_line_width = 76;

}  // namespace

void question_header(int question_number, int topic_number,
                     std::optional<std::string_view> student) {
  window_xy(frame_window, 0, 1);
  window_puts(frame_window, "QUESTION: ", label_attr);
  char number[16];
  std::snprintf(number, sizeof number, " %02d ", question_number);
  window_xy(frame_window, 0, 11);
  window_puts(frame_window, number, value_attr);
  if (student) {
    window_xy(frame_window, 1, 1);
    window_puts(frame_window, "STUDENT: ", label_attr);
    window_xy(frame_window, 1, 12);
    window_puts_plain(frame_window, *student, value_attr);
  }
  window_xy(frame_window, 0, 48);
  window_puts(frame_window, "TOPIC: ", label_attr);
  window_xy(frame_window, 0, 54);
  window_puts(frame_window, topic_label(topic_number, topic_field_width),
              value_attr);
  window_xy(frame_window, 2, 1);
  // The rule only divides the screen; a screen reader would spell it out.
  window_puts(frame_window,
              std::string(rule_length, screen_reader_mode() ? ' ' : '='),
              label_attr);
  // A new question is read from its header down.
  window_attention(frame_window, 0, 1);
}

int open_question_window(const bank_buffer& lines, int start,
                         int question_lines) {
  const text_block block = bank_text(lines, start + 1, question_lines,
                                     question_width, most_question_rows);
  make_window(question_window, "", 4, 1, block.rows + 5, 77, 0);
  window_open(question_window);
  window_xy(question_window, 0, 0);
  write_bank_text(question_window, lines, block, value_attr);
  return block.rows;
}

void close_question_window() {
  window_close(question_window, 1);
}

void marked_line(int row, std::string_view place, std::string_view more) {
  std::string line = " MARKED: ";
  line += place;
  if (!more.empty()) {
    line += "   ";
    line += more;
  }
  line.resize(marked_line_width, ' ');
  window_xy(frame_window, row, 0);
  window_puts(frame_window, line, label_attr);
  window_attention(frame_window, row, 1);
}
