// Contents of the two small course files that are made from the banks and
// the installation rather than from a source of their own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bank_rules.h"
#include "scores.h"

constexpr const char* answer_key_file = "am_zel.dat";
constexpr const char* answer_key_heading = "ZEL MATH ANSWER KEY";
constexpr int answer_key_heading_max = 22;  // before the line end
constexpr int answer_key_values = 120;

// The 60 answer digits of the practice test and its 60 topic digits, as the
// score report reads them; '0' for a question the banks do not hold.
std::string answer_key_digits(
    const std::array<std::vector<question_record>, practice_bank_count>& banks);

constexpr const char* fresh_student_name = "NEW STUDENT";

// A fresh score file as the name entry writes it: the name, the full test
// time twice, status 0, the reserved 99 and sixty empty answer codes.
std::string fresh_score_file(std::string_view name);
