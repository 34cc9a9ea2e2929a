// The answer key file "am_zel.dat": a heading line, then one digit per value
// with no separator: the correct choice of questions 1 to 60, then their
// topics.
#pragma once

#include <array>
#include <string>

#include "scores.h"

constexpr const char* answer_key_file_name = "am_zel.dat";
constexpr int answer_key_values = 2 * question_count;
constexpr int topic_entries = question_count;  // entry 60 + i: topic of i

using answer_key_table = std::array<int, answer_key_values>;

// Fills `table` from the file's text as DOS text mode delivers it. False
// when not even the heading line is there.
bool take_answer_key(const std::string& text, answer_key_table& table);
