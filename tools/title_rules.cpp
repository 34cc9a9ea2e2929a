/*
 * Tests a title line's characters first and its width last, returning at the first bad character,
 * so one line adds at most one problem. The width test takes its start from the same function that
 * gives a line's column.
 */
#include "title_rules.h"

int title_column(int index, std::string_view text) {
  const int length = static_cast<int>(text.size());
  // Ten characters start at 39 - 5 = 34; from 80 characters on, the centred start is negative.
  return index < 5 ? 39 - length / 2 : 13;
}

void check_title_line(const std::string& file, int index, const text_line& text,
                      problem_list& problems) {
  for (const char c : text.text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) {
      problems.add(file, text.line,
                   "title line holds a character that is not printable ASCII");
      return;
    }
    if (c == '{' || c == '}' || c == '@') {
      problems.add(file, text.line,
                   std::string("title line holds \"") + c +
                       "\", which the menu takes as a colour change");
      return;
    }
  }
  const int length = static_cast<int>(text.text.size());
  const int start = title_column(index, text.text);
  // The longest line that passes is 76 characters when centred (1 + 76 = 77) and 64 from column
  // 13.
  if (start < 0 || start + length > title_interior_cols) {
    problems.add(file, text.line,
                 "title line of " + std::to_string(length) +
                     " characters does not fit its row: it would take "
                     "columns " +
                     std::to_string(start) + " to " +
                     std::to_string(start + length - 1) + " of 0 to 76");
  }
}
