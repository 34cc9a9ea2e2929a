// Loading a question bank and reading its fixed columns.
#include "bank.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dos_text.h"
#include "pc.h"
#include "screen.h"

std::array<int, records_per_bank + 1> record_start{};

void (*bank_load_credit)(uint32_t seconds) = nullptr;

// The lengths are added without bound, as the record-length line says; a
// start outside the bank is kept as one just past it (no record stands
// there) or as -1 (refused), so that no sum of counts can overflow.
static void build_record_start(const char* length_line) {
  int64_t running = first_record_line;
  record_start[0] = first_record_line;
  for (int k = 0; k < records_per_bank; ++k) {
    const int length = field_value(length_line, 3 + 3 * k);
    running = length != 0 ? running + length : 0;
    record_start[k + 1] =
        static_cast<int>(std::clamp<int64_t>(running, -1, bank_line_count));
  }
}

// A start past the last line read is the end of a bank of fewer than 15
// records whose last length was written out: no record stands there. Every
// record that does start within the bank must end within it, header counts
// included, so that no screen reads past the bank.
static bool records_inside(const bank_buffer& lines, int count) {
  for (int k = 0; k < records_per_bank; ++k) {
    int& start = record_start[k];
    if (start > count) start = 0;
    if (start == 0) continue;
    if (start < first_record_line) return false;
    const record_header h = read_header(lines, start);
    if (h.question_lines < 0 || h.solution_lines < 0 || h.hint_lines < 0) {
      return false;
    }
    const int64_t end =
        int64_t{start} + h.question_lines + h.solution_lines + h.hint_lines;
    if (end > count) return false;
  }
  return true;
}

std::optional<load_failure> load_bank_file(bank_buffer& lines,
                                           const char* file_name) {
  constexpr const char* tag = "READ_FILE";
  std::string text;
  if (auto failure =
          load_dos_text_checked(file_name, tag, text, bank_file_limit)) {
    return failure;
  }
  text_cursor in(text);
  std::memset(lines, 0, sizeof lines);
  int count = 0;
  while (in.get_line(lines[count + 1], bank_line_size)) {
    if (++count == bank_max_lines) {
      // A bank this long has lost lines that no screen would show: refuse it
      // rather than show questions with their ends cut off.
      return load_failure{error_io, tag};
    }
  }
  build_record_start(lines[1]);
  if (!records_inside(lines, count)) return load_failure{error_io, tag};
  return std::nullopt;
}

void read_file(bank_buffer& lines, const char* file_name) {
  const uint32_t load_start = clock_seconds();
  if (const auto failure = load_bank_file(lines, file_name)) {
    error_exit(failure->code, failure->tag);
  }
  if (bank_load_credit != nullptr) {
    bank_load_credit(clock_seconds() - load_start);
  }
}

record_header read_header(const bank_buffer& lines, int start) {
  const std::string_view header = lines[start];
  record_header h;
  h.question_lines = field_value(header, question_lines_col);
  h.solution_lines = field_value(header, solution_lines_col);
  h.hint_lines = field_value(header, hint_lines_col);
  h.correct_answer = field_value(header, correct_answer_col);
  h.question_number = field_value(header, question_number_col);
  h.mark_row = field_value(header, mark_row_col);
  h.mark_col = field_value(header, mark_col_col);
  h.figure_number = field_value(header, figure_number_col);
  h.topic_number = field_value(header, topic_number_col);
  h.letter_set = field_value(header, letter_set_col);
  return h;
}

walk_position position_of_question(int question_index) {
  return {question_index / records_per_bank + 1,
          question_index % records_per_bank};
}
