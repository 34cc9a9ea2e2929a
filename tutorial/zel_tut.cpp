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

void start_up() {
  cursor_shape(0, 0);
  graphics_probe();
  check_display_mode();
  read_course_texts();
  take_figures(practice_figure_table, figure_table_max, false);
  tutor_setup = {.windows_raised = 0,
                 .student_shown = true,
                 .choice_stored = true,
                 .last_figure_after_answer = 22,
                 .status_box = session_status,
                 .seen = &topic_seen,
                 .correct = &topic_correct};
  allocate_buffers(true);
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, " ZEL MATH - [Tutorial Mode] ", 0, 0, 24, 78, 1);
  make_window(help_window, "", 1, 4, 23, 77, 1);
  make_window(status_window, " SESSION STATUS ", 13, 10, 23, 62, 1);
  make_window(figure_save_window, "", 0, 0, 24, 78, 0);
  window_open(frame_window);
  help_file(help->lines, "zel_tut.hlp");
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
