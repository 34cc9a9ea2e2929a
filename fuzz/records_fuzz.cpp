// The history of attempts and the drills' record, whatever a file holds:
// first byte even, a history; odd, a drills' record. What is read has
// values a test or a drill could give and is written back as it was read;
// a record added keeps every byte that was there and is read back besides.
#include <fcntl.h>

#include <cstdio>

#include "attempt_history.h"
#include "drill_record.h"
#include "fuzz_support.h"

namespace {

bool same(const kept_attempt& a, const kept_attempt& b) {
  return a.name == b.name && a.started == b.started && a.ended == b.ended &&
         a.allowed == b.allowed && a.left == b.left && a.status == b.status &&
         a.answers == b.answers && a.correct == b.correct &&
         a.topic_correct == b.topic_correct && a.fingerprint == b.fingerprint;
}

// Expects `bytes` to be in the history file already: they are parsed from memory, then an attempt
// is added to the file and the two readings are compared.
void check_history(std::string_view bytes) {
  const attempt_history history = take_history(bytes);
  for (const kept_attempt& a : history.attempts) {
    // Each attempt is written as a line and parsed alone, so it must give exactly one attempt,
    // equal field by field, and no damaged line.
    const attempt_history again = take_history(attempt_line(a));
    if (again.attempts.size() != 1 || again.damaged_lines != 0 ||
        !same(again.attempts[0], a)) {
      finding("an attempt does not read back as written");
    }
    if (a.used() < 0) finding("a negative time used");
  }
  kept_attempt added;
  added.name = "Added";
  added.ended = 1;
  added.fingerprint = 7;
  // An empty string returned means success; AT_FDCWD makes the current folder, here the scratch
  // folder, the place of the file.
  if (!add_to_history(AT_FDCWD, attempt_line(added)).empty()) {
    finding("the history cannot be added to");
  }
  const std::string now = read_bytes(history_file_name);
  // Compares only the start of the file, where the old bytes must stand. A file now shorter than
  // `bytes` also compares unequal.
  if (now.compare(0, bytes.size(), bytes) != 0) {
    finding("the bytes that were there changed");
  }
  attempt_history after;
  std::string read, problem;
  if (!read_history_at(AT_FDCWD, after, read, problem)) {
    finding("the history written cannot be read");
  }
  // The input may end in the middle of a line; even so the new attempt must add exactly one and
  // come last.
  if (after.attempts.size() != history.attempts.size() + 1 ||
      after.attempts.back().name != "Added") {
    finding("the attempt added is not read back");
  }
}

// Works as check_history does, on the drills' file, which must already hold `bytes`.
void check_drills(std::string_view bytes) {
  const drill_record record = take_drill_record(bytes);
  for (int t = 1; t <= drill_topics; ++t) {
    if (record.right_once(t) > drill_questions) finding("too many right");
    // Topics and questions are both counted from 1.
    for (int r = 1; r <= drill_questions; ++r) {
      const int box = record.questions[t][r].box;
      // Box 0 is accepted besides 1 to leitner_boxes.
      if (box < 0 || box > leitner_boxes) finding("a box that is none");
    }
  }
  if (!add_drill_answer({5, 3, 9, true}).empty()) {
    finding("the drills' record cannot be added to");
  }
  const std::string now = read_bytes(drill_record_name);
  if (now.compare(0, bytes.size(), bytes) != 0) {
    finding("the bytes that were there changed");
  }
  drill_record after;
  std::string problem;
  if (!read_drill_record(after, problem)) {
    finding("the drills' record written cannot be read");
  }
  // Only the count of answers is compared, and it must grow by exactly one however damaged the
  // input was.
  if (after.answers != record.answers + 1) {
    finding("the answer added is not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  enter_scratch_folder();
  const std::string_view bytes = bytes_of(data + 1, size - 1);
  const bool history = data[0] % 2 == 0;
  const char* name = history ? history_file_name : drill_record_name;
  // The scratch folder outlasts each input, so an earlier one may have left the other kind's file,
  // which other_files would count as a temporary.
  std::remove(history ? drill_record_name : history_file_name);
  write_bytes(name, bytes);
  if (history) {
    check_history(bytes);
  } else {
    check_drills(bytes);
  }
  if (other_files(name) != 0) finding("a temporary was left");
  return 0;
}
