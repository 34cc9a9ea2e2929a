// zel_exp: the review of the answers in the score file. The student picks
// which answers to see (all, the correct or the incorrect ones) and where to
// start, then walks the questions with the correct choice marked and the
// worked solution on request. The score file is only read.
#include <span>
#include <string>

#include "bank.h"
#include "bank_check.h"
#include "course_texts.h"
#include "explain_screen.h"
#include "figures.h"
#include "help.h"
#include "pc.h"
#include "practice_cursor.h"
#include "question_program.h"
#include "review_box.h"
#include "run_buffers.h"
#include "scores.h"
#include "screen.h"

namespace {

constexpr int text_attr = attr_light_grey;
constexpr int no_match_attr = attr_light_magenta;

// Every bank opens a review, so each holds at least its first question. The
// correct choice is marked by its place in the letter tables, so a correct
// answer that names no choice is refused like any other damage.
void check_review_bank(const bank_buffer& lines) {
  if (record_start[0] == 0) error_exit(error_io, "READ_FILE");
  for (int k = 0; k < records_per_bank; ++k) {
    if (record_start[k] == 0) continue;
    const int c = read_header(lines, record_start[k]).correct_answer;
    if (c < 1 || c > 5) error_exit(error_io, "READ_FILE");
  }
}

practice_cursor walk(check_review_bank);
// The bank a review starts in, as the start choice sets it.
int start_bank = 1;

void option_line(int row, const char* text, int attr = text_attr) {
  window_xy(option_window, row, 0);
  window_puts(option_window, text, attr);
}

// Waits for ESC, which ends the program, or for one of `keys`; returns the
// key's place in `keys`.
int option_key(std::span<const uint16_t> keys) {
  for (;;) {
    const uint16_t key = window_getche(frame_window);
    if ((key & 0xFF) == char_escape) dos_exit(-99);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (key == keys[i]) return static_cast<int>(i);
    }
  }
}

void review_choice() {
  window_open(option_window);
  option_line(1, "   <F1> to Examine ALL Answers      ");
  option_line(4, "   <F3> to Examine CORRECT Answers  ");
  option_line(7, "   <F5> to Examine INCORRECT Answers");
  if (search_direction == search_found_nothing) {
    option_line(11, "              NO MATCHES FOUND", no_match_attr);
    search_direction = 0;
  }
  option_line(14, "                 <ESC> EXIT");
  static constexpr uint16_t keys[] = {key_f1, key_f3, key_f5};
  review_mode = option_key(keys);
  window_clear(option_window);
}

void start_choice() {
  option_line(1, "   <F1>  Start from beginning");
  option_line(4, "   <F3>  Start at Question 16");
  option_line(7, "   <F5>  Start at Question 31");
  option_line(10, "   <F7>  Start at Question 46");
  option_line(14, "                 <ESC> EXIT");
  static constexpr uint16_t keys[] = {key_f1, key_f3, key_f5, key_f7};
  start_bank = option_key(keys) + 1;
  window_close(option_window, 0);
}

// The searching overlay may still be open when a search meets an end; it
// goes when the student leaves for the options, so that the next review
// starts on the screen as it was.
bool box_escaped(int message) {
  if ((review_box(message) & 0xFF) != char_escape) return false;
  window_close(searching_window, 0);
  return true;
}

// A filtered search turns at an end of the test. It counts afresh from
// there, so that only a pass over all 60 questions from question 1 finds
// nothing; a count carried over the turn would take a question passed twice
// for the 60th and miss the match still ahead.
void turn_search(int direction) {
  if (review_mode == review_all) return;
  search_direction = direction;
  correct_seen = 0;
  incorrect_seen = 0;
}

// Before question 1. False when the student leaves for the options.
bool before_first_question() {
  if (box_escaped(review_first_question)) return false;
  turn_search(search_forward);
  walk.take_record(0);
  return true;
}

// After the last question, which stays the one taken.
bool past_last_question() {
  if (box_escaped(review_last_question)) return false;
  turn_search(search_backward);
  return true;
}

bool step_back() {
  return walk.step_back() || before_first_question();
}

bool step_forward() {
  return walk.step_forward() || past_last_question();
}

// Walks the chosen review until the student goes back to the options.
void walk_review() {
  for (;;) {
    const int r = show_question(bank->lines, walk.start_line(), help->lines);
    if (r == result_options) return;
    if (r == result_no_incorrect || r == result_no_correct) {
      window_close(searching_window, 0);
      search_direction = search_found_nothing;
      return;
    }
    const bool going_on = r == result_previous ? step_back() : step_forward();
    if (!going_on) return;
  }
}

void explain_windows() {
  make_window(my_choice_window, " my choice ", 18, 22, 20, 35, 1);
  make_window(correct_choice_window, " correct choice ", 18, 38, 20, 56, 1);
  make_window(review_box_window, " SESSION STATUS ", 16, 10, 23, 62, 1);
  make_window(option_window, " OPTION SELECTION ", 7, 14, 23, 63, 1);
  make_window(searching_window, "", 1, 1, 23, 77, 0);
}

void start_up() {
  search_direction = search_forward;
  start_question_program({.frame_title = " ZEL MATH - [Explanation Mode] ",
                          .help_left = 4,
                          .figure_table = practice_figure_table,
                          .last_figure = figure_table_max,
                          .trailing_blank = true,
                          .help_file = "zel_exp.hlp",
                          .own_windows = explain_windows});
  window_open(my_choice_window);
  window_open(correct_choice_window);
  std::string legend = " <SPACE BAR> CONTINUE";
  legend.resize(62, ' ');
  window_xy(frame_window, 21, 0);
  window_puts(frame_window, legend + "\n", text_attr);
  window_puts(
      frame_window,
      " <ESC> OPTIONS :  <F1> HELP :  <F3> PREVIOUS :  <F5> SOLUTIONS\n",
      text_attr);
  read_scores();
  help_page(help->lines, 0);
}

}  // namespace

int main() {
  start_up();
  for (;;) {
    correct_seen = 0;
    incorrect_seen = 0;
    review_choice();
    start_choice();
    walk.load_bank(start_bank);
    walk.take_record(0);
    walk_review();
  }
}
