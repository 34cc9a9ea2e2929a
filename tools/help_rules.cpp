#include "help_rules.h"

namespace {

const std::vector<help_page_window> windows = {
    {"menu1.hlp", 64, 19, markup_variant::menu, 1},
    {"zel_tst.hlp", 71, 21, markup_variant::question, 2},
    {"zel_exp.hlp", 71, 21, markup_variant::question, 2},
    {"zel_tut.hlp", 71, 21, markup_variant::question, 2},
    {"zel_scr.hlp", 74, 21, markup_variant::menu, 2},
    {"zel_mts.hlp", 74, 21, markup_variant::question, 2},
};

}  // namespace

const std::vector<help_page_window>& help_windows() {
  return windows;
}

void check_help_pages(const std::string& file, const help_page_window& window,
                      const std::vector<help_page_text>& pages,
                      problem_list& problems) {
  const int count = static_cast<int>(pages.size());
  if (count < window.pages_needed) {
    problems.add(file, 0,
                 "has " + std::to_string(count) + " pages; the program shows " +
                     std::to_string(window.pages_needed));
  }
  if (count > help_max_pages) {
    // The index is the first page too many, the tenth; it exists because count is above 9 here.
    problems.add(file, pages[help_max_pages].at,
                 "a help file holds at most 9 pages");
  }
  int lines = 0;
  for (int p = 0; p < count; ++p) {
    const help_page_text& page = pages[p];
    const int n = static_cast<int>(page.lines.size());
    if (n == 0) {
      problems.add(file, page.at, "page " + std::to_string(p) + " is empty");
    } else if (n > window.rows) {
      problems.add(file, page.at,
                   "page " + std::to_string(p) + " has " + std::to_string(n) +
                       " lines; its window shows " +
                       std::to_string(window.rows));
    }
    for (const text_line& line : page.lines) {
      check_text_line(file, line, window.cells, window.variant, "help line",
                      problems);
    }
    lines += n;
  }
  // Both ends count: 49 - 2 + 1 gives 48 lines.
  const int room = help_last_text_line - help_first_text_line + 1;
  if (lines > room) {
    problems.add(file, 0,
                 "the pages take " + std::to_string(lines) +
                     " lines; a help file holds " + std::to_string(room));
  }
}
