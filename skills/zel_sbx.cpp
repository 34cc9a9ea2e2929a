// zel_sbx: the skill-builder exercises. The questions of one topic's drill
// bank in order, each with a hint on request, the correct choice and the
// worked solution, counted for the status box. Every answer goes into the
// drills' record beside the score file. Started with a third argument
// "review", the drill takes only the topic's questions due for review.

#include <cstring>
#include <ctime>

#include "bank.h"
#include "course_texts.h"
#include "drill_record.h"
#include "drill_status.h"
#include "drill_topic.h"
#include "figures.h"
#include "help.h"
#include "pc.h"
#include "question_program.h"
#include "run_buffers.h"
#include "screen.h"
#include "tutor_screen.h"
#include "tutor_windows.h"

namespace {

int record_index = 0;
int start_line = 0;

// Each answer is kept as it is given; a record that cannot be written costs
// the drill nothing.
void record_answer(bool right) {
  add_drill_answer({std::time(nullptr), drill_topic, record_index + 1, right});
}

// The questions of the drilled topic that a review takes: those due now.
std::array<bool, records_per_bank> due_now{};

void choose_review() {
  drill_record record;
  std::string problem;
  read_drill_record(record, problem);
  const int64_t now = std::time(nullptr);
  for (int k = 0; k < records_per_bank; ++k) {
    due_now[k] = record.due(drill_topic, k + 1, now);
  }
}

// The next record the drill takes from `k` on, or records_per_bank.
int next_record(int k, bool review) {
  while (k < records_per_bank && review && !due_now[k]) ++k;
  return k;
}

void drill_windows() {
  make_window(status_window, " SESSION STATUS ", 16, 10, 23, 62, 1);
}

void start_up(const char* topic_argument) {
  tutor_setup = {.windows_raised = 2,
                 .student_shown = false,
                 .choice_stored = false,
                 .last_figure_after_answer = 23,
                 .status_box = session_status,
                 .seen = &topic_seen,
                 .correct = &topic_correct,
                 .answered = record_answer};
  start_question_program({.frame_title = " ZEL MATH SKILL BUILDERS ",
                          .help_left = 1,
                          .figure_table = skill_figure_table,
                          .last_figure = figure_table_max,
                          .trailing_blank = true,
                          .help_file = "zel_mts.hlp",
                          .own_windows = drill_windows});
  drill_topic = drill_topic_of(topic_argument);
  read_file(bank->lines, skill_bank_name[drill_topic]);
  check_tutor_records(bank->lines);
  help_page(help->lines, 0);
}

}  // namespace

int main(int argc, char** argv) {
  start_up(argc > 2 ? argv[2] : nullptr);
  const bool review = argc > 3 && std::strcmp(argv[3], "review") == 0;
  if (review) choose_review();
  // A bank without a single record ends the drill as its last record does.
  record_index = next_record(0, review);
  start_line = record_index < records_per_bank ? record_start[record_index] : 0;
  while (start_line != 0) {
    if (tutor_question(bank->lines, start_line, help->lines) == result_leave) {
      dos_exit(-99);
    }
    record_index = next_record(record_index + 1, review);
    if (record_index == records_per_bank) break;
    start_line = record_start[record_index];
  }
  session_status(box_last_question);
  dos_exit(-99);
}
