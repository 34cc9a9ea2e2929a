// The drills' record: the file "drills" beside the score file, one line for
// every answer given in a skill-builder drill (when, the topic, the
// question's place in its bank, right or wrong), written as the history of
// attempts is (record_file.h).
//
// From it the skill-builder menu shows how many questions of each topic were
// answered right at least once, and schedules reviews by Leitner boxes: a
// question's first answer puts it in box 1, a right answer moves it up one
// box (to box 5 at most), a wrong one back to box 1; a question is due for
// review once the days of its box have passed since its last answer: box 1
// at once, box 2 after 1 day, box 3 after 3, box 4 after 7, box 5 after 15.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr const char* drill_record_name = "drills";
constexpr long drill_record_limit = 1024 * 1024;
constexpr int drill_topics = 6;
constexpr int drill_questions = 15;  // records of a drill bank
constexpr int leitner_boxes = 5;

// Days a question waits in each box (index 1 to 5) before it is due.
constexpr std::array<int, leitner_boxes + 1> box_days = {0, 0, 1, 3, 7, 15};

struct drill_answer {
  int64_t at = 0;  // calendar seconds
  int topic = 0;   // 1 to 6
  int record = 0;  // 1 to 15: the question's place in the topic's bank
  bool right = false;
};

struct question_state {
  int box = 0;  // 0: never answered
  bool ever_right = false;
  int64_t last = 0;  // calendar seconds of the last answer
};

struct drill_record {
  // Index [topic][record], both from 1; index 0 unused.
  std::array<std::array<question_state, drill_questions + 1>,
             drill_topics + 1>
      questions{};
  int answers = 0;
  int damaged_lines = 0;
  int64_t last_answer = 0;

  // Questions of the topic answered right at least once.
  int right_once(int topic) const;
  // Whether the question is due for review at `now`.
  bool due(int topic, int record, int64_t now) const;
  // Questions of the topic due at `now`.
  int due_count(int topic, int64_t now) const;
};

// One answer's line, its line end included.
std::string drill_answer_line(const drill_answer& answer);

// The record of a file's bytes, its answers applied in order.
drill_record take_drill_record(std::string_view bytes);

// The drills' record of the current folder. False, with the reason in
// `problem` (one line), when the file cannot be used; true with `problem`
// set when lines are damaged and skipped.
bool read_drill_record(drill_record& record, std::string& problem);

// Adds the answer to the record of the current folder. Empty, or what
// failed.
std::string add_drill_answer(const drill_answer& answer);
