/*
 * Turns a built course's folder into its answer key and, for each question, the set of letters its
 * choices carry. The key is read first, and without it the banks are not opened. Each practice
 * bank then passes as DOS text through a parser that walks its records, and the sets land in one
 * table over all questions, from which a choice's letter can be looked up.
 */
#include "course_questions.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bank.h"
#include "dos_text.h"
#include "plain_file.h"

namespace fs = std::filesystem;

std::array<int, 15> bank_letter_sets(const std::string& text) {
  // The stored lines of the bank, as the loader keeps them: at most 74
  // characters each, the line end included, line 1 first.
  std::vector<std::string_view> lines{std::string_view()};
  const std::string_view all(text);
  for (size_t at = 0; at < all.size() && lines.size() <= bank_max_lines;) {
    size_t end = all.find('\n', at);
    end = end == std::string_view::npos ? all.size() : end + 1;
    // The rest of a longer line becomes the next stored line, so the lines after it get higher
    // numbers.
    end = std::min(end, at + line_text_max);
    lines.push_back(all.substr(at, end - at));
    at = end;
  }
  std::array<int, records_per_bank> sets{};
  if (lines.size() < 2) return sets;
  // The record starts as the loader computes them, kept in 64 bits so that
  // no sum of a damaged bank's counts can overflow.
  int64_t start = first_record_line;
  // Each length leads to the next record and a zero length ends the walk: with lengths 4 and 0,
  // record 0 is at first_record_line, record 1 four lines on, and records 2 to 14 keep set 0.
  for (int k = 0; k < records_per_bank && start != 0; ++k) {
    // A start outside the text is passed over, not the end of the walk: a later length may bring
    // it back in range.
    if (start > 0 && static_cast<uint64_t>(start) < lines.size()) {
      sets[k] = field_value(lines[start], letter_set_col) == 1 ? 1 : 0;
    }
    const int length = field_value(lines[1], 3 + 3 * k);
    start = length != 0 ? start + length : 0;
  }
  return sets;
}

bool read_course_key(const fs::path& course, answer_key_table& key,
                     std::string& problem) {
  std::string bytes;
  if (!read_plain_file(course / answer_key_file_name,
                       plain_file_links::refuse_in_course,
                       "answer key of the course", bytes, problem)) {
    return false;
  }
  if (!take_answer_key(dos_text(bytes), key)) {
    problem = "the answer key of the course is empty";
    return false;
  }
  return true;
}

bool read_course_questions(const fs::path& course, course_questions& questions,
                           std::string& problem) {
  if (!read_course_key(course, questions.key, problem)) return false;
  std::string bytes;
  for (int b = 1; b <= practice_bank_count; ++b) {
    // Kept apart from `problem`, since a bank that fails does not fail the course.
    std::string bank_problem;
    std::array<int, records_per_bank> sets{};
    if (read_plain_file(course / bank_name[b],
                        plain_file_links::refuse_in_course, "bank", bytes,
                        bank_problem)) {
      sets = bank_letter_sets(dos_text(bytes));
    }
    for (int k = 0; k < records_per_bank; ++k) {
      // Banks count from 1 and records from 0: record 0 of bank 2 goes to index 15.
      questions.letter_set[(b - 1) * records_per_bank + k] = sets[k];
    }
  }
  return true;
}

std::string choice_letter(int letter_set, int choice) {
  if (choice < 1 || choice > 5) return "-";
  constexpr std::string_view a_to_e = "ABCDE", f_to_k = "FGHJK";
  // Choice 3 is "C", or "H" in set 1, whose letters pass over I.
  return std::string(1, (letter_set == 1 ? f_to_k : a_to_e)[choice - 1]);
}
