// zel_tst: the timed practice test. Sixty questions from the four banks,
// answered one after another against the time left in the score file; ESC
// saves the answers and the time, and the next run resumes at the first
// question without an answer.

#include "bank.h"
#include "bank_check.h"
#include "course_texts.h"
#include "figures.h"
#include "help.h"
#include "pc.h"
#include "practice_cursor.h"
#include "question_program.h"
#include "question_screen.h"
#include "run_buffers.h"
#include "scores.h"
#include "screen.h"
#include "status_box.h"
#include "test_clock.h"
#include "test_windows.h"

namespace {

practice_cursor walk(nullptr);

// After the last question: review from question 1, or ESC to leave.
void past_last_question() {
  status_box(status_review_test, "");
  walk.load_bank(1);
  walk.take_record(0);
}

void step_back() {
  if (!walk.step_back()) status_box(status_first_question, "");
}

void step_forward() {
  if (!walk.step_forward()) past_last_question();
}

void test_windows() {
  make_window(status_window, " SESSION STATUS ", 16, 10, 23, 62, 1);
}

void start_up() {
  timer_shown = 1;
  start_question_program({.frame_title = " ZEL MATH - [Test Mode] ",
                          .help_left = 4,
                          .figure_table = practice_figure_table,
                          .last_figure = 21,
                          .trailing_blank = false,
                          .help_file = "zel_tst.hlp",
                          .own_windows = test_windows});
  read_scores();
  help_page(help->lines, 0);
}

}  // namespace

int main() {
  start_up();
  const int first = first_unanswered();
  if (first < 0) {
    status_box(status_test_completed, "");
    dos_exit(-99);
  }
  bank_load_credit = clock_load_credit;
  const walk_position resume = position_of_question(first);
  walk.load_bank(resume.bank_index);
  const bool present = walk.take_record(resume.record_index);
  clock_start();
  // Only a short last bank leaves unanswered questions that do not exist.
  if (!present) past_last_question();

  for (;;) {
    const int r = show_question(bank->lines, walk.start_line(), help->lines);
    if (r == result_leave) leave_test();
    if (r == result_previous) {
      step_back();
    } else {
      step_forward();
    }
  }
}
