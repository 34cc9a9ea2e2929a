// Counting the answers and writing the percentages.
#include "tally.h"

#include <cstdio>

// Counts the answer codes in one pass over the questions, adds the topic counts in pairs for the
// groups, and turns two counts into a percentage and then into text. The functions share no state,
// and the tallies are returned by value. The key table holds the right choice for question i at i
// and its topic at topic_entries + i.
score_tallies tally_scores(const std::array<int, question_count>& codes,
                           const answer_key_table& key) {
  score_tallies t;
  for (int i = 0; i < question_count; ++i) {
    const int topic = key[topic_entries + i];
    const bool in_topic = topic >= 1 && topic <= topic_count;
    if (in_topic) ++t.topic_questions[topic];
    const int code = codes[i];
    // The range test comes first so that a code of 0 does not count as correct where the key entry
    // is 0 too.
    if (code >= 1 && code <= 5 && code == key[i]) {
      ++t.correct;
      if (in_topic) ++t.topic_correct[topic];
    }
  }
  for (int g = 1; g <= group_count; ++g) {
    t.group_questions[g] = static_cast<int16_t>(t.topic_questions[2 * g - 1] +
                                                t.topic_questions[2 * g]);
    t.group_correct[g] = static_cast<int16_t>(t.topic_correct[2 * g - 1] +
                                              t.topic_correct[2 * g]);
  }
  return t;
}

float percent_correct(int correct, int questions) {
  if (questions == 0) return 0.0f;
  return static_cast<float>(correct) / static_cast<float>(questions) * 100.0f;
}

std::string tenths_text(float value, int width) {
  // Every digit of a single-precision value widened to double: no float has
  // more than 149 of them behind the point.
  char digits[256];
  std::snprintf(digits, sizeof digits, "%.150f", static_cast<double>(value));
  std::string text(digits);
  const size_t point = text.find('.');
  if (point == std::string::npos) return text;  // not a finite number
  const bool round_up = text[point + 2] >= '5';
  text.resize(point + 2);
  if (round_up) {
    size_t at = text.size();
    // Carries leftwards through nines, stepping over the point: 9.96 is cut to "9.9", becomes
    // "0.0", and the 1 put in front makes "10.0". A minus sign stays in front of the new digit.
    for (;;) {
      if (at == 0 || text[at - 1] == '-') {
        text.insert(at, 1, '1');
        break;
      }
      --at;
      if (text[at] == '.') continue;
      if (text[at] != '9') {
        ++text[at];
        break;
      }
      text[at] = '0';
    }
  }
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}
