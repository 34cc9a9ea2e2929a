#include "course_files.h"

std::string answer_key_digits(const std::array<std::vector<question_record>,
                                               practice_bank_count>& banks) {
  std::string answers(question_count, '0');
  std::string topics(question_count, '0');
  for (int b = 0; b < practice_bank_count; ++b) {
    const auto& records = banks[b];
    for (int k = 0;
         k < static_cast<int>(records.size()) && k < records_per_bank; ++k) {
      const record_header& h = records[k].header;
      const int q = records_per_bank * b + k;
      if (h.correct_answer >= 0 && h.correct_answer <= 9) {
        answers[q] = static_cast<char>('0' + h.correct_answer);
      }
      if (h.topic_number >= 0 && h.topic_number <= 9) {
        topics[q] = static_cast<char>('0' + h.topic_number);
      }
    }
  }
  return answers + topics;
}

std::string fresh_score_file(std::string_view name) {
  std::string text(name);
  text += "\r\n3600\r\n3600\r\n0\r\n99\r\n";
  text += std::string(question_count, '0');
  return text;
}
