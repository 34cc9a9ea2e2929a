#include "help_source.h"

#include <cstdio>

std::vector<help_page_text> parse_help(const source_file& source,
                                       problem_list& problems) {
  std::vector<help_page_text> pages;
  for (int i = 0; i < static_cast<int>(source.lines.size()); ++i) {
    const std::string& line = source.lines[i];
    const int number = i + 1;
    if (is_comment(line)) continue;
    if (line.starts_with("===")) {
      const std::string_view marker = trim(line);
      const int expected = static_cast<int>(pages.size());
      std::optional<int> page;
      // The marker's fixed part is 8 characters long, so "=== page 3" leaves " 3", which trims and
      // parses to 3.
      if (marker.starts_with("=== page"))
        page = parse_int(trim(marker.substr(8)));
      if (!page) {
        problems.add(source.path, number,
                     "unknown marker \"" + std::string(marker) +
                         "\"; a page starts with \"=== page N\"");
      } else if (*page != expected) {
        problems.add(source.path, number,
                     "page " + std::to_string(*page) + " where page " +
                         std::to_string(expected) + " comes next");
      }
      if (!pages.empty()) drop_trailing_blank_lines(pages.back().lines);
      // A faulty marker opens a page too, so its text has a place to go and counting continues:
      // after pages 0 and 2, where 2 is reported, the next one expected is 2.
      pages.push_back({number, {}});
      continue;
    }
    if (pages.empty()) {
      if (!is_blank(line)) {
        problems.add(source.path, number, "text before \"=== page 0\"");
      }
      continue;
    }
    pages.back().lines.push_back({line, number});
  }
  if (!pages.empty()) drop_trailing_blank_lines(pages.back().lines);
  return pages;
}

std::vector<std::string> help_file_lines(
    const std::vector<help_page_text>& pages) {
  // Every field is written, "  0" where no page is: the number conversion
  // skips blanks, so a blank field would read the next field's number.
  std::string table;
  for (int k = 0; k < 2 * help_max_pages; ++k) table += "  0";
  std::vector<std::string> lines{""};
  int next = help_first_text_line;
  for (size_t p = 0; p < pages.size(); ++p) {
    const int first = next;
    // Pages of 19 and 10 lines get 2 to 20 and 21 to 30.
    const int last = next + static_cast<int>(pages[p].lines.size()) - 1;
    char field[16];
    std::snprintf(field, sizeof field, "%3d", first);
    // A tenth page's first line would go to column 27, over the last line of page 0.
    if (p >= help_max_pages) break;  // refused by check_help_pages
    table.replace(3 * p, 3, field);
    std::snprintf(field, sizeof field, "%3d", last);
    table.replace(27 + 3 * p, 3, field);
    for (const text_line& line : pages[p].lines) lines.push_back(line.text);
    next = last + 1;
  }
  lines[0] = table;
  return lines;
}
