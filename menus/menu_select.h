// The choice in a menu: a mark on the current entry, letters that choose at
// once, Enter, Space and the cursor keys, F1 for help, ESC to leave.
#pragma once

#include <span>
#include <string_view>

#include "help.h"

struct menu_layout {
  std::span<const int> rows;      // window-0 rows of the enabled entries
  std::string_view keys;          // one letter per entry, same order
  std::string_view footer_blank;  // the two footer lines
  std::string_view footer_keys;
  int mark_col = 24;  // where the mark "X" stands, between "[" and "]"
};

// Returns the index of the chosen entry, or -99 for ESC. F1 shows `help`,
// where the menu has one.
int menu_select(int footer_row, help_buffer* help, const menu_layout& menu);
