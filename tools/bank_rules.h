// The rules a question bank keeps, whether it comes from a source or from a
// built file: window limits, header values, the letters of the choices and
// where the correct one stands.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank.h"
#include "problems.h"
#include "text_rules.h"

constexpr int question_line_cells = 74;
constexpr int question_max_lines = 15;
constexpr int solution_line_cells = 72;
constexpr int hint_line_cells = 74;
constexpr int answer_max_lines = 17;  // solution and hint windows
constexpr int bank_max_file_lines = 323;
constexpr int skill_bank_count = 6;
constexpr int topic_count = 6;
constexpr int practice_figure_count = 22;
constexpr int skill_figure_count = 23;

// A practice-test bank (1 to 4) or the skill-builder bank of a topic (1 to 6).
struct bank_identity {
  bool practice = true;
  int number = 1;
};

std::string bank_file_name(bank_identity bank);  // "zelm01.dat", "zelms03.dat"
// The question number record `position` (0 to 14) carries.
int expected_question_number(bank_identity bank, int position);

struct question_record {
  record_header header;
  int length = 0;  // the record's line count in the record-length line
  // Where the record and its parts stand: in a source the lines of the
  // header keys and block markers, in a built file the header line.
  int header_line = 0;
  int topic_line = 0;
  int letters_line = 0;
  int answer_line = 0;
  int figure_line = 0;
  int question_at = 0;
  int solution_at = 0;
  int hint_at = 0;
  std::vector<text_line> question;
  std::vector<text_line> solution;
  std::vector<text_line> hint;
};

// "ABCDE" for letter set 0, "FGHJK" for letter set 1.
std::string_view choice_letters(int letter_set);

struct cell_position {
  int row = 0;  // question line, 0 = first
  int col = 0;  // screen cell in that line
  bool operator==(const cell_position&) const = default;
};

struct choice_label {
  cell_position at;
  char letter = 0;
};

struct label_search {
  // The five labels of the set, in order; empty where one was not found.
  std::array<std::optional<cell_position>, 5> labels;
  // Labels of the other set standing among the choices.
  std::vector<choice_label> strays;
};

// A label is a letter and a full stop in screen cells, at the start of the
// line or after a blank, with a blank or the line end after it. The five
// labels are looked for in order, the last run of them in the question, so a
// letter named in the question's own words does not count as a choice.
label_search find_choice_labels(const std::vector<text_line>& question,
                                int letter_set);

// Tells whether a figure number has its picture (and, for the compiler, its
// overlay).
using figure_check = std::function<bool(int figure)>;

void check_record(const std::string& file, bank_identity bank, int position,
                  const question_record& record,
                  const figure_check& figure_available, problem_list& problems);

// The whole bank: its size, then every record.
void check_bank(const std::string& file, bank_identity bank,
                const std::vector<question_record>& records,
                const figure_check& figure_available, problem_list& problems);

// Lines of a record as the record-length line counts them.
int record_line_count(const question_record& record);
