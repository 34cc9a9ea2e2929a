// The files of records the programs add to, one line a record: the history
// of attempts and the drills' record. Each line ends in a check of its own
// text, so that a line changed by a crash, a disk or a hand is known and
// skipped while the others are read. A file is rewritten whole, in one step,
// for each new line; the lines that were there, readable or not, stay byte
// for byte.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// `text` with its check and its line end.
std::string checked_line(const std::string& text);

// The text of a line written by checked_line (without its line end), or
// nothing when its check does not hold.
std::optional<std::string_view> checked_text(std::string_view line);

// The file `name` in the open folder `folder` (AT_FDCWD for the current
// one), at most `limit` bytes. A missing file is empty. False, with the
// reason in `problem` (one line, naming the file as `what`), when the file
// cannot be used at all: a link, a pipe or a device, too large.
bool read_record_file(int folder, const std::string& name,
                      std::string_view what, off_t limit, std::string& bytes,
                      std::string& problem);

// The one line that tells a file read with `damaged` lines that cannot be
// read, whose rest is kept ("the history of attempts is damaged: ...").
std::string damaged_record_problem(std::string_view what, int damaged);

// Adds `line` to the file in one step. A file that cannot be used is first
// moved aside, untouched, to "NAME.unusable.N" and a new one begun. Empty,
// or what failed.
std::string add_record_line(int folder, const std::string& name,
                            std::string_view what, off_t limit,
                            const std::string& line);
