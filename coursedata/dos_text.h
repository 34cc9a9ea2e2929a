// Files as DOS text mode delivers them: a CR LF pair is one line end, a lone
// LF too, and Ctrl-Z ends the data.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error_codes.h"

// too_large: more bytes than `limit` before any Ctrl-Z.
enum class text_read { ok, cannot_open, io_error, too_large };

// Far more than any course file holds; each kind with a bound of its own
// passes it.
constexpr std::size_t dos_text_limit = 1 << 20;

// What a read does with a file longer than its bound: refuses it, or takes
// the first `limit` bytes, all that its reader would ever use.
enum class beyond_limit { refused, ignored };

// The bytes of a file as text mode delivers them: line ends as single LF
// characters, nothing from the first Ctrl-Z on.
std::string dos_text(std::string_view bytes);

// Reads the file into `text`, line ends as single LF characters: a plain
// file only (a pipe, a device or a folder cannot be opened, and none is
// waited on), and no more than `limit` bytes of it. With too_large, `text`
// holds what the first `limit` bytes give.
text_read load_dos_text(const char* file_name, std::string& text,
                        std::size_t limit = dos_text_limit);

// The file as load_dos_text reads it, for a program that cannot go on
// without it: a file that cannot be opened ends the program with "can't open
// file", one that cannot be read, or is longer than `limit` where that is
// refused, with "I/O error", each with `tag`.
std::string load_dos_text_or_exit(const char* file_name, const char* tag,
                                  std::size_t limit = dos_text_limit,
                                  beyond_limit beyond = beyond_limit::refused);
// The same refusals returned instead: nothing when `text` holds the file.
std::optional<load_failure> load_dos_text_checked(
    const char* file_name, const char* tag, std::string& text,
    std::size_t limit = dos_text_limit,
    beyond_limit beyond = beyond_limit::refused);

// Reading a loaded text the way the run-time's line and character reads do.
class text_cursor {
 public:
  explicit text_cursor(const std::string& text) : text_(text) {}

  // Reads at most size - 1 characters, up to and including a line end, into
  // out as a terminated string. False at the end of the text.
  bool get_line(char* out, int size);
  // The next character, or -1 at the end.
  int get_char();
  // A decimal integer as the formatted read takes it: white space (line ends
  // included) skipped, an optional sign, digits. False, with nothing but the
  // white space consumed, when no number stands there.
  bool get_int(int& value);

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// The lines of a loaded text, without their line ends. A last line without a
// line end is a line; nothing after the last line end is.
std::vector<std::string_view> text_lines(std::string_view text);
