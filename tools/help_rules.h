// The rules of the help files: which window shows each file, how wide and
// tall a page may be there, and which pages the program asks for.
#pragma once

#include <string>
#include <vector>

#include "problems.h"
#include "text_rules.h"

// Page texts stand in lines 2 to 49; the page table in line 1 has room for
// nine pages (first lines at columns 0 to 24, last lines from column 27).
constexpr int help_first_text_line = 2;
constexpr int help_last_text_line = 49;
constexpr int help_max_pages = 9;

struct help_page_window {
  const char* name;  // built file, "menu1.hlp"
  int cells;         // widest line the window shows whole
  int rows;          // lines a page may have
  markup_variant variant;
  int pages_needed;  // pages the program shows
};

// The window of every help file a program reads.
const std::vector<help_page_window>& help_windows();

struct help_page_text {
  int at = 0;  // the page's marker in a source, its first line in a file
  std::vector<text_line> lines;
};

void check_help_pages(const std::string& file, const help_page_window& window,
                      const std::vector<help_page_text>& pages,
                      problem_list& problems);
