// zel_sbx: the skill-builder exercises. The questions of one topic's drill
// bank in order, each with a hint on request, the correct choice and the
// worked solution, counted for the status box. Nothing is written: a drill
// leaves no trace once it ends.

#include "bank.h"
#include "course_texts.h"
#include "drill_status.h"
#include "drill_topic.h"
#include "figures.h"
#include "help.h"
#include "pc.h"
#include "run_buffers.h"
#include "screen.h"
#include "tutor_screen.h"
#include "tutor_windows.h"

namespace {

int record_index = 0;
int start_line = 0;

void start_up(const char* topic_argument) {
  cursor_shape(0, 0);
  graphics_probe();
  check_display_mode();
  read_course_texts();
  take_figures(skill_figure_table, figure_table_max, true);
  tutor_setup = {.windows_raised = 2,
                 .student_shown = false,
                 .choice_stored = false,
                 .last_figure_after_answer = 23,
                 .status_box = session_status,
                 .seen = &topic_seen,
                 .correct = &topic_correct};
  allocate_buffers(true);
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, " ZEL MATH SKILL BUILDERS ", 0, 0, 24, 78, 1);
  make_window(help_window, "", 1, 1, 23, 77, 1);
  make_window(status_window, " SESSION STATUS ", 16, 10, 23, 62, 1);
  make_window(figure_save_window, "", 0, 0, 24, 78, 0);
  window_open(frame_window);
  help_file(help->lines, "zel_mts.hlp");
  drill_topic = drill_topic_of(topic_argument);
  read_file(bank->lines, skill_bank_name[drill_topic]);
  check_tutor_records(bank->lines);
  help_page(help->lines, 0);
}

}  // namespace

int main(int argc, char** argv) {
  start_up(argc > 2 ? argv[2] : nullptr);
  // A bank without a single record ends the drill as its last record does.
  start_line = record_start[0];
  while (start_line != 0) {
    if (tutor_question(bank->lines, start_line, help->lines) == result_leave) {
      dos_exit(-99);
    }
    if (++record_index == records_per_bank) break;
    start_line = record_start[record_index];
  }
  session_status(box_last_question);
  dos_exit(-99);
}
