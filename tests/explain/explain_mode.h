// What the explanation tests share: zel_exp run in a pseudo-terminal as a
// student would run it, each test in a fresh course folder of its own, with
// the review choices driven from its opening screens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "program_test.h"

namespace explain_tests {

// Screen cells of the explanation screen's header. Window 0's interior starts
// at screen row 1, column 1.
inline constexpr int name_row = 2;
inline constexpr int mode_col = 56;

inline std::string all_correct() {
  std::string codes;
  for (int q = 1; q <= 60; ++q)
    codes += static_cast<char>('0' + zel_fixtures::correct_choice(q));
  return codes;
}

// Question 2 never answered, 3 skipped, 5 wrong, 7 with a code that names no
// choice; all others right.
inline std::string mixed_codes() {
  std::string codes = all_correct();
  codes[1] = '0';
  codes[2] = '9';
  codes[4] = static_cast<char>('0' + zel_fixtures::correct_choice(5) % 5 + 1);
  codes[6] = '7';
  return codes;
}

class explain_mode : public program_test {
 public:  // the ending cases drive a run from outside
  explain_mode() : program_test("zel_exp", "zel_exp.hlp") {}
  // After the help, the program asks which answers to review.
  void pass_help() {
    program_test::pass_help();
    expect_review_choice();
  }
  void expect_review_choice() { expect_text("<F1> to Examine ALL Answers"); }
  void expect_start_choice() { expect_text("<F7>  Start at Question 46"); }
  // F1, F3, F5 for ALL, CORRECT, INCORRECT; then F1, F3, F5, F7 for
  // questions 1, 16, 31, 46.
  void choose(key review, key start_at) {
    run->send_key(review);
    expect_start_choice();
    run->send_key(start_at);
  }
  // The figure screen as a terminal without pictures shows it: the grid's
  // text drawn over character art, in place of the question screen.
  void expect_figure(int q) {
    expect_that(
        [&] {
          const std::string heading = run->row_text(1);
          return !run->find("QUESTION:") &&
                 heading.find("QUESTION") != std::string::npos &&
                 heading.find("#" + std::to_string(q)) != std::string::npos &&
                 run->row_text(23).find("CONTINUE") != std::string::npos;
        },
        "figure of question " + std::to_string(q));
  }
};

}  // namespace explain_tests
