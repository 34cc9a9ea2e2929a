// The history of attempts: the file "history" beside the score file, which
// keeps every attempt of the test before its score file is replaced (a new
// name with option E, or a new attempt), so that no attempt is ever lost.
//
// One record a line, never changed once written: "start" when a fresh score
// file is made (the time and the time allowed), "attempt" when a score file
// that holds answers is kept (the name, when it began and ended, the time
// allowed and left, the course status, the sixty answer codes and the
// correct answers by topic). Each line ends in a check of its own text, so a
// damaged line is known and skipped while the others are read. The file is
// rewritten whole, in one step, for each new record; the lines that were
// there, readable or not, stay byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores.h"

constexpr const char* history_file_name = "history";
// Far more than a student's attempts ever fill; a larger file is not one.
constexpr long history_size_limit = 1024 * 1024;

struct attempt_start {
  int64_t at = 0;    // calendar seconds
  int allowed = 0;   // seconds of the fresh score file
};

struct kept_attempt {
  std::string name;                // as the score file held it, no line end
  std::optional<int64_t> started;  // calendar seconds, when known
  int64_t ended = 0;               // the score file's last change
  int allowed = 0;                 // seconds
  int left = 0;                    // seconds
  int status = 0;                  // course status
  std::array<int, question_count> answers{};
  // Correct answers: in all and by topic 1 to 6 (index 0 unused); unknown
  // when the answer key could not be read as the attempt was kept.
  std::optional<int> correct;
  std::optional<std::array<int, 7>> topic_correct;
  uint64_t fingerprint = 0;  // of the score file's bytes

  int used() const { return allowed > left ? allowed - left : 0; }
};

struct attempt_history {
  std::vector<kept_attempt> attempts;  // oldest first
  // The start of the score file now in place: the last start record when
  // no attempt was kept after it.
  std::optional<attempt_start> current_start;
  // The fingerprint of the last record, when it is an attempt: a keeper
  // killed before it replaced the score file finds its attempt kept.
  std::optional<uint64_t> last_fingerprint;
  int damaged_lines = 0;
};

// The records of a history file's bytes.
attempt_history take_history(std::string_view bytes);

// One record's line, its line end included.
std::string attempt_line(const kept_attempt& attempt);
std::string start_line(const attempt_start& start);

// The fingerprint of a score file's bytes.
uint64_t score_fingerprint(std::string_view bytes);

// The history file in the open folder `folder` (AT_FDCWD for the current
// one). Its bytes go to `bytes` for a writer that adds to them. A missing
// file is an empty history. False, with the reason in `problem` (one line),
// when the file cannot be used at all (a link, a pipe, too large); true with
// `problem` set when some lines are damaged and skipped.
bool read_history_at(int folder, attempt_history& history, std::string& bytes,
                     std::string& problem);

// Adds `line` to the history in `folder`, in one step. A history that cannot
// be used is first moved aside to "history.unusable.N", untouched, and a new
// one begun. Empty, or what failed.
std::string add_to_history(int folder, const std::string& line);
