// zel_tut's question screen: the keys that choose an answer, the solution
// and hint windows, the session status, help, figures and the student's name.
#include <gtest/gtest.h>

#include <string>

#include "tutorial.h"

namespace {

using namespace std::chrono_literals;
using namespace tutorial_tests;
using zel_fixtures::bank_options;
using zel_fixtures::choice_letter;
using zel_fixtures::codes_answered;
using zel_fixtures::correct_choice;
using zel_fixtures::letter_sets;

// More rows of the question screen.
constexpr int student_row = 2;
// Rows count from 0, and the window's interior starts at row 1. Once an answer is given, the
// letters row goes blank and the marker row carries the Space bar prompt instead.
constexpr int letters_row = 21;
constexpr int marker_row = 22;
constexpr int footer_row = 23;
constexpr int solution_title_row = 18;  // one solution line: rows 18 to 20
constexpr int solution_text_row = 19;

TEST_F(tutorial, fresh_score_file_starts_at_question_one_after_help) {
  start({.name = "Ann Student"});
  expect_text("zel_tut.hlp help page 0");
  EXPECT_FALSE(run->find(zel_fixtures::question_text(1)));
  run->send_key(key::space);
  expect_question(1);
  EXPECT_TRUE(run->find(" ZEL MATH - [Tutorial Mode] "));
  EXPECT_EQ(run->find("STUDENT: "), (screen_position{student_row, 2}));
  EXPECT_EQ(run->find("Ann Student"), (screen_position{student_row, 13}));
  EXPECT_EQ(run->find("TOPIC: Pre-Algebra "), (screen_position{1, 49}));
  EXPECT_EQ(run->find("  A      B      C      D      E"),
            (screen_position{letters_row, 1}));
  EXPECT_EQ(run->find(" [X]    [ ]    [ ]    [ ]    [ ]"),
            (screen_position{marker_row, 1}));
  EXPECT_EQ(run->find(" <ESC> EXIT :  <F1> HELP :  <F2> HINT :  <F8> STATUS"),
            (screen_position{footer_row, 1}));
  EXPECT_EQ(marker_position(), 0);
  EXPECT_EQ(run->cell(marker_row, 3).attribute, 3);
}

struct key_case {
  const char* name;
  letter_sets letters;
  std::string keys;
  // Doubles as the digit expected in the score file: 4 stands for D or J and is saved as '4'.
  int chosen;  // 1 to 5
};

class answer_keys : public tutorial,
                    public ::testing::WithParamInterface<key_case> {};

// Question 1 is answered with the keys; the choice is stored at once, so ESC
// on the solution keeps it.
TEST_P(answer_keys, choose_and_store_the_choice) {
  bank_options banks;
  banks.letters = GetParam().letters;
  start({}, banks);
  pass_help();
  expect_question(1);
  run->send_text(GetParam().keys);
  // The choices count from 1, the set's index from 0. For lower_j the chosen letter is set[3], J,
  // and the correct one, choice 2, is G.
  const char* set =
      GetParam().letters == letter_sets::f_to_k ? "FGHJK" : "ABCDE";
  expect_solution(set[GetParam().chosen - 1], set[correct_choice(1) - 1]);
  run->send_key(key::escape);
  expect_end();
  EXPECT_EQ(saved().codes,
            codes_answered(1, static_cast<char>('0' + GetParam().chosen)));
}

// Enter reaches a terminal program as a carriage return and an arrow key as several bytes, so the
// keys of a case are a string and not single characters.
const std::string enter = "\r";
const std::string left = terminal_session::key_bytes(key::left);
const std::string right = terminal_session::key_bytes(key::right);

// The marker starts on choice 1, and Enter takes the choice it stands on. Four spaces move it from
// 1 to 5, a fifth brings it back to 1, and left from 1 goes to 5. Letters of the other set are
// skipped, so in that case Enter still takes choice 1.
INSTANTIATE_TEST_SUITE_P(
    keys, answer_keys,
    ::testing::Values(key_case{"lower_d", letter_sets::a_to_e, "d", 4},
                      key_case{"upper_d", letter_sets::a_to_e, "D", 4},
                      key_case{"lower_j", letter_sets::f_to_k, "j", 4},
                      key_case{"upper_k", letter_sets::f_to_k, "K", 5},
                      key_case{"f_to_k_ignored_on_a_to_e", letter_sets::a_to_e,
                               "fghjkI" + enter, 1},
                      key_case{"space_four_times_then_enter",
                               letter_sets::a_to_e, "    " + enter, 5},
                      key_case{"space_five_times_wraps", letter_sets::a_to_e,
                               "     " + enter, 1},
                      key_case{"left_wraps_to_the_fifth", letter_sets::f_to_k,
                               left + enter, 5},
                      key_case{"right_twice", letter_sets::a_to_e,
                               right + right + enter, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The letters of the other set choose nothing and do not move the marker.
TEST_F(tutorial, letters_of_the_other_set_leave_the_marker_in_place) {
  bank_options banks;
  banks.letters = letter_sets::f_to_k;
  start({}, banks);
  pass_help();
  expect_question(1);
  // The marker is first moved off its starting place, so that a letter resetting it to 0 would
  // show as well as one that moves it on.
  run->send_text(right + "abcde");
  expect_settled(200ms);
  EXPECT_EQ(marker_position(), 1);
  EXPECT_FALSE(run->find("MY CHOICE"));
}

TEST_F(tutorial, correct_letter_gives_a_green_solution_and_counts) {
  start({});
  pass_help();
  expect_question(1);
  run->send_text("b");  // question 1's correct choice
  expect_solution('B', 'B');
  EXPECT_EQ(run->find(solution_title('B', 'B')),
            (screen_position{solution_title_row, 23}));
  const auto text = run->find("Solution of question 1");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, (screen_position{solution_text_row, 3}));
  // Attribute 10 is light green in the standard text palette; a wrong answer gets 12, light red.
  EXPECT_EQ(run->cell(text->row, text->col).attribute, 10);
  EXPECT_EQ(run->find(" <SPACE BAR> CONTINUE"),
            (screen_position{marker_row, 1}));
  EXPECT_EQ(
      run->find(" <ESC> EXIT :  <F1> HELP :  <F5> SOLUTION :  <F8> STATUS"),
      (screen_position{footer_row, 1}));
  EXPECT_EQ(run->row_text(letters_row).substr(1, 63), std::string(63, ' '));
  EXPECT_EQ(marker_position(), -1);
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  EXPECT_EQ(topic_line(1), counts_line(" Pre-Algebra", 1, 1));
  EXPECT_EQ(run->cell(status_first_topic_row, 12).attribute, 13);
  // The blank message runs to the box's right edge and no further.
  EXPECT_EQ(run->row_text(21).substr(28, 34), std::string(34, ' '));
  // The blank covers 34 columns from 28, that is 28 to 61. Column 62 must still hold 179, the
  // vertical frame line of code page 437, which a longer blank would overwrite.
  EXPECT_EQ(run->cell(21, 62).character, 179);
  run->send_key(key::space);
  expect_gone(" SESSION STATUS ");
  EXPECT_TRUE(run->find("Solution of question 1"));
}

TEST_F(tutorial, hint_toggles_and_closes_before_the_solution) {
  start({});
  pass_help();
  expect_question(1);
  run->send_key(key::f2);
  expect_text("Hint for question 1");
  const auto hint = run->find("Hint for question 1");
  EXPECT_EQ(*hint, (screen_position{19, 2}));
  EXPECT_EQ(run->cell(hint->row, hint->col).attribute, 13);
  // A plain search for HINT would prove nothing here, as the footer of an unanswered question
  // names it too; this looks at the title's own place.
  EXPECT_TRUE(hint_title_shown()) << run->dump();
  run->send_key(key::f2);
  expect_gone("Hint for question 1");
  EXPECT_EQ(marker_position(), 0);
  run->send_key(key::f2);
  expect_text("Hint for question 1");
  // Answering with the hint open must close it before the solution covers the screen. In the other
  // order, closing the solution would bring the hint back.
  run->send_text("a");
  expect_solution('A', 'B');
  EXPECT_FALSE(run->find("Hint for question 1"));
  EXPECT_FALSE(hint_title_shown());
  EXPECT_TRUE(run->find("Solution of question 1"));
  // Closing the solution shows what was under it before the hint opened.
  run->send_key(key::f5);
  expect_gone("Solution of question 1");
  // After an answer the footer offers F5 SOLUTION in place of F2 HINT, so here a plain search can
  // find a leftover hint window.
  EXPECT_FALSE(run->find("HINT")) << run->dump();
}

// Here F2, not the answer, closes the hint, and its window must not turn up again on the next
// question.
TEST_F(tutorial, hint_opened_and_closed_then_a_letter) {
  start({});
  pass_help();
  expect_question(1);
  run->send_key(key::f2);
  expect_text("Hint for question 1");
  run->send_key(key::f2);
  expect_gone("Hint for question 1");
  run->send_text("b");
  expect_solution('B', 'B');
  run->send_key(key::space);
  expect_question(2);
  EXPECT_FALSE(run->find("MY CHOICE"));
  EXPECT_FALSE(hint_title_shown());
}

TEST_F(tutorial, f5_toggles_the_solution_and_space_leaves_nothing) {
  start({});
  pass_help();
  expect_question(1);
  run->send_text("c");
  expect_solution('C', 'B');
  run->send_key(key::f5);
  expect_gone("Solution of question 1");
  EXPECT_FALSE(run->find("MY CHOICE"));
  run->send_key(key::f5);
  expect_text("Solution of question 1");
  expect_text(solution_title('C', 'B'));
  run->send_key(key::f5);
  expect_gone("Solution of question 1");
  // The solution is hidden at this point, yet Space goes on to the next question instead of
  // showing it again.
  run->send_key(key::space);
  expect_question(2);
  EXPECT_FALSE(run->find("MY CHOICE"));
  EXPECT_FALSE(run->find(zel_fixtures::question_text(1)));
  EXPECT_EQ(run->find("  F      G      H      J      K"),
            (screen_position{letters_row, 1}));
  EXPECT_EQ(marker_position(), 0);
}

TEST_F(tutorial, tallies_count_only_this_run) {
  start({.codes = codes_answered(30)});
  pass_help();
  expect_question(31);
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  for (int t = 1; t <= 6; ++t) {
    const char* names[] = {"",
                           " Pre-Algebra",
                           " Elementary Algebra",
                           " Intermediate Algebra",
                           " Coordinate Geometry",
                           " Plane Geometry",
                           " Trigonometry"};
    // Question 31 counts as seen as soon as it is shown, before any answer, so topic 4 has 1 seen
    // and 0 correct. The 30 stored codes add nothing to the other topics.
    EXPECT_EQ(topic_line(t), counts_line(names[t], t == 4 ? 1 : 0, 0)) << t;
  }
  run->send_key(key::space);
  expect_gone(" SESSION STATUS ");
  EXPECT_EQ(marker_position(), 0);
  run->send_text("b");  // question 31's correct choice
  expect_solution('B', 'B');
  run->send_key(key::space);
  expect_question(32);
  run->send_text("f");  // wrong: question 32's is H
  expect_solution('F', 'H');
  run->send_key(key::f8);
  expect_text(" SESSION STATUS ");
  // Questions 31 and 32 both belong to topic 4: two seen, and only the B on 31 correct.
  EXPECT_EQ(topic_line(4), counts_line(" Coordinate Geometry", 2, 1));
}

TEST_F(tutorial, name_with_markup_characters_shows_literally) {
  start({.name = "Al @Sm{i}th~4"});
  pass_help();
  expect_question(1);
  ASSERT_EQ(run->find("Al @Sm{i}th~4"), (screen_position{student_row, 13}));
  // The name has 13 characters, so it fills columns 13 to 25. One attribute throughout shows that
  // no markup sign in it changed the colour.
  for (int col = 13; col < 13 + 13; ++col) {
    EXPECT_EQ(run->cell(student_row, col).attribute, 3) << col;
  }
  const auto topic = run->find("TOPIC:");
  ASSERT_TRUE(topic);
  // Text outside the name keeps its own attributes too, so the name's markup signs do not spill
  // over into the rest of the screen.
  EXPECT_EQ(run->cell(topic->row, topic->col).attribute, 7);
  const auto text = run->find(zel_fixtures::question_text(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(run->cell(text->row, text->col).attribute, 3);
  run->send_key(key::escape);
  expect_end();
  EXPECT_EQ(saved().name, "Al @Sm{i}th~4");
}

// F1 brings page 1, not the page 0 of the start. Space returns to what was up before: the question
// with its marker on the first choice, or the solution once an answer is given.
TEST_F(tutorial, help_page_one_before_and_after_the_answer) {
  start({});
  pass_help();
  expect_question(1);
  run->send_key(key::f1);
  expect_text("zel_tut.hlp help page 1");
  run->send_key(key::space);
  expect_question(1);
  EXPECT_EQ(marker_position(), 0);
  run->send_text("a");
  expect_solution('A', 'B');
  run->send_key(key::f1);
  expect_text("zel_tut.hlp help page 1");
  run->send_key(key::space);
  expect_gone("help page 1");
  EXPECT_TRUE(run->find("Solution of question 1"));
}

}  // namespace
