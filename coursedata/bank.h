// Question banks: fixed-column text files of up to 15 question records, read
// into one buffer of 325 lines of 75 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "error_codes.h"

constexpr int bank_line_count = 325;  // line 0 is never filled
constexpr int bank_line_size = 75;    // 74 characters and the terminator
constexpr int bank_max_lines = 324;   // lines read from a file
constexpr int bank_buffer_bytes = bank_line_count * bank_line_size;  // 24375
// The most bytes of a bank that the buffer can take: a longer bank has more
// lines than it holds, whatever its lines are like (each at most 74
// characters and CR LF).
constexpr std::size_t bank_file_limit =
    static_cast<std::size_t>(bank_max_lines) * (bank_line_size + 1);
constexpr int line_text_max = 74;  // characters a stored line holds

// The practice test: four banks of 15 records, question q (1 to 60) being
// record (q - 1) mod 15 of bank (q - 1) / 15 + 1. A skill-builder bank holds
// up to 15 records too.
constexpr int records_per_bank = 15;
constexpr int practice_bank_count = 4;
constexpr int first_record_line = 3;  // record 0's header

using bank_buffer = char[bank_line_count][bank_line_size];

// Start lines of records 0 to 14 of the loaded bank; 0 = no such record.
extern std::array<int, records_per_bank + 1> record_start;

// 1 to 4: "zelm01.dat"...
extern const std::array<const char*, practice_bank_count + 1> bank_name;

// The test program's clock credit: when set, read_file calls it with the
// seconds that the load took, so that loading is not charged to the test.
extern void (*bank_load_credit)(uint32_t seconds);

// Loads a bank file into the buffer and rebuilds record_start. A file of 324
// lines or more is refused with "I/O error", tag "READ_FILE": a bank holds at
// most 323 lines, and a longer one cannot be shown whole. So is a bank with a
// record whose header counts more lines than the file holds after it,
// however large the counts.
void read_file(bank_buffer& lines, const char* file_name);
// The same load, its refusal returned instead of ending the program: nothing
// when the bank is in the buffer.
std::optional<load_failure> load_bank_file(bank_buffer& lines,
                                           const char* file_name);

// Number conversion of the data files: leading blanks skipped, an optional
// sign, digits up to the first other character; a blank field reads 0.
int field_value(std::string_view line, int column);

// Header fields of a record, at the columns the bank format fixes.
enum header_field : int {
  question_lines_col = 0,
  solution_lines_col = 3,
  hint_lines_col = 6,
  correct_answer_col = 9,
  question_number_col = 12,
  mark_row_col = 15,
  mark_col_col = 18,
  figure_number_col = 21,
  topic_number_col = 24,
  letter_set_col = 27,
};

struct record_header {
  int question_lines = 0;
  int solution_lines = 0;
  int hint_lines = 0;
  int correct_answer = 0;
  int question_number = 0;
  int mark_row = 0;
  int mark_col = 0;
  int figure_number = 0;
  int topic_number = 0;
  int letter_set = 0;
};

// Converts the header of the record that starts at line `start`.
record_header read_header(const bank_buffer& lines, int start);

// Where a question of the practice test lives: bank 1 to 4, record 0 to 14.
struct walk_position {
  int bank_index;
  int record_index;
};
walk_position position_of_question(int question_index);  // 0 to 59
