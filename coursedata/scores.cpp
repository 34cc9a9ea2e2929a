// Reading and writing the score file.
#include "scores.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "dos_text.h"
#include "score_text.h"
#include "screen.h"
#include "write_all.h"

std::string student_name;
int16_t time_left = 0;
int course_status = 0;
int score_reserved = 0;
std::array<int, question_count> answers{};

void read_scores() {
  const std::string text =
      load_dos_text_or_exit(score_file_name, "READ_SCORES");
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

namespace {

constexpr std::string_view temp_suffix = ".XXXXXX";

// A temporary of the writer's own pattern: the score file's name, a dot and
// the six letters or digits that mkstemp puts in place of the X's.
bool is_score_temporary(std::string_view name) {
  const std::string_view stem = score_file_name;
  if (name.size() != stem.size() + temp_suffix.size() ||
      !name.starts_with(stem) || name[stem.size()] != '.') {
    return false;
  }
  for (const char c : name.substr(stem.size() + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Removes the temporaries that writers killed midway left behind. A writer
// holds a lock on its temporary until it is renamed, so one that can be
// locked here has no writer any more.
void remove_stale_temporaries() {
  DIR* folder = ::opendir(".");
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    if (!is_score_temporary(entry->d_name)) continue;
    const int fd = ::open(entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry->d_name);
    ::close(fd);
  }
  ::closedir(folder);
}

// The rename reaches the disk only with the folder: without this a power
// loss may bring the old file back. A file system that cannot sync a folder
// (EINVAL) keeps its names by other means.
bool sync_folder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  return ::close(fd) == 0 && synced;
}

}  // namespace

void write_scores() {
  // The new file is completed beside the old one and renamed over it, so that
  // a failure at any point leaves the student's record whole.
  std::string temp_name = std::string(score_file_name) + temp_suffix.data();
  const int fd = ::mkstemp(temp_name.data());
  if (fd < 0) error_exit(7, "WRITE_SCORES");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const bool written = ::flock(fd, LOCK_EX) == 0 &&
                       ::fchmod(fd, 0666 & ~mask) == 0 &&
                       write_all(fd, score_text()) && ::fsync(fd) == 0;
  if (!written || std::rename(temp_name.c_str(), score_file_name) != 0) {
    ::close(fd);
    std::remove(temp_name.c_str());
    error_exit(8, "WRITE_SCORES");
  }
  // The lock goes with the descriptor, after the rename: until then the
  // temporary is this writer's.
  const bool closed = ::close(fd) == 0;
  if (!closed || !sync_folder()) error_exit(8, "WRITE_SCORES");
  remove_stale_temporaries();
}

int first_unanswered() {
  for (int i = 0; i < question_count; ++i) {
    if (answers[i] == 0) return i;
  }
  return -1;
}
