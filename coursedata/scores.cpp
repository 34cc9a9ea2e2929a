// Reading and writing the score file.
#include "scores.h"

#include <string>
#include <utility>

#include "dos_text.h"
#include "replace_file.h"
#include "score_text.h"
#include "screen.h"

std::string student_name;
int32_t time_left = 0;
int course_status = 0;
int score_reserved = 0;
std::array<int, question_count> answers{};

void read_scores() {
  const std::string text =
      load_dos_text_or_exit(score_file_name, "READ_SCORES");
  score_fields fields{student_name, time_left, course_status, score_reserved,
                      answers};
  if (!take_scores(text, fields).name_line) error_exit(error_io, "READ_SCORES");
  student_name = std::move(fields.student_name);
  time_left = fields.time_left;
  course_status = fields.course_status;
  score_reserved = fields.score_reserved;
  answers = fields.answers;
}

void write_scores() {
  // The new file is completed beside the old one and renamed over it, so that
  // a failure at any point leaves the student's record whole.
  int error = 0;
  switch (replace_file(score_file_name, score_file_text({student_name, time_left, course_status, score_reserved, answers}), error)) {
    case replace_outcome::done:
      return;
    case replace_outcome::cannot_create:
      error_exit(error_cannot_open, "WRITE_SCORES");
    case replace_outcome::io_error:
      error_exit(error_io, "WRITE_SCORES");
  }
}

int first_unanswered() {
  for (int i = 0; i < question_count; ++i) {
    if (answers[i] == 0) return i;
  }
  return -1;
}
