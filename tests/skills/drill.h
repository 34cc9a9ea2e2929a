// What the drill tests share: zel_sbx run in a pseudo-terminal as the
// skill-builder menu starts it, each test in a fresh course folder of its own
// holding the banks a test gives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "program_test.h"

namespace drill_tests {

using namespace std::chrono_literals;
using zel_fixtures::bank_options;
using zel_fixtures::choice_letter;
using zel_fixtures::correct_choice;

// The session status box's row of the drilled topic.
inline constexpr int status_topic_row = 19;

inline const char* const topic_rows[] = {"",
                                         " Pre-Algebra",
                                         " Elementary Algebra",
                                         " Intermediate Algebra",
                                         " Coordinate Geometry",
                                         " Plane Geometry",
                                         " Trigonometry"};

inline std::string counts_line(int topic, int seen, int correct) {
  char line[64];
  std::snprintf(line, sizeof line, " %-23s     %2d          %2d ",
                topic_rows[topic], seen, correct);
  return line;
}

inline std::string bank_file(int topic) {
  return "zelms0" + std::to_string(topic) + ".dat";
}

// One header field of one record replaced: its column and three new
// characters. Record -1 changes nothing.
struct header_change {
  int record = -1;
  int column = 0;
  const char* value = "";
};

// A drill bank of `topic`: the fixture's first bank (questions 1 to 15) with
// every record's topic field set to the bank's own, and `change` applied.
inline std::string drill_bank_text(int topic, const bank_options& options = {},
                                   header_change change = {}) {
  std::string text = zel_fixtures::bank_text(1, options);
  const int record_lines = 1 + std::max(2, options.question_lines) + 2;
  size_t at = 0;
  for (int line = 0; line < 2; ++line) at = text.find('\n', at) + 1;
  for (int k = 0; k < options.records; ++k) {
    char field[8];
    std::snprintf(field, sizeof field, "%3d", topic);
    text.replace(at + 24, 3, field);
    if (k == change.record) text.replace(at + change.column, 3, change.value);
    for (int line = 0; line < record_lines; ++line) {
      at = text.find('\n', at) + 1;
    }
  }
  return text;
}

class drill : public tutorial_screen_test {
 protected:
  drill() : tutorial_screen_test("zel_sbx", "zel_mts.hlp") {}
  // The help file and the bank of `topic`, then the program with `digit`.
  void start(int topic, const bank_options& options = {},
             header_change change = {}) {
    zel_fixtures::write_help(folder.path(), help_name);
    folder.write_file(bank_file(topic),
                      drill_bank_text(topic, options, change));
    start_program({"zel_sbx.exe", "x", std::to_string(topic - 1)});
  }
  std::string status_topic_line() {
    return run->row_text(status_topic_row).substr(11, 44);
  }
  // Answers question q, correctly or not, and goes on with the Space bar.
  void answer(int q, bool correctly) {
    const int choice =
        correctly ? correct_choice(q) : correct_choice(q) % 5 + 1;
    run->send_text(std::string(
        1, static_cast<char>(choice_letter(q, choice) - 'A' + 'a')));
    expect_solution(choice_letter(q, choice),
                    choice_letter(q, correct_choice(q)));
    run->send_key(key::space);
  }
  // The drill's final box after `seen` questions of `topic`, `correct` of
  // them right; only ESC closes it and ends the program.
  void expect_last_box(int topic, int seen, int correct) {
    expect_text(" LAST QUESTION  ");
    EXPECT_EQ(run->find(" LAST QUESTION  "), (screen_position{21, 28}));
    EXPECT_EQ(run->find("<ESC> EXIT"), (screen_position{22, 31}));
    EXPECT_EQ(status_topic_line(), counts_line(topic, seen, correct));
    run->send_key(key::space);
    run->send_text("q");
    expect_settled(200ms);
    EXPECT_TRUE(run->find(" LAST QUESTION  ")) << run->dump();
    run->send_key(key::escape);
    expect_end(orderly_end);
  }
};

}  // namespace drill_tests
