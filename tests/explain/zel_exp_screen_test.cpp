// zel_exp's question screen: the marked choices, the header, the solution
// window and the figure screens; then the bundled course.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "explain_mode.h"

namespace {

using namespace std::chrono_literals;
using namespace explain_tests;
using zel_fixtures::bank_options;
using zel_fixtures::choice_letter;
using zel_fixtures::correct_choice;

// More cells of the explanation screen; the question window's interior
// starts at screen row 5, column 2.
constexpr int name_col = 13;
constexpr int mark_row = 6;  // the fixture's choices line
constexpr int choices_row = 19;
constexpr int my_choice_col = 24;
constexpr int correct_choice_col = 43;

constexpr int attr_right = 10;
constexpr int attr_wrong = 12;
constexpr int attr_reverse = 112;

std::string field(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", value);
  return text;
}

// The header line of question q inside a fixture bank's text.
size_t header_of(const std::string& bank, int q) {
  const size_t text =
      bank.find("\r\n" + zel_fixtures::question_text(q) + "\r\n");
  return bank.rfind("\r\n", text - 1) + 2;
}

void set_header_field(std::string& bank, int q, int column, int value) {
  bank.replace(header_of(bank, q) + column, 3, field(value));
}

// Question q (record q - 1 of bank 1) with solution lines of its own.
std::string bank_with_solution(int q, const std::vector<std::string>& lines) {
  std::string bank = zel_fixtures::bank_text(1);
  const int record = q - 1;
  const int length = std::stoi(bank.substr(3 + 3 * record, 3));
  bank.replace(3 + 3 * record, 3,
               field(length + static_cast<int>(lines.size()) - 1));
  set_header_field(bank, q, 3, static_cast<int>(lines.size()));
  const std::string old_line =
      "Solution of question " + std::to_string(q) + "\r\n";
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  bank.replace(bank.find(old_line), old_line.size(), text);
  return bank;
}

struct choice_case {
  int q;
  const char* mine;  // "my choice" as shown
  int attr;          // both choice windows
};

TEST_F(explain_mode, question_marks_the_correct_letter_and_both_choices) {
  std::string codes = mixed_codes();
  codes[3] = '8';  // question 4, F to K: no such choice
  start({.codes = codes});
  pass_help();
  choose(key::f1, key::f1);
  const std::vector<choice_case> table = {
      {1, "    B ", attr_right},    // right, A to E
      {2, " skipped", attr_wrong},  // never answered, F to K
      {3, " skipped", attr_wrong},  // skipped
      {4, " skipped", attr_wrong},  // a code naming no choice
      {5, "    B ", attr_wrong},    // wrong
      {6, "    G ", attr_right},    // right, F to K
  };
  for (const choice_case& c : table) {
    SCOPED_TRACE(c.q);
    expect_question(c.q);
    expect_settled(100ms);
    const int correct = correct_choice(c.q);
    const char letter = choice_letter(c.q, correct);
    const int col = choice_col(correct);
    EXPECT_EQ(cells(mark_row, col, 2), (std::string{letter, ' '}));
    expect_attrs(mark_row, col, 2, attr_reverse);
    // The other letters keep the question's colour.
    const int other = correct % 5 + 1;
    EXPECT_EQ(run->cell(mark_row, choice_col(other)).attribute, 3);
    EXPECT_EQ(cells(choices_row, my_choice_col, 8),
              std::string(c.mine) + std::string(8 - std::strlen(c.mine), ' '));
    expect_attrs(choices_row, my_choice_col,
                 static_cast<int>(std::strlen(c.mine)), c.attr);
    EXPECT_EQ(cells(choices_row, correct_choice_col, 6),
              std::string("    ") + letter + " ");
    expect_attrs(choices_row, correct_choice_col, 6, c.attr);
    EXPECT_EQ(run->cursor(), (screen_position{24, 77}));
    run->send_key(key::space);
  }
}

// Leaving a search at an end of the test takes its overlay off, and the next
// review's mode name leaves nothing of the previous one.
TEST_F(explain_mode, after_a_search_the_next_review_starts_on_a_clean_screen) {
  std::string codes = all_correct();
  codes[16] = '9';
  start({.codes = codes});
  pass_help();
  choose(key::f5, key::f3);
  expect_question(17);
  run->send_key(key::space);
  expect_text("LAST QUESTION");
  run->send_key(key::escape);
  expect_review_choice();
  choose(key::f1, key::f1);
  expect_question(1);
  expect_settled(milliseconds(60));
  EXPECT_FALSE(run->find("S E A R C H I N G")) << run->dump();
  EXPECT_EQ(run->find(" <SPACE BAR> CONTINUE"), (screen_position{22, 1}))
      << run->dump();
  EXPECT_EQ(cells(name_row, mode_col, 10), "ALL       ") << run->dump();
}

TEST_F(explain_mode, header_shows_mode_topic_and_the_name_literally) {
  std::string codes = all_correct();
  codes[15] = '9';
  start({.name = "Al @Sm{i}th~4", .codes = codes});
  pass_help();
  choose(key::f5, key::f3);
  expect_question(16);
  EXPECT_EQ(run->find("Al @Sm{i}th~4"), (screen_position{name_row, name_col}));
  expect_attrs(name_row, name_col, 13, 3);
  EXPECT_EQ(run->find("MODE:  INCORRECT "), (screen_position{name_row, 49}));
  expect_attrs(name_row, 49, 6, 7);
  expect_attrs(name_row, mode_col, 9, 3);
  EXPECT_TRUE(run->find("TOPIC: Elementary Algebra"));
  EXPECT_EQ(run->cell(5, 2).attribute, 3);  // the question text
  EXPECT_EQ(run->find(" <SPACE BAR> CONTINUE"), (screen_position{22, 1}));
  EXPECT_EQ(
      run->find(
          " <ESC> OPTIONS :  <F1> HELP :  <F3> PREVIOUS :  <F5> SOLUTIONS"),
      (screen_position{23, 1}));
  EXPECT_TRUE(run->find(" ZEL MATH - [Explanation Mode] "));
  run->send_key(key::f1);
  expect_text("zel_exp.hlp help page 1");
  EXPECT_FALSE(run->find(zel_fixtures::question_text(16)));
  run->send_key(key::space);
  expect_question(16);
}

TEST_F(explain_mode, solution_opens_in_the_result_colour_and_closes) {
  std::string codes = all_correct();
  codes[1] = '0';
  zel_fixtures::write_course(folder.path(), "zel_exp.hlp", {.codes = codes});
  folder.write_file("zelm01.dat",
                    bank_with_solution(1, {"Step one", "Step two", "Answer"}));
  start_program();
  pass_help();
  choose(key::f1, key::f1);
  expect_question(1);
  expect_settled(100ms);
  std::vector<std::string> before;
  for (int row = 14; row <= 21; ++row) before.push_back(run->row_text(row));

  run->send_key(key::f5);
  expect_text(" SOLUTION ");
  // Three lines: the frame from row 16 to row 20, over the choice windows.
  EXPECT_EQ(run->find(" SOLUTION ")->row, 16);
  EXPECT_EQ(run->cell(16, 1).character, 218);
  EXPECT_EQ(run->cell(20, 1).character, 192);
  EXPECT_EQ(run->cell(20, 77).character, 217);
  EXPECT_EQ(run->cell(15, 1).character, before[1][1]);
  const std::vector<std::string> lines = {"Step one", "Step two", "Answer"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells(17 + i, 2, static_cast<int>(lines[i].size())), lines[i]);
    expect_attrs(17 + i, 2, static_cast<int>(lines[i].size()), attr_right);
  }
  EXPECT_FALSE(run->find(" my choice ")) << run->dump();

  run->send_key(key::f5);
  expect_gone(" SOLUTION ");
  for (int row = 14; row <= 21; ++row) {
    EXPECT_EQ(run->row_text(row), before[row - 14]) << row;
  }
  EXPECT_EQ(run->cell(choices_row, correct_choice_col + 4).attribute,
            attr_right);

  run->send_key(key::space);
  expect_question(2);
  run->send_key(key::f5);
  expect_text("Solution of question 2");
  EXPECT_EQ(run->find(" SOLUTION ")->row, 18);
  EXPECT_EQ(run->find("Solution of question 2"),
            (screen_position{choices_row, 2}));
  expect_attrs(choices_row, 2, 22, attr_wrong);
  // Leaving with the solution open closes it.
  run->send_key(key::space);
  expect_question(3);
  EXPECT_FALSE(run->find(" SOLUTION ")) << run->dump();
  EXPECT_TRUE(run->find(" my choice "));
  EXPECT_TRUE(run->find(" correct choice "));
}

TEST_F(explain_mode, figures_prompt_and_show_on_f9) {
  bank_options banks;
  banks.figures = {{1, 7}, {2, 20}, {3, 23}};
  start({.codes = all_correct()}, banks);
  folder.write_file("zelm07.g1", "");
  folder.write_file("zelm20.g1", "");
  pass_help();
  choose(key::f1, key::f1);
  expect_question(1);
  // Row n + 4 of window 0, below the question's two lines.
  EXPECT_EQ(run->find(" <F9> GRAPH "), (screen_position{7, 33}));
  run->send_key(key::f9);
  expect_figure(1);
  run->send_key(key::space);
  expect_question(1);
  run->send_key(key::space);
  expect_question(2);
  EXPECT_FALSE(run->find("GRAPH"));
  run->send_key(key::f9);
  expect_figure(2);
  run->send_key(key::space);
  expect_question(2);
  run->send_key(key::space);
  expect_question(3);
  // No picture for this figure: F9 does nothing, the next key still counts.
  run->send_key(key::f9);
  run->send_key(key::space);
  expect_question(4);
}

TEST_F(explain_mode, without_graphics_the_prompt_says_see_manual) {
  bank_options banks;
  banks.figures = {{1, 7}};
  zel_fixtures::write_course(folder.path(), "zel_exp.hlp",
                             {.codes = all_correct()}, banks);
  start_program({.term = "vt100"});
  pass_help();
  choose(key::f1, key::f1);
  expect_question(1);
  EXPECT_EQ(run->find(" (SEE MANUAL for GRAPH) "), (screen_position{7, 27}));
  run->send_key(key::f9);
  run->send_key(key::space);
  expect_question(2);
}

// The Space bar that ends a figure screen is read through window 0; the
// cursor still comes back where the question screen put it.
TEST_F(explain_mode, cursor_stands_where_it_was_after_a_figure) {
  bank_options banks;
  banks.figures = {{1, 7}};
  start({.codes = all_correct()}, banks);
  folder.write_file("zelm07.g1", "");
  pass_help();
  choose(key::f1, key::f1);
  expect_question(1);
  expect_settled(100ms);
  const screen_position before = run->cursor();
  const std::string screen = run->dump();
  run->send_key(key::f9);
  expect_figure(1);
  run->send_key(key::space);
  expect_question(1);
  expect_settled(100ms);
  EXPECT_EQ(run->cursor(), before);
  EXPECT_EQ(run->dump(), screen);
}

// A terminal that can show no picture offers the figure in words, from the
// course's descriptions; the text screen comes back exactly as it was.
TEST_F(explain_mode, without_graphics_f9_shows_the_figure_in_words) {
  bank_options banks;
  banks.figures = {{1, 7}};
  zel_fixtures::write_course(folder.path(), "zel_exp.hlp",
                             {.codes = all_correct()}, banks);
  const std::string words =
      "A number line with a tick every unit, labelled -4 to 5. Open (hollow) "
      "circles stand at -1 and at 3; a thick ray runs from each outward to "
      "an arrowhead. The words of a long description are broken between "
      "words.";
  folder.write_file("figdesc.txt", "# descriptions\npractice 7 " + words +
                                       "\npractice 8 Another figure.\n");
  start_program({.term = "vt100"});
  pass_help();
  choose(key::f1, key::f1);
  expect_question(1);
  EXPECT_EQ(run->find(" <F9> FIGURE IN WORDS "), (screen_position{7, 28}));
  EXPECT_FALSE(run->find("SEE MANUAL"));
  expect_settled(100ms);
  const std::string screen = run->dump();
  const screen_position cursor = run->cursor();
  run->send_key(key::f9);
  expect_text("QUESTION #1: THE FIGURE IN WORDS");
  // Every word, in order, inside the frame.
  std::string shown;
  for (int row = 0; row < 25; ++row) {
    const std::string text = run->row_text(row);
    const size_t first = text.find_first_not_of(' ', 3);
    if (text[2] != '\xb3' || first == std::string::npos || first > 4) continue;
    const size_t last = text.find_last_not_of(' ', 75);
    if (text.substr(first, last - first + 1) == "<SPACE BAR> CONTINUE") break;
    if (!shown.empty()) shown += ' ';
    shown += text.substr(first, last - first + 1);
  }
  EXPECT_EQ(shown, words) << run->dump();
  EXPECT_TRUE(run->find("<SPACE BAR> CONTINUE"));
  run->send_text("a");
  run->send_key(key::f9);
  expect_settled(100ms);
  EXPECT_TRUE(run->find("THE FIGURE IN WORDS")) << "only the Space bar ends it";
  run->send_key(key::space);
  expect_gone("THE FIGURE IN WORDS");
  expect_settled(100ms);
  EXPECT_EQ(run->dump(), screen);
  EXPECT_EQ(run->cursor(), cursor);
  run->send_key(key::space);
  expect_question(2);
}

TEST_F(explain_mode, bundled_course_shows_every_question_and_solution) {
  zel_fixtures::copy_course(folder.path());
  zel_fixtures::write_score_file(folder.path(),
                                 {.codes = zel_fixtures::codes_answered(60)});
  start_program();
  expect_text("Explanation Mode");
  expect_settled(100ms);
  run->send_key(key::space);
  expect_review_choice();
  choose(key::f1, key::f1);
  for (int q = 1; q <= 60; ++q) {
    SCOPED_TRACE(q);
    expect_text("QUESTION:  " + two_digits(q) + " ");
    run->send_key(key::f5);
    expect_text(" SOLUTION ");
    run->send_key(key::f5);
    expect_gone(" SOLUTION ");
    EXPECT_TRUE(run->find(" correct choice ")) << run->dump();
    run->send_key(key::space);
  }
  expect_text("LAST QUESTION");
}

}  // namespace
