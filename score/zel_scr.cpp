// zel_scr: the score and analysis report. The answer codes of the score file
// against the answer key, by topic group and by topic, on the screen and, on
// F9, on the printer. Reads its files once at start-up and writes none. A
// student with earlier attempts in the history gets a second page of them
// (F2).

#include <fcntl.h>

#include "course_texts.h"
#include "answer_key.h"
#include "attempt_history.h"
#include "attempt_rows.h"
#include "attempts_page.h"
#include "dos_text.h"
#include "help.h"
#include "pc.h"
#include "report.h"
#include "run_buffers.h"
#include "scores.h"
#include "screen.h"
#include "tally.h"
#include "test_allowance.h"

namespace {

answer_key_table answer_key{};
score_tallies tallies;
attempt_history history;
std::string history_problem;

// The answer key file beside the programs; a file that cannot be opened or
// read ends the program, with the score file's tag.
void read_answer_key() {
  const std::string text =
      load_dos_text_or_exit(answer_key_file_name, "READ_SCORES");
  if (!take_answer_key(text, answer_key)) error_exit(error_io, "READ_SCORES");
}

// After a printer message, the student reads it and goes on with the Space
// bar.
void wait_for_space_bar() {
  wait_for_character(' ');
}

void start_up() {
  cursor_shape(0, 0);
  check_display_mode();
  tallies = score_tallies{};
  allocate_buffers(false);
  read_course_texts();
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, " ZEL MATH - [Score & Analysis] ", 0, 0, 24, 78, 1);
  make_window(help_window, "", 1, 1, 23, 77, 1);
  make_window(printer_window, "", 19, 25, 23, 55, 1);
  window_open(frame_window);
  help_file(help->lines, "zel_scr.hlp");
  read_scores();
  read_answer_key();
  std::string bytes;
  read_history_at(AT_FDCWD, history, bytes, history_problem);
  report_help(help->lines);
}

// The time allowed for the score file's attempt, beside the totals, where
// the student was given other than the test's 60 minutes.
void show_time_allowed() {
  const int allowed = history.current_start ? history.current_start->allowed
                                            : allowed_minutes() * 60;
  if (allowed == designed_minutes * 60) return;
  window_xy(frame_window, 2, 45);
  window_puts(frame_window, "Time Allowed = ", attr_light_grey);
  window_puts(frame_window, minutes_seconds(allowed), attr_cyan);
}

}  // namespace

int main() {
  printer_wait = wait_for_space_bar;
  start_up();
  tallies = tally_scores(answers, answer_key);
  const bool with_attempts = !history.attempts.empty();
  for (;;) {
    show_report_totals(tallies, student_name);
    show_time_allowed();
    for (bool again = true; again;) {
      show_report_tables(tallies);
      if (with_attempts) {
        window_xy(frame_window, 22, 0);
        window_puts(frame_window, report_keys_with_attempts, attr_light_grey);
      }
      const uint16_t key = window_getche(frame_window);
      if ((key & 0xFF) == char_escape) dos_exit(-99);
      if (key == key_f9) print_report(tallies, student_name);
      if (key == key_f2 && with_attempts) {
        show_attempts_page(history.attempts, history_problem);
        window_clear(frame_window);
        again = false;
      }
    }
  }
}
