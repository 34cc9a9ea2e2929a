#include "explain_screen.h"

#include <array>
#include <optional>
#include <string>

#include "bank_text.h"
#include "explain_windows.h"
#include "figures.h"
#include "pc.h"
#include "question_header.h"
#include "scores.h"
#include "screen.h"

int review_mode = review_all;
int search_direction = search_forward;
int correct_seen = 0;
int incorrect_seen = 0;

namespace {

constexpr int label_attr = attr_light_grey;
constexpr int value_attr = attr_cyan;
constexpr int marked_letter_attr = attr_black_on_grey;
constexpr int searching_attr = attr_light_red;
constexpr int right_attr = attr_light_green;
constexpr int wrong_attr = attr_light_red;

constexpr int last_question = 60;
// The screen-reader mode's choices line: on the choice windows' top line,
// wide enough for "MY CHOICE: skipped   CORRECT CHOICE: K   WRONG".
constexpr int choices_line_col = 14;
constexpr size_t choices_line_width = 50;
constexpr int choice_count = 5;

// Indexed by choice + letter_offset; entry 0 stands for no answer.
const std::array<const char*, 11> choice_letter = {
    "skipped ", "A ", "B ", "C ", "D ", "E ", "F ", "G ", "H ", "J ", "K "};
const std::array<const char*, 11> choice_text = {
    " skipped", "    A ", "    B ", "    C ", "    D ", "    E ",
    "    F ",   "    G ", "    H ", "    J ", "    K "};

// As wide as the longest, so that each overwrites the one before.
const std::array<const char*, 3> mode_names = {"ALL       ", "CORRECT   ",
                                               "INCORRECT "};

// The first step of show_question: nothing when the question is to be shown,
// else the result that passes over it.
std::optional<int> review_filter(int q, int c, int a) {
  if (review_mode != review_all) {
    window_open(searching_window);
    window_xy(searching_window, 15, 29);
    // Letters apart are spelt out by a screen reader.
    window_puts(searching_window,
                screen_reader_mode() ? "    SEARCHING" : "S E A R C H I N G",
                searching_attr);
  }
  if (a == c) {
    ++correct_seen;
  } else {
    ++incorrect_seen;
  }
  // Both counts reach 60 only on a search from question 1 over the whole
  // course.
  if (q == last_question && correct_seen == question_count &&
      review_mode == review_incorrect) {
    return result_no_incorrect;
  }
  if (q == last_question && incorrect_seen == question_count &&
      review_mode == review_correct) {
    return result_no_correct;
  }
  if ((review_mode == review_correct && a != c) ||
      (review_mode == review_incorrect && a == c)) {
    return search_direction;
  }
  if (review_mode != review_all) window_close(searching_window, 0);
  correct_seen = 0;
  incorrect_seen = 0;
  return std::nullopt;
}

void write_at(int w, int row, int col, const char* text, int attr) {
  window_xy(w, row, col);
  window_puts(w, text, attr);
}

// The table entry of answer code a. Codes 0 and 9 are no answer, "skipped" in
// either letter set; so is any other code that names no choice, so that a
// damaged score file cannot reach past the tables.
int my_choice_index(int a, int letter_offset) {
  return a >= 1 && a <= choice_count ? a + letter_offset : 0;
}

// The screen-reader mode's one line over the two choice windows: both
// choices and whether they agree, which the design tells by colour alone.
void choices_in_words(int a, int c, int letter_offset, int result_attr) {
  const int mine = my_choice_index(a, letter_offset);
  std::string line = "MY CHOICE: ";
  line += mine == 0 ? "skipped" : std::string(1, choice_letter[mine][0]);
  line += "   CORRECT CHOICE: ";
  line += choice_letter[c + letter_offset][0];
  line += a == c ? "   RIGHT" : "   WRONG";
  line.resize(choices_line_width, ' ');
  screen_puts(window_table[my_choice_window].top, choices_line_col, line,
              result_attr);
}

void show_choices(const record_header& header, int a, int result_attr) {
  const int letter_offset = header.letter_set == 1 ? 5 : 0;
  const int c = header.correct_answer;
  window_clear(my_choice_window);
  window_clear(correct_choice_window);
  if (screen_reader_mode()) {
    choices_in_words(a, c, letter_offset, result_attr);
    return;
  }
  write_at(question_window, header.mark_row, header.mark_col,
           choice_letter[c + letter_offset], marked_letter_attr);
  write_at(my_choice_window, 0, 1,
           choice_text[my_choice_index(a, letter_offset)], result_attr);
  write_at(correct_choice_window, 0, 4, choice_text[c + letter_offset],
           result_attr);
}

// Window 2's interior is exactly the s solution lines, ending on the row above
// the bottom of the choice windows.
void open_solution(const bank_buffer& lines, int first, int s,
                   int result_attr) {
  // In words a solution may grow up to the header's rule.
  const text_block solution = bank_text(lines, first, s, 75, 16);
  make_window(solution_window, " SOLUTION ", 19 - solution.rows, 1, 20, 77,
              1);
  window_open(solution_window);
  window_clear(solution_window);
  window_xy(solution_window, 0, 0);
  write_bank_text(solution_window, lines, solution, result_attr);
}

void close_solution() {
  window_close(solution_window, 1);
}

}  // namespace

int show_question(const bank_buffer& lines, int start, help_buffer& help) {
  const record_header header = read_header(lines, start);
  const int q = header.question_number;
  const int c = header.correct_answer;
  const int a = answers[q - 1];
  if (const auto passed = review_filter(q, c, a)) return *passed;

  const int n = header.question_lines;
  const int s = header.solution_lines;
  const int f = header.figure_number;
  question_header(q, header.topic_number, student_name);
  write_at(0, 1, 48, "MODE: ", label_attr);
  write_at(0, 1, 55, mode_names[review_mode], value_attr);
  const int rows = open_question_window(lines, start, n);
  graph_prompt(rows, f);
  figure_question_number = q;
  window_xy(frame_window, 23, 76);
  const int result_attr = a == c ? right_attr : wrong_attr;
  show_choices(header, a, result_attr);

  int solution_shown = 0;
  int result = 0;
  while (result == 0) {
    const uint16_t key = window_getche(frame_window);
    const char ch = static_cast<char>(key & 0xFF);
    if (ch == char_escape) {
      result = result_options;
    } else if (ch == ' ') {
      search_direction = search_forward;
      result = result_next;
    } else if (ch != 0) {
      // no other character means anything here
    } else if (key == key_f1) {
      help_page(help, 1);
    } else if (key == key_f3) {
      search_direction = search_backward;
      result = result_previous;
    } else if (key == key_f5) {
      if (solution_shown == 0) {
        open_solution(lines, start + n + 1, s, result_attr);
      } else {
        close_solution();
      }
      solution_shown = 1 - solution_shown;
    } else if (key == key_f9) {
      // Beyond the table a figure has no picture.
      show_graph(f);
    }
  }
  if (solution_shown == 1) close_solution();
  close_question_window();
  return result;
}
