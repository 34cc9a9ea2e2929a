#include "drill_topic.h"

#include "screen.h"

const std::array<const char*, 7> skill_bank_name = {
    "          ",  "zelms01.dat", "zelms02.dat", "zelms03.dat",
    "zelms04.dat", "zelms05.dat", "zelms06.dat"};

int drill_topic_of(const char* argument) {
  // Only the menu's own digits are taken: a longer text or another digit
  // would otherwise be read as some topic the student did not pick.
  const bool one_digit = argument != nullptr && argument[0] >= '0' &&
                         argument[0] <= '5' && argument[1] == '\0';
  if (!one_digit) error_exit(7, "READ_FILE");
  return argument[0] - '0' + 1;
}
