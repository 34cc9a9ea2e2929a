// Drawing and printing the score report.
#include "report.h"

#include <cstdarg>
#include <cstdio>

#include "course_texts.h"
#include "pc.h"
#include "screen.h"

namespace {

constexpr int attr_label = attr_light_grey;
constexpr int attr_value = attr_cyan;
constexpr int attr_printing = attr_light_green;

// Each label is 43 characters, so that the columns behind it line up.
constexpr int label_width = 43;

std::string group_label(int g) {
  return topic_group_label(g, label_width);
}
std::string topic_row_label(int k) {
  return topic_label(k, label_width);
}

// Every line of the report is shorter than 80 characters.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format,
                                                            ...) {
  char line[96];
  va_list values;
  va_start(values, format);
  std::vsnprintf(line, sizeof line, format, values);
  va_end(values);
  return line;
}

std::string total_percent(const score_tallies& t) {
  return tenths_text(percent_correct(t.correct, question_count), 4);
}

void put_at(int row, int col, const std::string& text, int attr) {
  window_xy(frame_window, row, col);
  window_puts(frame_window, text, attr);
}

// A group or topic row of the screen table.
std::string screen_row(const char* label, int questions, int correct) {
  return formatted(" %s       %2d        %2d      %s     ", label, questions,
                   correct,
                   tenths_text(percent_correct(correct, questions), 5).c_str());
}

// The same row as printed: one blank more after the label, one fewer before
// the percentage, none behind it.
std::string printed_row(const char* label, int questions, int correct) {
  return formatted(
      " %s        %2d        %2d     %s%s", label, questions, correct,
      tenths_text(percent_correct(correct, questions), 5).c_str(), "\n");
}

// The name goes to the printer as held; any control code but its line end
// is sent as a blank, so that the data cannot steer the printer.
std::string printable_name(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && c != '\n') || byte == 127) c = ' ';
  }
  return out;
}

}  // namespace

void show_report_totals(const score_tallies& t, std::string_view name) {
  put_at(0, 1, "STUDENT: ", attr_label);
  window_xy(frame_window, 0, 11);
  window_puts_plain(frame_window, name, attr_value);
  put_at(2, 11, "Total Questions     = ", attr_label);
  put_at(2, 35, "60", attr_value);
  put_at(3, 11, "Questions Correct   = ", attr_label);
  put_at(3, 35, formatted("%2d", t.correct), attr_value);
  put_at(4, 11, "Questions Incorrect = ", attr_label);
  put_at(4, 35, formatted("%2d", question_count - t.correct), attr_value);
  put_at(5, 11, "Percent Correct     = ", attr_label);
  put_at(5, 35, total_percent(t), attr_value);
}

void show_report_tables(const score_tallies& t) {
  put_at(7, 0,
         "     TOPIC                                     QUESTIONS   CORRECT   "
         "PERCENT  ",
         attr_label);
  for (int g = 1; g <= group_count; ++g) {
    put_at(
        7 + g, 0,
        screen_row(group_label(g).c_str(), t.group_questions[g], t.group_correct[g]),
        attr_value);
  }
  put_at(12, 0,
         "     ITEM                                      QUESTIONS   CORRECT   "
         "PERCENT  ",
         attr_label);
  for (int k = 1; k <= topic_count; ++k) {
    put_at(
        12 + k, 0,
        screen_row(topic_row_label(k).c_str(), t.topic_questions[k], t.topic_correct[k]),
        attr_value);
  }
  put_at(22, 0, "<ESC> EXIT :  <F9> PRINT  ", attr_label);
}

std::array<std::string, printed_line_count> printed_report(
    const score_tallies& t, std::string_view name) {
  const char* lf = "\n";
  std::array<std::string, printed_line_count> lines;
  auto line = lines.begin();
  *line++ = formatted("%s%s%s", "      ZEL MATH - [Score & Analysis]", lf, lf);
  *line++ =
      formatted("%s %s%s%s", "STUDENT:", printable_name(name).c_str(), lf, lf);
  *line++ = formatted("%s%s", "   Total Questions      = 60", lf);
  *line++ = formatted("%s%2d%s", "   Questions Correct    = ", t.correct, lf);
  *line++ = formatted(
      "%s%2d%s", "   Questions Incorrect  = ", question_count - t.correct, lf);
  *line++ = formatted(
      "%s%s%s", "   Percent Correct      = ", total_percent(t).c_str(), lf);
  *line++ = formatted("%s", lf);
  *line++ = formatted("%s%s",
                      "     TOPIC                                      "
                      "QUESTIONS   CORRECT  PERCENT",
                      lf);
  for (int g = 1; g <= group_count; ++g) {
    *line++ =
        printed_row(group_label(g).c_str(), t.group_questions[g], t.group_correct[g]);
  }
  *line++ = formatted("%s", lf);
  *line++ = formatted("%s%s",
                      "     ITEM                                       "
                      "QUESTIONS   CORRECT  PERCENT",
                      lf);
  for (int k = 1; k <= topic_count; ++k) {
    *line++ =
        printed_row(topic_row_label(k).c_str(), t.topic_questions[k], t.topic_correct[k]);
  }
  *line++ = formatted("%s", lf);
  return lines;
}

void print_report(const score_tallies& t, std::string_view name) {
  window_open(printer_window);
  window_xy(printer_window, 1, 7);
  // Letters apart are spelt out by a screen reader.
  window_puts(printer_window,
              screen_reader_mode() ? "    PRINTING" : "P R I N T I N G",
              attr_printing);
  // The status is taken once, before the job; a queue that then does not
  // take the job is told all the same.
  print_lines(printed_report(t, name));
  // The box keeps its buffer: the next F9 opens it again.
  window_close(printer_window, 0);
}
