// Reading and writing the score file.
#include "scores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "dos_text.h"
#include "score_text.h"
#include "screen.h"

std::string student_name;
int16_t time_left = 0;
int course_status = 0;
int score_reserved = 0;
std::array<int, question_count> answers{};

void read_scores() {
  std::string text;
  switch (load_dos_text(score_file_name, text)) {
    case text_read::cannot_open:
      error_exit(7, "READ_SCORES");
    case text_read::io_error:
      error_exit(8, "READ_SCORES");
    case text_read::ok:
      break;
  }
  score_fields fields{student_name, time_left, course_status, score_reserved,
                      answers};
  if (!take_scores(text, fields).name_line) error_exit(8, "READ_SCORES");
  student_name = std::move(fields.student_name);
  time_left = fields.time_left;
  course_status = fields.course_status;
  score_reserved = fields.score_reserved;
  answers = fields.answers;
}

// The file as the suite has always written it: DOS line ends, no line end
// after the answer codes.
static std::string score_text() {
  std::string out;
  for (const char c : student_name) {
    if (c == '\n') out += '\r';
    out += c;
  }
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%04d\r\n%04d\r\n%d\r\n%02d\r\n",
                time_left, time_left, course_status, score_reserved);
  out += numbers;
  for (const int code : answers) {
    char digit[16];
    std::snprintf(digit, sizeof digit, "%d", code);
    out += digit[0];
  }
  return out;
}

static bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
    if (wrote < 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

void write_scores() {
  // The new file is completed beside the old one and renamed over it, so that
  // a failure at any point leaves the student's record whole.
  std::string temp_name = std::string(score_file_name) + ".XXXXXX";
  const int fd = ::mkstemp(temp_name.data());
  if (fd < 0) error_exit(7, "WRITE_SCORES");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const bool written = ::fchmod(fd, 0666 & ~mask) == 0 &&
                       write_all(fd, score_text()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed ||
      std::rename(temp_name.c_str(), score_file_name) != 0) {
    std::remove(temp_name.c_str());
    error_exit(8, "WRITE_SCORES");
  }
}

int first_unanswered() {
  for (int i = 0; i < question_count; ++i) {
    if (answers[i] == 0) return i;
  }
  return -1;
}
