/*
 * Copies text one UTF-8 character at a time, putting a question mark for what a terminal must not
 * receive.
 */
#include "terminal_text.h"

#include "utf8_text.h"

namespace {

bool is_control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

std::string terminal_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const size_t length = utf8_character_length(text, code);
    if (length == 0 || is_control(code)) {
      out += '?';
      // Dropping a single invalid byte keeps the loop moving and lets the character after it be
      // read.
      text.remove_prefix(length == 0 ? 1 : length);
    } else {
      out += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return out;
}
