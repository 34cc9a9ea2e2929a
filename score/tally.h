// The report's figures: the answer codes of the score file counted against
// the answer key, by topic and by topic group, and their percentages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "answer_key.h"

constexpr int topic_count = 6;
constexpr int group_count = 3;  // topics 1 and 2, 3 and 4, 5 and 6

// Index 0 of every table is never used.
struct score_tallies {
  int16_t correct = 0;
  std::array<int16_t, topic_count + 1> topic_questions{};
  std::array<int16_t, topic_count + 1> topic_correct{};
  std::array<int16_t, group_count + 1> group_questions{};
  std::array<int16_t, group_count + 1> group_correct{};
};

// A question counts as correct when its code is a choice (1 to 5) equal to
// its key. A question whose topic is not 1 to 6 counts in no topic.
score_tallies tally_scores(const std::array<int, question_count>& codes,
                           const answer_key_table& key);

// Per cent of `questions` answered correctly, as a single-precision value; a
// topic without questions shows 0.0.
float percent_correct(int correct, int questions);

// The value as "%<width>.1f" shows it, rounded at the first decimal by the
// value's decimal digits: a next digit of 5 or more rounds up, so 6.25 shows
// as 6.3 (the C library would round that exact half to even).
std::string tenths_text(float value, int width);
