// The screen-reader mode's switch and its attention point.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc.h"
#include "terminal.h"

bool screen_reader_mode() {
  static const bool on = [] {
    // Read once, on the first call, so later changes to the environment have no effect; only
    // exactly "1" turns the mode on.
    const char* value = std::getenv(screen_reader_variable);
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return on;
}

void attention_at(attention_point point) {
  machine().attention_named = true;
  attention_point& at = machine().attention;
  if (point.row < 0) {
    at = {};
    return;
  }
  // Negative rows have returned above, so only the upper bound needs holding.
  at.row = std::min(point.row, text_rows - 1);
  at.col = std::clamp(point.col, 0, text_cols - 1);
}

attention_point current_attention() {
  return machine().attention;
}
