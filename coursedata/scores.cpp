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

std::optional<load_failure> load_scores() {
  constexpr const char* tag = "READ_SCORES";
  std::string text;
  if (auto failure = load_dos_text_checked(score_file_name, tag, text)) {
    return failure;
  }
  score_fields fields{student_name, time_left, course_status, score_reserved,
                      answers};
  if (!take_scores(text, fields).name_line) return load_failure{error_io, tag};
  student_name = std::move(fields.student_name);
  time_left = fields.time_left;
  course_status = fields.course_status;
  score_reserved = fields.score_reserved;
  answers = fields.answers;
  return std::nullopt;
}

void read_scores() {
  if (const auto failure = load_scores()) {
    error_exit(failure->code, failure->tag);
  }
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
