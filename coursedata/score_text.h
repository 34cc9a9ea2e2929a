// The score file's text taken apart into its fields, the same way for the
// programs, which read their own student's file, and for the launcher's report
// of every student, which reads many and must go on past a bad one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scores.h"

struct score_fields {
  std::string student_name;  // kept with its line end
  int32_t time_left = 0;
  int course_status = 0;
  int score_reserved = 0;
  std::array<int, question_count> answers{};
};

// How far the text reached: the name line, how many of the four numbers
// (time left twice, status, reserved) and how many of the 60 answer codes.
struct score_reach {
  bool name_line = false;
  int numbers = 0;
  int codes = 0;
};

// Fills `fields` from the text as DOS text mode delivers it. Fields the text
// does not reach keep their values; without a name line nothing is taken.
score_reach take_scores(const std::string& text, score_fields& fields);

// The file as the suite has always written it: DOS line ends, no line end
// after the answer codes, each code as the first digit of its number.
std::string score_file_text(const score_fields& fields);
