#include "drill_topic.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "screen.h"

const std::array<const char*, 7> skill_bank_name = {
    "          ",  "zelms01.dat", "zelms02.dat", "zelms03.dat",
    "zelms04.dat", "zelms05.dat", "zelms06.dat"};

namespace {

// At most this much of a wrong argument is shown, so that the message keeps
// to one line.
constexpr size_t shown_length = 24;

// The argument as it can be shown: printable characters as they are, any
// other byte as \xNN, so that nothing in it can steer the terminal.
std::string shown(std::string_view argument) {
  std::string text;
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    char escaped[8] = {c, '\0'};
    if (byte < 32 || byte >= 127) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    }
    if (text.size() + std::strlen(escaped) > shown_length) {
      return text + "...";
    }
    text += escaped;
  }
  return text;
}

}  // namespace

int drill_topic_of(const char* argument) {
  // Only the menu's own digits are taken: a longer text or another digit
  // would otherwise be read as some topic the student did not pick.
  const bool one_digit = argument != nullptr && argument[0] >= '0' &&
                         argument[0] <= '5' && argument[1] == '\0';
  if (!one_digit) {
    error_exit_line(argument == nullptr
                        ? "ERROR : no topic given: it must be one digit from "
                          "0 to 5\n"
                        : "ERROR : topic \"" + shown(argument) +
                              "\": it must be one digit from 0 to 5\n");
  }
  return argument[0] - '0' + 1;
}
