/*
 * Gives the first reason why the terminal cannot be used, or an empty text. The streams are
 * checked first, then TERM as a text, and only a plausible name is looked up in the terminal
 * descriptions, where it must offer cursor movement.
 */
#include "terminal_check.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace {

// Longer than any terminal's name in a terminal description.
constexpr std::size_t longest_term_name = 64;

// TERM as it can be printed: control characters and bytes past ASCII shown
// as \xNN, never sent to the terminal as they are.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      constexpr char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

bool plausible_name(std::string_view name) {
  if (name.size() > longest_term_name) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Refusing slashes keeps a name from being a path; the space is refused with the control
    // characters.
    if (byte <= 0x20 || byte >= 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

}  // namespace

std::string terminal_problem() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr) return "TERM is not set";
  const std::string_view name = term;
  if (name.empty()) return "TERM is empty";
  if (name == "dumb") return "TERM is dumb";
  if (!plausible_name(name)) {
    // Cut before escaping, so no \xNN is split; 16 bytes become at most 64 characters.
    constexpr std::size_t shown_length = 16;
    return "TERM is \"" + shown(name.substr(0, shown_length)) +
           (name.size() > shown_length ? "...\"" : "\"") +
           ", which names no terminal";
  }
  int error = 0;
  // Given a place for the error, setupterm returns on failure instead of ending the program.
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    return "TERM is " + std::string(name) +
           ", which this system has no description of";
  }
  // tigetstr gives null for a missing capability and -1 for a name that is no string capability.
  const char* move = tigetstr("cup");
  const bool addressable =
      move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable) {
    return "TERM is " + std::string(name) + ", which cannot place the cursor";
  }
  return {};
}
