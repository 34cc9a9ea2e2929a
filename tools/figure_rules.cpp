/*
 * Holds the layout each figure's overlay must have and checks overlays and picture files against
 * it. The shape functions turn a figure number into a label count and question line positions;
 * check_overlay takes such a shape, tests each text on its own and then compares counts and
 * positions. check_picture_bytes is separate and looks at the raw records of a picture. Findings
 * go to the caller's problem list, and nothing is corrected.
 */
#include "figure_rules.h"

#include <array>
#include <cstdio>

#include "figure_files.h"

namespace {

// One table row for a figure whose question lines follow each other directly and share a column.
struct shape_row {
  int labels;
  int first_row;  // of the question lines
  int lines;
  int col;
};

// Question lines on rows first_row, first_row + 1, ... at one column.
figure_shape make_shape(const shape_row& r) {
  figure_shape s;
  s.labels = r.labels;
  // Figure 1 of the practice test, {14, 18, 3, 1}, becomes 14 labels and question lines at rows
  // 18, 19 and 20, column 1.
  for (int i = 0; i < r.lines; ++i) {
    s.question_lines.push_back({r.first_row + i, r.col});
  }
  return s;
}

// Figures 1 to 22 of the practice test; 4 and 21 have their question lines
// on separate rows and are made below.
constexpr std::array<shape_row, 23> practice_rows = {{
    {0, 0, 0, 0},  {14, 18, 3, 1}, {14, 20, 2, 0}, {7, 20, 3, 1}, {5, 0, 0, 0},
    {3, 19, 1, 1}, {4, 18, 4, 0},  {9, 19, 3, 0},  {4, 18, 4, 3}, {4, 18, 2, 1},
    {6, 17, 5, 0}, {4, 19, 1, 5},  {6, 19, 3, 3},  {4, 19, 3, 1}, {6, 18, 4, 1},
    {0, 0, 0, 0},  {7, 19, 3, 1},  {10, 19, 1, 1}, {4, 18, 4, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0},  {2, 0, 0, 0},   {5, 19, 2, 1},
}};

// The index is the figure number, so entry 0 is a filler and 24 entries serve figures 1 to 23. A 0
// in the third place means no question line, and the row and column beside it are then unused.
constexpr std::array<shape_row, 24> skill_rows = {{
    {0, 0, 0, 0},  {4, 19, 3, 0}, {9, 20, 1, 0}, {7, 19, 2, 0}, {3, 19, 3, 0},
    {3, 18, 3, 0}, {5, 19, 3, 0}, {7, 19, 2, 0}, {3, 18, 4, 0}, {4, 20, 1, 0},
    {4, 19, 2, 0}, {4, 20, 1, 0}, {2, 20, 1, 0}, {8, 19, 3, 0}, {5, 18, 4, 0},
    {3, 19, 2, 0}, {3, 19, 1, 0}, {4, 19, 1, 0}, {4, 18, 4, 0}, {4, 19, 2, 0},
    {0, 0, 0, 0},  {3, 0, 0, 0},  {5, 0, 0, 0},  {3, 0, 0, 0},
}};

// Column 0 and columns 14 to 39 of row 1 stay free, as do columns 31 to 39 of row 23.
bool in_reserved_cell(int row, int col) {
  if (row == number_row && col >= number_first_col && col <= number_last_col) {
    return true;
  }
  return row == continue_row && col <= continue_last_col;
}

// Reports at most one problem for a text and then returns. The start is tested first because the
// cell arithmetic further down needs a position on the grid.
void check_item(const std::string& file, const overlay_item& item,
                problem_list& problems) {
  const auto [row, col] = item.at;
  if (row < 0 || row >= grid_rows || col < 0 || col >= grid_cols) {
    problems.add(file, item.line,
                 "text at row " + std::to_string(row) + " column " +
                     std::to_string(col) +
                     " starts outside the 40 x 25 grid (rows 0 to 24, "
                     "columns 0 to 39)");
    return;
  }
  for (const char c : item.text) {
    // Code page 437 draws 1 to 31 as symbols, but the figure table is text
    // and 26 would end it.
    if (static_cast<unsigned char>(c) < 32) {
      problems.add(file, item.line,
                   "text holds a symbol of code page 437's control positions "
                   "(1 to 31), which the figure table cannot hold");
      return;
    }
  }
  // Cells are counted through the grid, so a text that passes column 39 goes on in column 0 of the
  // next row. Six characters from row 22 column 35 take cells 915 to 920, and 920 is row 23 column
  // 0, part of the continue line.
  const int start = row * grid_cols + col;
  const int end = start + static_cast<int>(item.text.size());
  // end is one past the last cell: two characters from row 24 column 38 end at 1000 and fit, three
  // do not.
  if (end > grid_rows * grid_cols) {
    problems.add(file, item.line,
                 "text runs past row 24 column 39, the end of the grid");
    return;
  }
  for (int cell = start; cell < end; ++cell) {
    const int r = cell / grid_cols;
    const int c = cell % grid_cols;
    if (in_reserved_cell(r, c)) {
      problems.add(file, item.line,
                   r == continue_row
                       ? "text covers the continue line (row 23, columns 0 "
                         "to 30)"
                       : "text covers the question number (row 1, columns 1 "
                         "to 13)");
      return;
    }
  }
}

}  // namespace

std::optional<figure_shape> practice_shape(int figure) {
  // The range test guards the table index below; numbers outside it have no shape.
  if (figure < 1 || figure > 22) return std::nullopt;
  // Rows 18 and 20 are not neighbours and their columns differ, which a shape_row cannot express.
  if (figure == 4) return figure_shape{5, {{18, 6}, {20, 1}}};
  if (figure == 21) return figure_shape{2, {{16, 1}, {18, 1}}};
  return make_shape(practice_rows[figure]);
}

std::optional<figure_shape> skill_shape(int figure) {
  if (figure < 1 || figure > 23) return std::nullopt;
  return make_shape(skill_rows[figure]);
}

bool graph_prompt_figure(int figure) {
  return figure >= 1 && figure <= 19;
}

// The names the programs load, so that what the tools write is what F9
// shows.
std::string skill_picture_name(int figure) {
  // An empty name stands for a number that has no figure and keeps the index inside the table.
  if (figure < 1 || figure > 23) return {};
  return skill_figure_files[figure];
}

std::string practice_picture_name(int figure) {
  if (figure < 1 || figure > 22) return {};
  return practice_figure_files[figure];
}

// Tests each text first, then the label count, the number of question lines and their places.
// Items must come in source order, since both the label rule and the pairing of question lines
// depend on it.
void check_overlay(const std::string& file,
                   const std::vector<overlay_item>& items,
                   const figure_shape& shape, problem_list& problems) {
  int labels = 0;
  // Points into items, which must not change while this runs.
  std::vector<const overlay_item*> questions;
  for (const overlay_item& item : items) {
    check_item(file, item, problems);
    if (item.question) {
      questions.push_back(&item);
    } else {
      if (!questions.empty()) {
        problems.add(file, item.line,
                     "label after a question line; the labels are printed "
                     "first");
      }
      // A misplaced label is still counted, so the wrong order does not bring a false count
      // problem with it.
      ++labels;
    }
  }
  const int last_line = items.empty() ? 0 : items.back().line;
  if (labels != shape.labels) {
    problems.add(file, last_line,
                 "the figure has " + std::to_string(labels) +
                     " labels; its program prints " +
                     std::to_string(shape.labels));
  }
  const int wanted = static_cast<int>(shape.question_lines.size());
  if (static_cast<int>(questions.size()) != wanted) {
    problems.add(file, last_line,
                 "the figure has " + std::to_string(questions.size()) +
                     " question lines; its program prints " +
                     std::to_string(wanted));
    // With unequal numbers the pairing below would compare the wrong lines or read past the end.
    return;
  }
  // The i-th question line in the source is held against the i-th wanted place, so two lines in
  // swapped order give two problems.
  for (int i = 0; i < wanted; ++i) {
    const grid_position want = shape.question_lines[i];
    if (!(questions[i]->at == want)) {
      problems.add(file, questions[i]->line,
                   "question line " + std::to_string(i + 1) +
                       " must stand at row " + std::to_string(want.row) +
                       " column " + std::to_string(want.col));
    }
  }
}

// The 192 bytes after each block are stored but not shown: offset 7999 is visible, 8000 is not,
// and 8192 is again.
bool visible_offset(int offset) {
  return (offset >= 0 && offset < 0x1F40) ||
         (offset >= 0x2000 && offset < 0x3F40);
}

void check_picture_bytes(const std::string& file,
                         const std::vector<uint8_t>& bytes,
                         problem_list& problems) {
  const int size = static_cast<int>(bytes.size());
  // Whole records are still checked when bytes are left over: 10 bytes give this problem and 3
  // records to look at.
  if (size % 3 != 0) {
    problems.add(file, 0,
                 std::to_string(size) +
                     " bytes is not a whole number of 3-byte records");
  }
  const int records = size / 3;
  if (records > picture_max_records) {
    problems.add(
        file, 0,
        std::to_string(records) + " records; the loader stores at most 16000");
  }
  // At most ten bad offsets are listed, so a file of another kind does not flood the report.
  int reported = 0;
  for (int k = 0; k < records && reported < 10; ++k) {
    // The low byte comes first: 0x40 0x1F is 0x1F40, or 8000, just past the even rows. The third
    // byte of a record is not tested.
    const int offset = bytes[3 * k] | bytes[3 * k + 1] << 8;
    if (visible_offset(offset)) continue;
    ++reported;
    char text[96];
    std::snprintf(text, sizeof text, "record %d: offset %d (0x%04X) is %s",
                  k + 1, offset, offset,
                  offset >= video_bytes ? "outside video memory"
                                        : "not a visible byte of the screen");
    problems.add(file, 0, text);
  }
}
