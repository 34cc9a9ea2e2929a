/*
 * Moves the attempt in the current folder's score file into the history and puts a fresh score
 * file in its place. start_fresh_attempt drives the sequence: it stops if keeping the old attempt
 * fails, then fills the shared score fields, which write_scores takes without arguments, and last
 * records the start. A fingerprint of the score file's bytes ties a history record to the file it
 * came from, so a repeated call adds nothing.
 */
#include "attempt_keeping.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "answer_key.h"
#include "attempt_history.h"
#include "dos_text.h"
#include "plain_file.h"
#include "score_text.h"
#include "tally.h"
#include "test_allowance.h"

namespace {

// The correct answers of the codes, when the course's answer key is there.
void count_correct(kept_attempt& attempt) {
  std::string bytes, problem;
  answer_key_table key{};
  if (!read_plain_file_at(AT_FDCWD, answer_key_file_name,
                          plain_file_links::follow, "answer key", bytes,
                          problem) ||
      !take_answer_key(dos_text(bytes), key)) {
    // The attempt's counts stay unset here, and the attempt is still kept, only without its
    // results.
    return;
  }
  const score_tallies t = tally_scores(attempt.answers, key);
  attempt.correct = t.correct;
  std::array<int, 7> topics{};
  // Entry 0 stays zero and topic k sits at index k, the numbering group_correct relies on when it
  // adds up a group.
  for (int k = 1; k <= topic_count; ++k) topics[k] = t.topic_correct[k];
  attempt.topic_correct = topics;
}

}  // namespace

std::string keep_current_attempt() {
  std::string bytes, problem;
  if (!read_plain_file_at(AT_FDCWD, score_file_name, plain_file_links::follow,
                          "score file", bytes, problem)) {
    return {};
  }
  score_fields fields;
  // A file with a name but only zero codes holds no attempt, so a fresh file that was never
  // answered leaves no record.
  if (!take_scores(dos_text(bytes), fields).name_line ||
      std::all_of(fields.answers.begin(), fields.answers.end(),
                  [](int code) { return code == 0; })) {
    return {};
  }
  attempt_history history;
  std::string history_bytes;
  read_history_at(AT_FDCWD, history, history_bytes, problem);
  const uint64_t fingerprint = score_fingerprint(bytes);
  // Only the last record is compared, which is enough for a keeper that was stopped between adding
  // the record and replacing the file.
  if (history.last_fingerprint == fingerprint) return {};

  kept_attempt attempt;
  attempt.name = fields.student_name;
  while (!attempt.name.empty() &&
         (attempt.name.back() == '\n' || attempt.name.back() == '\r')) {
    attempt.name.pop_back();
  }
  if (history.current_start) attempt.started = history.current_start->at;
  struct stat info {};
  // The score file's last change stands for the end of the attempt; the present time is used only
  // when the file's status cannot be read.
  attempt.ended = ::fstatat(AT_FDCWD, score_file_name, &info, 0) == 0
                      ? info.st_mtime
                      : std::time(nullptr);
  // Without the start of this score file on record, the time it was given
  // is the student's time allowed now, or more where more is left.
  attempt.allowed = history.current_start ? history.current_start->allowed
                                          : allowed_minutes() * 60;
  // Keeps the time left from exceeding the time allowed: 3600 allowed with 4200 left is recorded
  // as 4200 allowed.
  attempt.allowed = std::max(attempt.allowed, fields.time_left);
  attempt.left = fields.time_left;
  attempt.status = fields.course_status;
  attempt.answers = fields.answers;
  attempt.fingerprint = fingerprint;
  count_correct(attempt);
  return add_to_history(AT_FDCWD, attempt_line(attempt));
}

std::string record_attempt_start(int allowed) {
  return add_to_history(AT_FDCWD, start_line({std::time(nullptr), allowed}));
}

std::string start_fresh_attempt(const std::string& name) {
  // Must come before the assignments below: on a problem, neither the score fields nor the file
  // have been touched.
  if (std::string problem = keep_current_attempt(); !problem.empty()) {
    return problem;
  }
  student_name = name;
  time_left = allowed_minutes() * 60;
  course_status = 0;
  score_reserved = 99;
  answers.fill(0);
  write_scores();
  // A start that cannot be recorded leaves the attempt's start unknown.
  record_attempt_start(time_left);
  return {};
}
