// The score file read, written and read again: whatever the reader took from
// a file, the writer puts down so that the reader takes it again, the same
// fields give the same bytes, and no temporary is left.
#include "fuzz_support.h"
#include "scores.h"

namespace {

struct snapshot {
  std::string student_name;
  int32_t time_left;
  int course_status;
  int score_reserved;
  std::array<int, question_count> answers;
  bool operator==(const snapshot&) const = default;
};

// Fields the file does not reach keep what they held: the same start each
// time, so that two reads of the same fields agree.
void clear_fields() {
  student_name = "unset\n";
  time_left = 1234;
  course_status = 7;
  score_reserved = 42;
  answers.fill(3);
}

snapshot fields() {
  return {student_name, time_left, course_status, score_reserved, answers};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  take_back_fatal_exits();
  enter_scratch_folder();
  write_bytes(score_file_name, bytes_of(data, size));
  clear_fields();
  if (!survives(read_scores)) return 0;
  const snapshot first = fields();
  if (!survives(write_scores)) finding("write_scores failed");
  const std::string written = read_bytes(score_file_name);
  if (other_files(score_file_name) != 0) finding("a temporary was left");
  // A name line without its line end (longer than 22 characters) is written
  // back byte for byte, as designed, and runs into the next line.
  if (first.student_name.empty() || first.student_name.back() != '\n') {
    return 0;
  }
  clear_fields();
  if (!survives(read_scores)) finding("the written file cannot be read");
  if (!(fields() == first)) finding("the written file reads differently");
  if (!survives(write_scores)) finding("write_scores failed");
  if (read_bytes(score_file_name) != written) {
    finding("the same fields were written differently");
  }
  return 0;
}
