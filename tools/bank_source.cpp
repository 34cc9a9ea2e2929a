/*
 * Turns the text of a question bank source into records, and records into the fixed-column lines
 * of the built file. The reader goes line by line and holds one open question at a time; a new
 * question marker or the end of the source closes it. Only at closing are the letter set, the
 * answer number, the line counts and the place of the correct label worked out, in that order.
 * Faults go to the shared problem list and reading continues, so one pass can report many of them.
 */
#include "bank_source.h"

#include <cstdio>
#include <optional>

namespace {

// Where a plain line of the open question goes; with none it is read as a key line.
enum class block { none, text, solution, hint };

struct pending_record {
  question_record record;
  block current = block::none;
  // Kept as written until the question closes, because the answer may stand above the letters line
  // that decides which letters it can be.
  std::optional<std::string> letters;
  std::optional<std::string> answer;
  bool has_topic = false;
  bool has_figure = false;
};

class bank_reader {
 public:
  bank_reader(const source_file& source, bank_identity bank,
              problem_list& problems)
      : source_(source), bank_(bank), problems_(problems) {}

  std::vector<question_record> read() {
    for (int i = 0; i < static_cast<int>(source_.lines.size()); ++i) {
      read_line(source_.lines[i], i + 1);
    }
    // No marker follows the last question, so it is closed here; without this call it would be
    // lost.
    finish();
    // Moves the records out, so a reader serves for one call.
    return std::move(records_);
  }

 private:
  void problem(int line, std::string message) {
    problems_.add(source_.path, line, std::move(message));
  }

  void read_line(const std::string& line, int number) {
    // Tested first, so a comment inside a block is dropped and does not count among the block's
    // lines.
    if (is_comment(line)) return;
    if (line.starts_with("===")) {
      if (trim(line) != "=== question") {
        problem(number, "unknown marker \"" + std::string(trim(line)) +
                            "\"; a question starts with \"=== question\"");
        // The open question and its current block stay as they were, so the lines below still go
        // to them.
        return;
      }
      // Stores the previous question before the next statement overwrites it.
      finish();
      open_ = pending_record{};
      open_->record.header_line = number;
      return;
    }
    if (line.starts_with("---")) {
      start_block(trim(line), number);
      return;
    }
    if (!open_) {
      if (!is_blank(line)) {
        problem(number, "text before the first \"=== question\"");
      }
      return;
    }
    question_record& r = open_->record;
    switch (open_->current) {
      case block::text:
        r.question.push_back({symbols_as_markup(line), number});
        return;
      case block::solution:
        r.solution.push_back({symbols_as_markup(line), number});
        return;
      case block::hint:
        r.hint.push_back({symbols_as_markup(line), number});
        return;
      case block::none:
        if (!is_blank(line)) read_key(line, number);
        return;
    }
  }

  void start_block(std::string_view marker, int number) {
    if (!open_) {
      problem(number, "block marker before the first \"=== question\"");
      return;
    }
    question_record& r = open_->record;
    // A block's line of 0 means that it has not been seen. A repeated block is reported but still
    // opened, so its lines join those of the first and are not mistaken for keys.
    const auto open_block = [&](block b, int& at, const char* name) {
      if (at != 0) {
        problem(number, std::string("second \"--- ") + name +
                            "\" block in one question");
      }
      at = number;
      open_->current = b;
    };
    if (marker == "--- text") {
      open_block(block::text, r.question_at, "text");
    } else if (marker == "--- solution") {
      open_block(block::solution, r.solution_at, "solution");
    } else if (marker == "--- hint") {
      open_block(block::hint, r.hint_at, "hint");
    } else {
      problem(number, "unknown block \"" + std::string(marker) +
                          "\"; blocks are \"--- text\", \"--- solution\" "
                          "and \"--- hint\"");
    }
  }

  void read_key(const std::string& line, int number) {
    // The first colon splits the line, so a value may hold others: "note: a:b" gives the key note
    // and the value a:b.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      problem(number,
              "expected \"key: value\" (topic, letters, answer, "
              "figure) or \"--- text\"");
      return;
    }
    const std::string key(trim(std::string_view(line).substr(0, colon)));
    const std::string value(trim(std::string_view(line).substr(colon + 1)));
    question_record& r = open_->record;
    if (key == "topic") {
      const auto n = parse_int(value);
      if (!n) problem(number, "topic \"" + value + "\" is not a number 1 to 6");
      // An unreadable number is stored as 0 and the key still counts as given, so the question is
      // not reported a second time as lacking it.
      r.header.topic_number = n.value_or(0);
      r.topic_line = number;
      open_->has_topic = true;
    } else if (key == "figure") {
      const auto n = parse_int(value);
      if (!n) problem(number, "figure \"" + value + "\" is not a number");
      r.header.figure_number = n.value_or(0);
      r.figure_line = number;
      open_->has_figure = true;
    } else if (key == "letters") {
      open_->letters = value;
      r.letters_line = number;
    } else if (key == "answer") {
      open_->answer = value;
      r.answer_line = number;
    } else if (key == "check" || key == "note") {
      // The key checks' own lines, read by verify/check_keys.py; nothing of
      // them reaches the built bank.
      if (value.empty()) problem(number, "\"" + key + ":\" without an expression");
    } else {
      problem(number, "unknown key \"" + key +
                          "\"; the keys are topic, letters, answer, figure, "
                          "check and note");
    }
  }

  void finish() {
    if (!open_) return;
    pending_record& p = *open_;
    question_record& r = p.record;
    const int at = r.header_line;
    // Besides reporting a missing key, gives it the header's line, so that later problems about it
    // have a place to point to.
    const auto require = [&](bool given, const char* key, int& line) {
      if (!given)
        problem(at, std::string("question has no \"") + key + ":\" line");
      if (line == 0) line = at;
    };
    require(p.has_topic, "topic", r.topic_line);
    require(p.has_figure, "figure", r.figure_line);
    require(p.letters.has_value(), "letters", r.letters_line);
    require(p.answer.has_value(), "answer", r.answer_line);
    for (int* block_at : {&r.question_at, &r.solution_at, &r.hint_at}) {
      if (*block_at == 0) *block_at = at;
    }
    // Has to come before the line counts below, which are the sizes of these vectors.
    drop_trailing_blank_lines(r.question);
    drop_trailing_blank_lines(r.solution);
    drop_trailing_blank_lines(r.hint);

    record_header& h = r.header;
    if (p.letters) {
      if (*p.letters == "A-E") {
        h.letter_set = 0;
      } else if (*p.letters == "F-K") {
        h.letter_set = 1;
      } else {
        problem(r.letters_line,
                "letters \"" + *p.letters + "\" are neither A-E nor F-K");
      }
    }
    // Depends on the letters handled just above; letters that were missing or not recognised leave
    // the record's initial set in force.
    const std::string_view set = choice_letters(h.letter_set);
    if (p.answer) {
      // Only a single character is looked up. The index is stored counting from 1: the letter at
      // index 2 of the set gives correct_answer 3.
      const size_t index = p.answer->size() == 1 ? set.find((*p.answer)[0])
                                                 : std::string_view::npos;
      if (index == std::string_view::npos) {
        problem(r.answer_line, "answer \"" + *p.answer +
                                   "\" is not one of the letters " +
                                   std::string(set));
      } else {
        h.correct_answer = static_cast<int>(index) + 1;
      }
    }
    // The number of questions already stored, so the first one has position 0.
    const int position = static_cast<int>(records_.size());
    h.question_number = expected_question_number(bank_, position);
    h.question_lines = static_cast<int>(r.question.size());
    h.solution_lines = static_cast<int>(r.solution.size());
    h.hint_lines = static_cast<int>(r.hint.size());
    r.length = record_line_count(r);
    if (h.correct_answer >= 1) {
      const label_search found = find_choice_labels(r.question, h.letter_set);
      // Answers count from 1 and labels from 0. When the label is not found, the mark fields keep
      // their initial values.
      if (const auto& mark = found.labels[h.correct_answer - 1]) {
        h.mark_row = mark->row;
        h.mark_col = mark->col;
      }
    }
    // r refers into open_, so the record is moved out before the reset destroys it.
    records_.push_back(std::move(r));
    open_.reset();
  }

  const source_file& source_;
  bank_identity bank_;
  problem_list& problems_;
  std::optional<pending_record> open_;
  std::vector<question_record> records_;
};

// Right-aligns in three columns: 7 becomes two blanks and a 7. Three is only the least width, so
// 1000 takes four columns and shifts the fields after it.
std::string three_columns(int value) {
  char field[16];
  std::snprintf(field, sizeof field, "%3d", value);
  return field;
}

}  // namespace

std::vector<question_record> parse_bank(const source_file& source,
                                        bank_identity bank,
                                        problem_list& problems) {
  return bank_reader(source, bank, problems).read();
}

std::vector<std::string> bank_file_lines(
    bank_identity bank, const std::vector<question_record>& records) {
  std::vector<std::string> lines;
  // The three blanks put the length of record k at column 3 + 3k, where the course check looks for
  // it; places without a record get 0.
  std::string lengths = "   ";
  for (int k = 0; k < records_per_bank; ++k) {
    lengths += three_columns(
        k < static_cast<int>(records.size()) ? records[k].length : 0);
  }
  lines.push_back(lengths);
  const int n = static_cast<int>(records.size());
  lines.push_back("ZEL MATH " + bank_file_name(bank) + ": " +
                  std::to_string(n) + " questions");
  for (const question_record& r : records) {
    const record_header& h = r.header;
    std::string header;
    // This order is the file format: field i starts at column 3i, so the correct answer, fourth in
    // the list, stands at column 9.
    for (const int field :
         {h.question_lines, h.solution_lines, h.hint_lines, h.correct_answer,
          h.question_number, h.mark_row, h.mark_col, h.figure_number,
          h.topic_number, h.letter_set}) {
      header += three_columns(field);
    }
    lines.push_back(header);
    // The same order as the first three header fields, since the parts have no markers and are
    // told apart by counting lines from the header.
    for (const auto* part : {&r.question, &r.solution, &r.hint}) {
      for (const text_line& line : *part) lines.push_back(line.text);
    }
  }
  return lines;
}
