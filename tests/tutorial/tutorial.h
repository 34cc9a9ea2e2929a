// What the tutorial tests share: zel_tut run in a pseudo-terminal as a
// student would run it, each test in a fresh course folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program_test.h"

namespace tutorial_tests {

// Screen rows of the question screen (window 0's interior starts at screen
// row 1, column 1).
inline constexpr int hint_title_row = 18;
inline constexpr int status_first_topic_row = 15;

class tutorial : public tutorial_screen_test {
 protected:
  tutorial() : tutorial_screen_test("zel_tut", "zel_tut.hlp") {}
  // The hint window's title; the footer names the hint key as well.
  bool hint_title_shown() {
    return run->row_text(hint_title_row).substr(36, 6) == " HINT ";
  }
  // The status box's line of topic t, from its name to the correct count.
  std::string topic_line(int t) {
    return run->row_text(status_first_topic_row + t - 1).substr(11, 44);
  }
};

inline std::string counts_line(const char* name, int seen, int correct) {
  char line[64];
  std::snprintf(line, sizeof line, " %-23s     %2d          %2d ", name, seen,
                correct);
  return line;
}

}  // namespace tutorial_tests
