// zel_tut: the tutorial. The sixty practice questions from the first one
// without an answer code onward, each with a hint on request, the correct
// choice and the worked solution; the choices go into the answer codes of
// the score file, so that the next run resumes after them.

#include "bank.h"
#include "bank_check.h"
#include "course_texts.h"
#include "figures.h"
#include "help.h"
#include "pc.h"
#include "practice_cursor.h"
#include "question_program.h"
#include "run_buffers.h"
#include "scores.h"
#include "screen.h"
#include "session_status.h"
#include "tutor_screen.h"
#include "tutor_windows.h"

namespace {

constexpr int status_in_progress = 5;
constexpr int status_completed = 8;

practice_cursor walk(check_tutor_records);

// ESC, the end of the walk, and a hang-up or the end of the keyboard input
// all keep the choices made so far.
[[noreturn]] void save_and_leave() {
  course_status =
      answers[question_count - 1] == 0 ? status_in_progress : status_completed;
  write_scores();
  dos_exit(-99);
}

[[noreturn]] void end_of_walk() {
  session_status(box_last_question);
  save_and_leave();
}

void tutorial_windows() {
  make_window(status_window, " SESSION STATUS ", 13, 10, 23, 62, 1);
}

void start_up() {
  tutor_setup = {.windows_raised = 0,
                 .student_shown = true,
                 .choice_stored = true,
                 .last_figure_after_answer = 22,
                 .status_box = session_status,
                 .seen = &topic_seen,
                 .correct = &topic_correct};
  start_question_program({.frame_title = " ZEL MATH - [Tutorial Mode] ",
                          .help_left = 4,
                          .figure_table = practice_figure_table,
                          .last_figure = figure_table_max,
                          .trailing_blank = false,
                          .help_file = "zel_tut.hlp",
                          .own_windows = tutorial_windows});
  read_scores();
}

}  // namespace

int main() {
  start_up();
  const int first = first_unanswered();
  if (first < 0) {
    session_status(box_test_completed);
    dos_exit(-99);
  }
  const walk_position resume = position_of_question(first);
  walk.load_bank(resume.bank_index);
  bool present = walk.take_record(resume.record_index);
  help_page(help->lines, 0);
  set_hangup_handler(save_and_leave);

  for (;;) {
    // Only the last bank may have fewer records than fifteen; its missing
    // ones, the resume point included, end the walk as its last one does.
    if (!present) end_of_walk();
    if (tutor_question(bank->lines, walk.start_line(), help->lines) ==
        result_leave) {
      save_and_leave();
    }
    present = walk.step_forward();
  }
}
