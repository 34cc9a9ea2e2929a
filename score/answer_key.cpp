// Taking the answer key file apart.
#include "answer_key.h"

#include "dos_text.h"

namespace {
// The heading is read with a line read of this size; a longer first line
// leaves its remainder to be read as values.
constexpr int heading_read_size = 24;
}  // namespace

bool take_answer_key(const std::string& text, answer_key_table& table) {
  text_cursor in(text);
  char heading[heading_read_size];
  if (!in.get_line(heading, sizeof heading)) return false;
  // Every character is a value, line ends and blanks included (as 0).
  // Whatever follows the last value has no place in the table.
  for (int& entry : table) {
    const int c = in.get_char();
    if (c < 0) break;
    entry = c >= '0' && c <= '9' ? c - '0' : 0;
  }
  return true;
}
