/*
 * Checks a bank and its records against the window limits, header rules and choice labels, adding
 * what it finds to the caller's problem list instead of stopping. Control runs from the bank's
 * size and running line count down to the single record, whose text blocks, header, labels and
 * answer windows are examined in turn. A bad value does not end the run, so later steps must cope
 * with values that earlier ones have already reported. The label search works on screen cells,
 * because the header's mark position is compared with its result.
 */
#include "bank_rules.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

std::string number_text(int n) {
  return std::to_string(n);
}

// A wrong line count is reported once at the block's own position, and the lines are still checked
// one by one, so both kinds of problem show up in the same run.
void check_block(const std::string& file, const std::vector<text_line>& lines,
                 int at, int min_lines, int max_lines, int cells,
                 const char* what, problem_list& problems) {
  const int n = static_cast<int>(lines.size());
  if (n < min_lines || n > max_lines) {
    problems.add(file, at,
                 std::string(what) + " has " + number_text(n) +
                     " lines; its window takes " + number_text(min_lines) +
                     " to " + number_text(max_lines));
  }
  // Held in a named string because the loop passes its c_str(), which must stay valid through all
  // the calls.
  const std::string line_name = std::string(what) + " line";
  for (const text_line& line : lines) {
    check_text_line(file, line, cells, markup_variant::question,
                    line_name.c_str(), problems);
  }
}

// Any value but 1 reads as A-E, the same fallback as in choice_letters, so messages about a bad
// letter set name the letters that were really searched for.
std::string letters_name(int letter_set) {
  return letter_set == 1 ? "F-K" : "A-E";
}

// Works from a single label search: first the missing labels, then the strays, and last whether
// the header's mark stands on the correct choice.
void check_labels(const std::string& file, const question_record& record,
                  problem_list& problems) {
  const record_header& h = record.header;
  const std::string_view letters = choice_letters(h.letter_set);
  const label_search found = find_choice_labels(record.question, h.letter_set);
  for (int i = 0; i < 5; ++i) {
    if (!found.labels[i]) {
      problems.add(file, record.question_at,
                   std::string("choice label \"") + letters[i] +
                       ".\" not found in the question text (letters " +
                       letters_name(h.letter_set) + ")");
    }
  }
  for (const choice_label& stray : found.strays) {
    const int line = record.question[stray.at.row].line;
    problems.add(file, line,
                 std::string("label \"") + stray.letter +
                     ".\" belongs to the other letter set; this question "
                     "uses the letters " +
                     letters_name(h.letter_set));
  }
  // An answer outside 1 to 5 would index past the five labels. check_header reports it, so this
  // only leaves.
  if (h.correct_answer < 1 || h.correct_answer > 5) return;
  const auto& correct = found.labels[h.correct_answer - 1];
  if (!correct) return;
  // Both sides count from 0 with no offset: a correct label at the very start of the question
  // needs mark row 0 and column 0.
  if (correct->row != h.mark_row || correct->col != h.mark_col) {
    problems.add(file, record.header_line,
                 "mark at row " + number_text(h.mark_row) + " column " +
                     number_text(h.mark_col) +
                     " is not the label of the correct choice " +
                     letters[h.correct_answer - 1] + " (row " +
                     number_text(correct->row) + " column " +
                     number_text(correct->col) + ")");
  }
}

// The position counts records from 0. Values are tested one by one, and where two tests concern
// the same value, a failed range test usually comes first and keeps the narrower one from running.
void check_header(const std::string& file, bank_identity bank, int position,
                  const question_record& record, const figure_check& figure,
                  problem_list& problems) {
  const record_header& h = record.header;
  if (h.correct_answer < 1 || h.correct_answer > 5) {
    problems.add(file, record.answer_line,
                 "correct answer " + number_text(h.correct_answer) +
                     " is not a choice 1 to 5");
  }
  if (h.topic_number < 1 || h.topic_number > topic_count) {
    problems.add(file, record.topic_line,
                 "topic " + number_text(h.topic_number) + " is not 1 to 6");
  } else if (!bank.practice && h.topic_number != bank.number) {
    problems.add(file, record.topic_line,
                 "topic " + number_text(h.topic_number) +
                     " in the skill-builder bank of topic " +
                     number_text(bank.number));
  }
  if (h.letter_set != 0 && h.letter_set != 1) {
    problems.add(file, record.letters_line,
                 "letter set " + number_text(h.letter_set) +
                     " is not 0 (A-E) or 1 (F-K)");
  }
  const int expected = expected_question_number(bank, position);
  if (bank.practice) {
    if (h.question_number != expected) {
      problems.add(file, record.header_line,
                   "question number " + number_text(h.question_number) +
                       " in record " + number_text(position) +
                       "; the test finds question " + number_text(expected) +
                       " here");
    }
    // Parity comes from the expected number, not the one in the header, so a wrong question number
    // does not also bring a false complaint about letters. Question 16 is even and needs set 1,
    // F-K.
    const int wanted_set = expected % 2 == 0 ? 1 : 0;
    if (h.letter_set != wanted_set) {
      problems.add(file, record.letters_line,
                   "question " + number_text(expected) + " is " +
                       (wanted_set == 1 ? "even" : "odd") +
                       "-numbered and must use the letters " +
                       letters_name(wanted_set));
    }
  } else if (h.question_number < 1 || h.question_number > 99) {
    problems.add(file, record.header_line,
                 "question number " + number_text(h.question_number) +
                     " is not 1 to 99");
  }
  const int figure_max =
      bank.practice ? practice_figure_count : skill_figure_count;
  // The callback is asked only about a number that is in range and not 0; 0 means the question has
  // no figure to look up.
  if (h.figure_number < 0 || h.figure_number > figure_max) {
    problems.add(file, record.figure_line,
                 "figure " + number_text(h.figure_number) + " is not 0 to " +
                     number_text(figure_max));
  } else if (h.figure_number != 0 && !figure(h.figure_number)) {
    problems.add(file, record.figure_line,
                 "figure " + number_text(h.figure_number) + " has no picture" +
                     (bank.practice ? "" : " or no overlay"));
  }
}

// The hint and solution windows grow upwards from a fixed bottom line: in
// the practice programs their top frame is screen row 19 - lines, in the
// skill builder 17 - lines. The question's lines stand on screen rows 5 to
// n + 4 and the graph prompt of figures 1 to 19 on row n + 5; a window whose
// frame reaches them hides what the student is answering.
void check_window_rows(const std::string& file, bank_identity bank,
                       const question_record& record, problem_list& problems) {
  const int n = static_cast<int>(record.question.size());
  const bool prompt =
      record.header.figure_number >= 1 && record.header.figure_number <= 19;
  const int lowest_frame = bank.practice ? 19 : 17;
  // The most lines a window can have with its frame still below the question. A practice question
  // of 10 lines with a prompt gives 19 - (10 + 5 + 1) = 3: the frame then stands on row 16, just
  // under the prompt on row 15.
  const int fit = lowest_frame - (n + 5 + (prompt ? 1 : 0));
  const std::pair<const std::vector<text_line>*, int> blocks[] = {
      {&record.solution, record.solution_at}, {&record.hint, record.hint_at}};
  for (const auto& [lines, at] : blocks) {
    const int count = static_cast<int>(lines->size());
    // A block over answer_max_lines is already reported by check_block, so it gets no second
    // message here.
    if (count <= fit || count > answer_max_lines) continue;
    problems.add(file, at,
                 std::string(lines == &record.solution ? "solution" : "hint") +
                     " window of " + number_text(count) + " lines covers " +
                     (prompt ? "the graph prompt" : "the last line") +
                     " of this question of " + number_text(n) +
                     " lines; at most " + number_text(std::max(fit, 0)) +
                     " fit above");
  }
}

}  // namespace

// The number is padded to two digits, so 3 gives "zelm03.dat" or "zelms03.dat". The longer form
// needs 12 bytes with its terminator, and snprintf cuts off anything beyond the buffer.
std::string bank_file_name(bank_identity bank) {
  char name[16];
  std::snprintf(name, sizeof name,
                bank.practice ? "zelm%02d.dat" : "zelms%02d.dat", bank.number);
  return name;
}

// Practice numbers run on from bank to bank, while a skill-builder bank starts again at 1. With 15
// records a bank, position 4 of practice bank 3 is 15 * 2 + 4 + 1 = 35.
int expected_question_number(bank_identity bank, int position) {
  return bank.practice ? records_per_bank * (bank.number - 1) + position + 1
                       : position + 1;
}

// The views point at string literals, so callers may keep them. The second set skips I.
std::string_view choice_letters(int letter_set) {
  return letter_set == 1 ? "FGHJK" : "ABCDE";
}

// Two passes: the first gathers everything shaped like a label in reading order, whatever its
// letter; the second picks the five choices from the end backwards.
label_search find_choice_labels(const std::vector<text_line>& question,
                                int letter_set) {
  std::vector<choice_label> candidates;
  for (int row = 0; row < static_cast<int>(question.size()); ++row) {
    const std::string cells =
        screen_cells(question[row].text, markup_variant::question).cells;
    const int n = static_cast<int>(cells.size());
    for (int col = 0; col + 1 < n; ++col) {
      const char c = cells[col];
      if (c < 'A' || c > 'Z' || cells[col + 1] != '.') continue;
      // These two tests keep out abbreviations: in "U.S." the U has an S after its full stop and
      // the S has a full stop before it, so neither counts.
      if (col > 0 && cells[col - 1] != ' ') continue;
      if (col + 2 < n && cells[col + 2] != ' ') continue;
      candidates.push_back({{row, col}, c});
    }
  }
  label_search found;
  const std::string_view letters = choice_letters(letter_set);
  // From the end: the last E., the last D. before it, and so on.
  int before = static_cast<int>(candidates.size());
  // Starts past the end, so when no label is found the stray loop below has nothing to go through.
  int first_found = before;
  // Each hit moves the limit down, which forces the labels into order. With candidates A A B C D
  // E, the search takes E at 5 down to A at 1 and leaves the first A alone. A letter that is not
  // found leaves the limit where it was, so the earlier letters can still be found.
  for (int i = 4; i >= 0; --i) {
    for (int k = before - 1; k >= 0; --k) {
      if (candidates[k].letter == letters[i]) {
        found.labels[i] = candidates[k].at;
        before = k;
        first_found = k;
        break;
      }
    }
  }
  const std::string_view others = choice_letters(letter_set == 1 ? 0 : 1);
  // Starts at the earliest label found, since letters before it belong to the question's wording.
  // A letter in neither set, such as I, is no stray.
  for (int k = first_found; k < static_cast<int>(candidates.size()); ++k) {
    if (others.find(candidates[k].letter) != std::string_view::npos) {
      found.strays.push_back(candidates[k]);
    }
  }
  return found;
}

// One line on top of the three blocks: 8, 6 and 3 lines of text make a record of 18.
int record_line_count(const question_record& record) {
  return 1 + static_cast<int>(record.question.size() + record.solution.size() +
                              record.hint.size());
}

void check_record(const std::string& file, bank_identity bank, int position,
                  const question_record& record,
                  const figure_check& figure_available,
                  problem_list& problems) {
  const record_header& h = record.header;
  check_block(file, record.question, record.question_at, 1, question_max_lines,
              question_line_cells, "question", problems);
  check_block(file, record.solution, record.solution_at, 1, answer_max_lines,
              solution_line_cells, "solution", problems);
  check_block(file, record.hint, record.hint_at, 1, answer_max_lines,
              hint_line_cells, "hint", problems);
  // The parts are compared as well as the total, because a line moved between blocks leaves the
  // sum alone: 8 + 6 + 3 and 7 + 7 + 3 both come to 17.
  if (h.question_lines != static_cast<int>(record.question.size()) ||
      h.solution_lines != static_cast<int>(record.solution.size()) ||
      h.hint_lines != static_cast<int>(record.hint.size()) ||
      record.length != record_line_count(record)) {
    problems.add(file, record.header_line,
                 "record length " + number_text(record.length) +
                     " does not match its header: 1 + " +
                     number_text(h.question_lines) + " + " +
                     number_text(h.solution_lines) + " + " +
                     number_text(h.hint_lines) + " lines");
  }
  check_header(file, bank, position, record, figure_available, problems);
  check_labels(file, record, problems);
  check_window_rows(file, bank, record, problems);
}

void check_bank(const std::string& file, bank_identity bank,
                const std::vector<question_record>& records,
                const figure_check& figure_available, problem_list& problems) {
  const int n = static_cast<int>(records.size());
  // Only the first surplus record is named, but the loop below still checks them all.
  if (n > records_per_bank) {
    problems.add(file, records[records_per_bank].header_line,
                 "a bank holds at most " + number_text(records_per_bank) +
                     " questions; this is question " +
                     number_text(records_per_bank + 1));
  }
  if (bank.practice && bank.number < practice_bank_count &&
      n < records_per_bank) {
    problems.add(file, n > 0 ? records.back().header_line : 0,
                 "bank " + number_text(bank.number) + " holds " +
                     number_text(n) +
                     " questions; the practice test needs all " +
                     number_text(records_per_bank) + " here");
  }
  if (n == 0) {
    problems.add(file, 0, "the bank holds no question");
  }
  // Begins with the lines ahead of the first record, so after each addition it holds the file line
  // on which that record ends, going by its stated length.
  int lines = first_record_line - 1;
  bool too_long = false;
  for (int k = 0; k < n; ++k) {
    lines += records[k].length;
    // The total stays over the limit once it has passed it, so the flag limits the report to the
    // record that crosses it.
    if (lines > bank_max_file_lines && !too_long) {
      too_long = true;
      problems.add(file, records[k].header_line,
                   "the bank reaches " + number_text(lines) +
                       " lines with this question; a bank holds at most " +
                       number_text(bank_max_file_lines));
    }
    check_record(file, bank, k, records[k], figure_available, problems);
  }
}
