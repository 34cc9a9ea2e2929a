// The bank's names and its fixed-column numbers: what reading a bank needs
// without loading it into a program's buffer, as the teacher's report does.
#include <cctype>

#include "bank.h"

const std::array<const char*, practice_bank_count + 1> bank_name = {
    "          ", "zelm01.dat", "zelm02.dat", "zelm03.dat", "zelm04.dat"};

int field_value(std::string_view line, int column) {
  size_t at = static_cast<size_t>(column);
  while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
    ++at;
  bool negative = false;
  if (at < line.size() && (line[at] == '-' || line[at] == '+')) {
    negative = line[at] == '-';
    ++at;
  }
  int value = 0;
  while (at < line.size() &&
         std::isdigit(static_cast<unsigned char>(line[at]))) {
    if (value < 100'000'000) value = value * 10 + (line[at] - '0');
    ++at;
  }
  return negative ? -value : value;
}
