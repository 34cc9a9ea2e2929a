// The topic of a drill, as the skill-builder menu passes it: one digit "0" to
// "5" on the command line, which names topics 1 to 6 and their banks.
#pragma once

#include <array>

// Bank files by topic number 1 to 6; entry 0 names no file.
extern const std::array<const char*, 7> skill_bank_name;

// The topic 1 to 6 named by `argument` (the digit, or null when the command
// line has none). Anything else names no bank: the fatal exit's screen says
// that the topic must be one digit from 0 to 5 and what was given, and the
// program ends with status 99.
int drill_topic_of(const char* argument);
