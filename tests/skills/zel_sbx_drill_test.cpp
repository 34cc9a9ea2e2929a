// zel_sbx's drill: the topic the menu chose, the walk through its bank to
// the final box, ESC, the hint and solution windows, the marks and counts of
// an answer, and the figures.
#include <gtest/gtest.h>

#include <string>

#include "drill.h"

namespace {

using namespace drill_tests;

// Screen rows of the question screen (window 0's interior starts at screen
// row 1, column 1).
constexpr int student_row = 2;
constexpr int marker_row = 22;
constexpr int raised_title_row = 16;  // one hint or solution line: 16 to 18
constexpr int raised_text_row = 17;
constexpr int raised_bottom_row = 18;

struct digit_case {
  int topic;
  const char* topic_name;  // after "TOPIC:"
};

class topic_digit : public drill,
                    public ::testing::WithParamInterface<digit_case> {};

// Only the bank of the chosen topic is in the folder: any other choice
// would end with "can't open file".
TEST_P(topic_digit, selects_the_bank_and_the_status_row) {
  const int topic = GetParam().topic;
  start(topic);
  expect_text("zel_mts.hlp help page 0");
  EXPECT_TRUE(run->find(" ZEL MATH SKILL BUILDERS "));
  EXPECT_FALSE(run->find(zel_fixtures::question_text(1)));
  run->send_key(key::space);
  expect_question(1);
  EXPECT_EQ(run->find(std::string("TOPIC: ") + GetParam().topic_name),
            (screen_position{1, 49}));
  EXPECT_EQ(run->row_text(student_row).substr(1, 77), std::string(77, ' '));
  EXPECT_EQ(run->find(" [X]    [ ]    [ ]    [ ]    [ ]"),
            (screen_position{marker_row, 1}));

  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  EXPECT_EQ(run->find(" SESSION STATUS "), (screen_position{16, 28}));
  EXPECT_EQ(run->find("  TOPIC               QUESTIONS SEEN   CORRECT "),
            (screen_position{18, 11}));
  EXPECT_EQ(status_topic_line(), counts_line(topic, 1, 0));
  EXPECT_EQ(run->cell(status_topic_row, 12).attribute, 13);
  // Only the drilled topic's row; the message row is blank to the frame.
  EXPECT_EQ(run->row_text(20).substr(11, 51), std::string(51, ' '));
  EXPECT_EQ(run->row_text(21).substr(11, 51), std::string(51, ' '));
  EXPECT_EQ(run->find("<SPACE BAR> CONTINUE"), (screen_position{22, 26}));
  run->send_key(key::escape);  // only the Space bar closes it
  expect_settled(200ms);
  EXPECT_TRUE(run->find(" SESSION STATUS "));
  run->send_key(key::space);
  expect_gone(" SESSION STATUS ");
  EXPECT_EQ(marker_position(), 0);

  run->send_key(key::f1);
  expect_text("zel_mts.hlp help page 1");
  run->send_key(key::space);
  expect_gone("help page 1");
  expect_question(1);
  run->send_key(key::escape);
  expect_end(orderly_end);
}

INSTANTIATE_TEST_SUITE_P(digits, topic_digit,
                         ::testing::Values(digit_case{1, "Pre-Algebra "},
                                           digit_case{6, "Trigonometry "}),
                         [](const auto& info) {
                           return "digit_" +
                                  std::to_string(info.param.topic - 1);
                         });

// Every record in bank order, each starting with the marker on the first
// choice; after the fifteenth the final box, and no file is left behind.
TEST_F(drill, fifteen_records_end_with_the_last_question_box) {
  start(3);
  pass_help();
  int right = 0;
  for (int q = 1; q <= 15; ++q) {
    expect_question(q);
    EXPECT_EQ(marker_position(), 0) << q;
    EXPECT_FALSE(run->find("LAST QUESTION"));
    const bool correctly = q % 3 == 0;
    right += correctly ? 1 : 0;
    answer(q, correctly);
  }
  expect_last_box(3, 15, right);
  EXPECT_FALSE(folder.exists("sm_zel.dat"));
}

class short_bank : public drill, public ::testing::WithParamInterface<int> {};

// Record lengths of 0 for records 10 to 14: the drill ends after record 9.
TEST_P(short_bank, ends_after_its_last_record) {
  const int topic = GetParam();
  bank_options options;
  options.records = 10;
  start(topic, options);
  pass_help();
  for (int q = 1; q <= 10; ++q) {
    expect_question(q);
    answer(q, true);
  }
  expect_last_box(topic, 10, 10);
}

INSTANTIATE_TEST_SUITE_P(topics, short_bank, ::testing::Range(1, 7));

TEST_F(drill, escape_ends_at_once_without_the_box) {
  start(2);
  pass_help();
  expect_question(1);
  answer(1, false);
  expect_question(2);
  run->send_key(key::escape);
  expect_end(orderly_end);
  EXPECT_FALSE(run->find("SESSION STATUS"));
  EXPECT_FALSE(folder.exists("sm_zel.dat"));
}

TEST_F(drill, escape_after_the_answer_ends_as_well) {
  start(2);
  pass_help();
  expect_question(1);
  run->send_text("a");
  expect_solution('A', 'B');
  run->send_key(key::escape);
  expect_end(orderly_end);
  EXPECT_FALSE(run->find("SESSION STATUS"));
}

// The hint and the solution stand two rows higher than in the tutorial, so
// the two rows above the letters keep what the question screen shows there.
TEST_F(drill, hint_and_solution_end_above_two_free_rows) {
  start(5);
  pass_help();
  expect_question(1);
  const std::string row_19 = run->row_text(19);
  const std::string row_20 = run->row_text(20);
  run->send_key(key::f2);
  expect_text("Hint for question 1");
  EXPECT_EQ(run->find("Hint for question 1"),
            (screen_position{raised_text_row, 2}));
  EXPECT_EQ(run->row_text(raised_title_row).substr(36, 6), " HINT ");
  EXPECT_EQ(run->cell(raised_title_row, 1).character, 218);
  EXPECT_EQ(run->cell(raised_bottom_row, 1).character, 192);
  EXPECT_EQ(run->row_text(19), row_19);
  EXPECT_EQ(run->row_text(20), row_20);
  run->send_text("b");
  expect_solution('B', 'B');
  EXPECT_FALSE(run->find("Hint for question 1"));
  EXPECT_EQ(run->find(solution_title('B', 'B')),
            (screen_position{raised_title_row, 23}));
  const auto text = run->find("Solution of question 1");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, (screen_position{raised_text_row, 3}));
  EXPECT_EQ(run->cell(text->row, text->col).attribute, 10);
  EXPECT_EQ(run->cell(raised_bottom_row, 2).character, 192);
  EXPECT_EQ(run->row_text(19), row_19);
  EXPECT_EQ(run->row_text(20), row_20);
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  EXPECT_EQ(status_topic_line(), counts_line(5, 1, 1));
}

// The most hint lines a drill record may have (the lines of the records
// after it serve as its text): the window's top frame covers window 0's
// title, which comes back when the hint closes.
TEST_F(drill, seventeen_line_hint_reaches_the_top_row) {
  start(1, {}, {.record = 0, .column = 6, .value = " 17"});
  pass_help();
  expect_question(1);
  run->send_key(key::f2);
  expect_text("Hint for question 1");
  EXPECT_EQ(run->find("Hint for question 1"), (screen_position{1, 2}));
  EXPECT_EQ(run->cell(0, 1).character, 218);
  EXPECT_EQ(run->row_text(0).substr(36, 6), " HINT ");
  EXPECT_EQ(run->cell(raised_bottom_row, 1).character, 192);
  EXPECT_FALSE(run->find(" ZEL MATH SKILL BUILDERS "));
  run->send_key(key::f2);
  expect_text(" ZEL MATH SKILL BUILDERS ");
  EXPECT_FALSE(run->find("Hint for question 1"));
  expect_question(1);
}

// Before and after the answer, a figure screen gives the drill screen back
// with its cursor where it stood.
TEST_F(drill, cursor_stands_where_it_was_after_a_figure) {
  bank_options options;
  options.figures = {{1, 5}};
  folder.write_file("zelm05.gs", "");
  start(4, options);
  pass_help();
  expect_question(1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "question open" : "after the answer");
    expect_settled(100ms);
    const screen_position before = run->cursor();
    const std::string screen = run->dump();
    run->send_key(key::f9);
    expect_gone(zel_fixtures::question_text(1));
    run->send_key(key::space);
    expect_text(zel_fixtures::question_text(1));
    expect_settled(100ms);
    EXPECT_EQ(run->cursor(), before);
    EXPECT_EQ(run->dump(), screen);
    if (round == 0) {
      run->send_text("b");
      expect_solution('B', 'B');
    }
  }
  run->send_key(key::escape);
  expect_end(orderly_end);
}

// A header with a topic outside 1 to 6 shows a blank topic and counts
// nowhere; the drilled topic's row stays as it was.
TEST_F(drill, unknown_topic_in_a_header_counts_nowhere) {
  start(2, {}, {.record = 0, .column = 24, .value = " 99"});
  pass_help();
  expect_question(1);
  EXPECT_EQ(run->find("TOPIC: "), (screen_position{1, 49}));
  EXPECT_EQ(run->row_text(1).substr(56, 21), std::string(21, ' '));
  run->send_text("b");
  expect_solution('B', 'B');
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  EXPECT_EQ(status_topic_line(), counts_line(2, 0, 0));
}

}  // namespace
