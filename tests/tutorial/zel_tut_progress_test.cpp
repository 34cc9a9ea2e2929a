// Where a zel_tut run starts and what it leaves in the score file: a
// completed test, resuming, ESC and the last question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tutorial.h"

namespace {

using namespace std::chrono_literals;
using namespace tutorial_tests;
using zel_fixtures::bank_options;
using zel_fixtures::choice_letter;
using zel_fixtures::codes_answered;
using zel_fixtures::correct_choice;

// With a code for all 60 questions there is none to resume at, so the status box comes up without
// the help page. Comparing the file before and after shows that this path leaves it unchanged.
TEST_F(tutorial, every_question_coded_shows_test_completed_and_keeps_the_file) {
  start({.time_left = 1234,
         .course_status = 4,
         .codes = codes_answered(60, '3')});
  const auto before = folder.read_file("sm_zel.dat");
  expect_text(" SESSION STATUS ");
  expect_text(" TEST COMPLETED ");
  EXPECT_FALSE(run->find("help page 0"));
  EXPECT_EQ(run->find("  TOPIC               QUESTIONS SEEN   CORRECT "),
            (screen_position{14, 11}));
  // The 60 stored codes do not enter the table; it counts what this run has shown, hence 0 seen.
  EXPECT_EQ(topic_line(1), counts_line(" Pre-Algebra", 0, 0));
  EXPECT_EQ(topic_line(6), counts_line(" Trigonometry", 0, 0));
  EXPECT_EQ(run->find(" TEST COMPLETED "), (screen_position{21, 28}));
  EXPECT_EQ(run->find("<SPACE BAR> CONTINUE"), (screen_position{22, 26}));
  run->send_key(key::escape);  // only the Space bar ends it
  run->send_text("x");
  expect_settled(200ms);
  EXPECT_TRUE(run->find(" TEST COMPLETED "));
  run->send_key(key::space);
  expect_end();
  EXPECT_EQ(folder.read_file("sm_zel.dat"), before);
}

struct resume_case {
  int answered;  // questions 1 to `answered` have a code
  int expected;
};

class resume : public tutorial,
               public ::testing::WithParamInterface<resume_case> {};

TEST_P(resume, starts_at_the_first_question_without_code) {
  start({.codes = codes_answered(GetParam().answered)});
  pass_help();
  expect_question(GetParam().expected);
}

// With 15 questions to a bank, the cases land inside the third bank (38), on the first question of
// the second (16) and on the last question (60).
INSTANTIATE_TEST_SUITE_P(banks, resume,
                         ::testing::Values(resume_case{37, 38},
                                           resume_case{15, 16},
                                           resume_case{59, 60}));

TEST_F(tutorial, escape_on_the_first_question_saves_status_five) {
  // Question 1 has no code while 2 to 21 have one, so the run starts at 1 despite the later
  // answers.
  const std::string codes = "0" + std::string(20, '4');
  start({.name = "Bo Beta",
         .time_left = 1234,
         .course_status = 0,
         .reserved = 42,
         .codes = codes});
  pass_help();
  expect_question(1);
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  EXPECT_EQ(fields.name, "Bo Beta");
  EXPECT_EQ(fields.time_line_2, 1234);
  EXPECT_EQ(fields.time_line_3, 1234);
  EXPECT_EQ(fields.course_status, 5);
  EXPECT_EQ(fields.reserved, 42);
  // Leaving question 1 unanswered keeps its 0, and the twenty 4s at index 1 to 20 survive the
  // save.
  EXPECT_EQ(fields.codes, codes_answered(0).replace(1, 20, 20, '4'));
  EXPECT_TRUE(fields.dos_line_ends);
}

// ESC straight from the solution of question 60 saves without passing the last question message. G
// is the second letter of F to K, so its code is 2; that fills the 60 codes, and the status is 8.
TEST_F(tutorial, escape_after_answering_sixty_saves_status_eight_at_once) {
  start({.codes = codes_answered(59, '2')});
  pass_help();
  expect_question(60);
  run->send_text("g");
  expect_solution('G', choice_letter(60, correct_choice(60)));
  run->send_key(key::escape);
  expect_end();
  EXPECT_FALSE(run->find("LAST QUESTION"));
  const auto fields = saved();
  EXPECT_EQ(fields.course_status, 8);
  EXPECT_EQ(fields.codes, codes_answered(59, '2').substr(0, 59) + "2");
}

TEST_F(tutorial, space_after_sixty_shows_last_question_and_escape_saves) {
  start({.codes = codes_answered(59, '1')});
  pass_help();
  expect_question(60);
  run->send_text("k");
  expect_solution('K', choice_letter(60, correct_choice(60)));
  run->send_key(key::space);
  expect_text(" LAST QUESTION  ");
  EXPECT_EQ(run->find(" LAST QUESTION  "), (screen_position{21, 28}));
  EXPECT_EQ(run->find("<ESC> EXIT"), (screen_position{22, 31}));
  run->send_key(key::space);
  run->send_key(key::f1);
  expect_settled(200ms);
  EXPECT_TRUE(run->find(" LAST QUESTION  ")) << run->dump();
  // K's code is 5. The file must not end with it yet: Space and F1 do nothing on this screen, and
  // the save waits for ESC.
  EXPECT_FALSE(folder.read_file("sm_zel.dat")->ends_with("5"));
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  EXPECT_EQ(fields.course_status, 8);
  EXPECT_EQ(fields.codes, codes_answered(59, '1').substr(0, 59) + "5");
}

TEST_F(tutorial, later_questions_take_a_new_choice_over_an_old_code) {
  start({.codes = std::string(4, '1') + "0" + std::string(55, '3')});
  pass_help();
  expect_question(5);
  run->send_text("a");
  expect_solution('A', choice_letter(5, correct_choice(5)));
  run->send_key(key::space);
  expect_question(6);
  run->send_text("k");
  expect_solution('K', choice_letter(6, correct_choice(6)));
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  // A at question 5 stores 1, and K at question 6 replaces the old 3 with 5. No 0 is left, so the
  // status is 8 although the run stopped at question 6.
  EXPECT_EQ(fields.codes, std::string(4, '1') + "15" + std::string(54, '3'));
  EXPECT_EQ(fields.course_status, 8);
}

TEST_F(tutorial, short_last_bank_ends_the_walk_after_its_last_record) {
  bank_options last;
  // The last bank starts at question 46, so ten records end it at 55, and Space there brings the
  // closing message instead of question 56. Questions 56 to 60 keep their 0, and the status is 5,
  // not 8.
  last.records = 10;
  start({.codes = codes_answered(54)}, {}, last);
  pass_help();
  expect_question(55);
  run->send_text("c");
  expect_solution('C', choice_letter(55, correct_choice(55)));
  run->send_key(key::space);
  expect_text(" LAST QUESTION  ");
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  EXPECT_EQ(fields.codes, codes_answered(54).replace(54, 1, "3"));
  EXPECT_EQ(fields.course_status, 5);
}

TEST_F(tutorial, resuming_at_a_missing_record_ends_as_the_walk_does) {
  bank_options last;
  last.records = 10;
  // 55 codes make question 56 the next one, but the bank ends at 55. The closing message therefore
  // follows the help page directly, and ESC saves the codes unchanged.
  start({.codes = codes_answered(55)}, {}, last);
  pass_help();
  expect_text(" LAST QUESTION  ");
  EXPECT_FALSE(run->find("QUESTION: "));
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  EXPECT_EQ(fields.codes, codes_answered(55));
  EXPECT_EQ(fields.course_status, 5);
}

}  // namespace
