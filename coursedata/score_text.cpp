// Taking the score file's text apart.
#include "score_text.h"

#include <cctype>
#include <cstdio>

#include "dos_text.h"

score_reach take_scores(const std::string& text, score_fields& fields) {
  score_reach reach;
  text_cursor in(text);
  char name[student_name_max + 1];
  if (!in.get_line(name, sizeof name)) return reach;
  reach.name_line = true;
  fields.student_name = name;

  // Lines 2 and 3 both hold the time left; the later one is kept.
  int value = 0;
  // A failed read stops the loop with reach.numbers counting only the values already stored.
  for (; reach.numbers < 4 && in.get_int(value); ++reach.numbers) {
    if (reach.numbers < 2) {
      fields.time_left = value;
    } else if (reach.numbers == 2) {
      fields.course_status = value;
    } else {
      fields.score_reserved = value;
    }
  }
  // Without this step the line end would be taken as the first answer code and shift the others by
  // one.
  in.get_char();  // the line end of the reserved field
  for (; reach.codes < question_count; ++reach.codes) {
    const int c = in.get_char();
    if (c < 0) break;
    // A character that is not a digit still counts as reached and is stored as 0, no answer.
    fields.answers[reach.codes] = std::isdigit(c) ? c - '0' : 0;
  }
  return reach;
}

std::string score_file_text(const score_fields& fields) {
  std::string out;
  for (const char c : fields.student_name) {
    // The name brings its own line end: "Ann\n" becomes "Ann\r\n", and none is added after it.
    if (c == '\n') out += '\r';
    out += c;
  }
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%04d\r\n%04d\r\n%d\r\n%02d\r\n",
                fields.time_left, fields.time_left, fields.course_status,
                fields.score_reserved);
  out += numbers;
  for (const int code : fields.answers) {
    char digit[16];
    std::snprintf(digit, sizeof digit, "%d", code);
    // A code of 12 is written as 1, which keeps one character per question.
    out += digit[0];
  }
  return out;
}
