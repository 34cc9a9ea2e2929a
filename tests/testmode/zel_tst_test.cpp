// zel_tst run in a pseudo-terminal as a student would run it, each test in a
// fresh course folder of its own.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "program_test.h"

namespace {

using namespace std::chrono_literals;
using zel_fixtures::bank_options;
using zel_fixtures::letter_sets;
using zel_fixtures::score_record;

// Screen rows and columns of the question screen (window 0's interior starts
// at screen row 1, column 1).
constexpr int clock_screen_row = 2;
// The label stands here and the digits seven columns on, as "TIME:" is five characters and two
// spaces follow it: the minutes start at column 49 + 7 = 56.
constexpr int clock_screen_col = 49;
constexpr int mark_screen_row = 22;
constexpr int name_screen_col = 13;

// Tests name just the score_record fields they care about. Those left out keep defaults that
// amount to a new test: start({}) opens on question 1 with 60:00 on the clock and no codes. A test
// then closes the opening help page before it looks for a question.
class test_mode : public program_test {
 protected:
  test_mode() : program_test("zel_tst", "zel_tst.hlp") {}
  // The answer row's mark: 0 on SKIP, 1 to 5 on A to E.
  int mark_position() { return mark_on_row(mark_screen_row, 6); }
};

TEST_F(test_mode, fresh_score_file_starts_at_question_one_after_help) {
  start({.name = "Ann Student"});
  expect_text("zel_tst.hlp help page 0");
  EXPECT_FALSE(run->find(zel_fixtures::question_text(1)));
  run->send_key(key::space);
  expect_question(1);
  expect_text("60:00");
  EXPECT_EQ(run->find("TIME:"),
            (screen_position{clock_screen_row, clock_screen_col}));
  EXPECT_EQ(run->find("60:00"),
            (screen_position{clock_screen_row, clock_screen_col + 7}));
  EXPECT_EQ(run->find("Ann Student"), (screen_position{2, name_screen_col}));
  EXPECT_TRUE(run->find("TOPIC: Pre-Algebra "));
  EXPECT_TRUE(run->find(" SKIP    A      B      C      D      E"));
  EXPECT_EQ(mark_position(), 0);
}

// One stopping point in the test and the question the next run must open on.
struct resume_case {
  int answered;  // questions 1 to `answered` have a code
  int expected;
};

class resume : public test_mode,
               public ::testing::WithParamInterface<resume_case> {};

TEST_P(resume, starts_at_first_question_without_code) {
  start({.codes = zel_fixtures::codes_answered(GetParam().answered)});
  pass_help();
  expect_question(GetParam().expected);
}

// A bank holds 15 questions, so 15 and 45 resume on the first question of the second and fourth
// banks, where the walk must open the right bank. 17 resumes inside a bank, and 59 on the last
// question of all.
INSTANTIATE_TEST_SUITE_P(banks, resume,
                         ::testing::Values(resume_case{17, 18},
                                           resume_case{15, 16},
                                           resume_case{45, 46},
                                           resume_case{59, 60}));

// Question 16 is the first record of bank 2, so F3 has to go back to bank 1 and stand on its last
// record, not its first.
TEST_F(test_mode, previous_crosses_back_into_the_first_bank) {
  start({.codes = zel_fixtures::codes_answered(15)});
  pass_help();
  expect_question(16);
  run->send_key(key::f3);
  expect_question(15);
  // The answer was kept: the mark stands on it.
  EXPECT_EQ(mark_position(), 1);
}

TEST_F(test_mode, previous_on_question_one_says_first_question) {
  start({});
  pass_help();
  expect_question(1);
  run->send_key(key::right);  // F3 stores nothing, wherever the mark is
  run->send_key(key::f3);
  expect_text("FIRST QUESTION");
  expect_text("<SPACE BAR> CONTINUE");
  // Space also moves the mark on the question screen. Had ESC closed the box, the space sent after
  // it would move the mark off SKIP and the check for position 0 below would fail.
  run->send_key(key::escape);  // only the space bar closes the box
  run->send_key(key::space);
  expect_gone("FIRST QUESTION");
  expect_question(1);
  EXPECT_EQ(mark_position(), 0);
  run->send_key(key::escape);
  expect_end();
  // The file is read after the program has ended; its codes show that moving the mark and pressing
  // F3 left question 1 without a code.
  EXPECT_EQ(saved().codes, zel_fixtures::codes_answered(0));
}

TEST_F(test_mode, after_question_sixty_review_starts_at_one_with_answers) {
  start({.codes = zel_fixtures::codes_answered(59, '2')});
  pass_help();
  expect_question(60);
  // Question 60 has the letters F, G, H, J and K, so "k" is the fifth choice and is stored as code
  // 5.
  run->send_text("k");
  expect_text("TEST COMPLETED");
  expect_text("<SPACE BAR> REVIEW TEST :  <ESC> EXIT");
  // A letter does nothing in this box; only then does the space bar start the review.
  run->send_text("x");
  run->send_key(key::space);
  expect_question(1);
  EXPECT_EQ(mark_position(), 2);
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  // The first 59 codes stay as they were and the last one is the new 5. With all 60 coded the
  // course status becomes 4.
  EXPECT_EQ(fields.codes,
            zel_fixtures::codes_answered(59, '2').substr(0, 59) + "5");
  EXPECT_EQ(fields.course_status, 4);
}

// A skip counts as a code, 9, so skipping question 60 completes the test just as an answer does.
// Leaving by ESC instead of reviewing must still write that code and status 4.
TEST_F(test_mode, escape_in_the_end_of_test_box_saves) {
  start({.codes = zel_fixtures::codes_answered(59, '9')});
  pass_help();
  expect_question(60);
  run->send_key(key::enter);  // SKIP
  expect_text("<SPACE BAR> REVIEW TEST :  <ESC> EXIT");
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  EXPECT_EQ(fields.codes, zel_fixtures::codes_answered(60, '9'));
  EXPECT_EQ(fields.course_status, 4);
}

// With 10 records the fourth bank covers questions 46 to 55. The answer to 55 therefore brings up
// the end box, though five codes are still open.
TEST_F(test_mode, short_last_bank_ends_the_walk_after_its_last_question) {
  bank_options last;
  last.records = 10;
  start({.codes = zel_fixtures::codes_answered(54)}, {}, last);
  pass_help();
  expect_question(55);
  run->send_text("a");
  expect_text("<SPACE BAR> REVIEW TEST :  <ESC> EXIT");
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  EXPECT_EQ(fields.codes, zel_fixtures::codes_answered(55));
  // Question 60 has no code: the test is still in progress.
  EXPECT_EQ(fields.course_status, 1);
}

// The first question without a code would be 56, which a 10-record last bank does not have. The
// end box must come straight after help, with no question shown before it.
TEST_F(test_mode, resuming_past_a_short_last_bank_offers_review) {
  bank_options last;
  last.records = 10;
  start({.codes = zel_fixtures::codes_answered(55)}, {}, last);
  pass_help();
  expect_text("<SPACE BAR> REVIEW TEST :  <ESC> EXIT");
  run->send_key(key::space);
  expect_question(1);
}

// A file already full at the start gets a box without the review offer, unlike a test completed in
// the same run. The status is set to 1 on purpose: a program that saved here would be likely to
// change it or the time, and the comparison of the whole file would show it.
TEST_F(test_mode, every_question_coded_ends_without_touching_the_file) {
  start({.time_left = 1234,
         .course_status = 1,
         .codes = zel_fixtures::codes_answered(60, '3')});
  const auto before = folder.read_file("sm_zel.dat");
  pass_help();
  expect_text("TEST COMPLETED");
  expect_text("<SPACE BAR> CONTINUE");
  run->send_key(key::space);
  expect_end();
  EXPECT_EQ(folder.read_file("sm_zel.dat"), before);
}

// Two letters and one skip give 3 viewed, 2 answered, 1 skipped. Question 4 is open but has no
// code yet, so it is not counted as viewed.
TEST_F(test_mode, status_counts_answers_and_skips) {
  start({});
  pass_help();
  expect_question(1);
  run->send_text("b");
  expect_question(2);
  run->send_text("h");
  expect_question(3);
  run->send_key(key::enter);
  expect_question(4);
  run->send_key(key::f8);
  expect_text("SESSION STATUS");
  expect_text(" Questions viewed        3");
  EXPECT_TRUE(run->find(" Questions answered      2")) << run->dump();
  EXPECT_TRUE(run->find(" Questions skipped       1")) << run->dump();
  const auto at = run->find("TIME LEFT:");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, (screen_position{18, 28}));
  // The clock runs while the keys are sent, so any time from 60:00 down to 59:00 is accepted.
  EXPECT_TRUE(std::regex_search(run->row_text(18),
                                std::regex("TIME LEFT: (60:00|59:[0-5][0-9])")))
      << run->row_text(18);
  run->send_key(key::space);
  expect_gone("SESSION STATUS");
  expect_question(4);
}

TEST_F(test_mode, f7_hides_and_shows_the_clock) {
  start({});
  pass_help();
  expect_question(1);
  expect_text("TIME:  60:00");
  run->send_key(key::f7);
  expect_gone("TIME:");
  // Sixteen cells from the label's column take in the whole 12-character "TIME:  60:00", so digits
  // left behind would be seen too.
  EXPECT_EQ(run->row_text(clock_screen_row).substr(clock_screen_col, 16),
            std::string(16, ' '));
  run->send_key(key::f7);
  expect_text("TIME:");
}

TEST_F(test_mode, hidden_clock_keeps_counting_and_escape_saves_it) {
  start({.time_left = 1000});
  pass_help();
  expect_question(1);
  run->send_key(key::f7);
  expect_gone("TIME:");
  run->wait_settled(2200ms, 3000ms);
  run->send_key(key::escape);
  expect_end();
  const auto fields = saved();
  // More than two seconds have passed, so at most 998 of the 1000 remain. The lower bound leaves
  // room for a slow start or exit while still catching a clock that runs too fast.
  EXPECT_LE(fields.time_line_3, 998);
  EXPECT_GE(fields.time_line_3, 995);
}

TEST_F(test_mode, expiry_saves_status_four_and_shows_time_expired) {
  start({.time_left = 2, .codes = zel_fixtures::codes_answered(3)});
  pass_help();
  expect_question(4);
  ASSERT_TRUE(run->wait_for_text("TIME EXPIRED", 5000ms)) << run->dump();
  // The file is read while the box is still open, before a key is sent: expiry itself must save,
  // not the exit that follows.
  const auto fields = saved();
  EXPECT_EQ(fields.course_status, 4);
  EXPECT_EQ(fields.time_line_2, 0);
  EXPECT_EQ(fields.time_line_3, 0);
  EXPECT_EQ(fields.codes, zel_fixtures::codes_answered(3));
  run->send_text("a");  // only the space bar ends it
  run->send_key(key::space);
  expect_end();
}

// The single second runs out while the help page is open. The box must wait for the page to close
// rather than draw over it, and the expiry must not be lost.
TEST_F(test_mode, expiry_during_help_shows_once_help_is_closed) {
  start({.time_left = 1});
  pass_help();
  expect_question(1);
  run->send_key(key::f1);
  expect_text("zel_tst.hlp help page 1");
  run->wait_settled(2500ms, 3000ms);
  EXPECT_FALSE(run->find("TIME EXPIRED")) << run->dump();
  run->send_key(key::space);
  expect_text("TIME EXPIRED");
  EXPECT_EQ(saved().course_status, 4);
}

TEST_F(test_mode, escape_saves_time_left_in_dos_format_with_the_name) {
  // The reserved field has a value other than zero so that the check below can tell it was carried
  // over when the file was rewritten.
  start({.name = "Bo Beta", .time_left = 1000, .reserved = 42});
  pass_help();
  expect_question(1);
  run->send_text("c");
  expect_question(2);
  run->send_key(key::escape);
  expect_end();
  const auto text = folder.read_file("sm_zel.dat").value_or("");
  EXPECT_EQ(text.rfind("Bo Beta\r\n", 0), 0u) << text;
  const auto fields = saved();
  EXPECT_TRUE(fields.dos_line_ends);
  // The score file holds the time left on two lines, and a save must write the same value to both.
  EXPECT_EQ(fields.time_line_2, fields.time_line_3);
  EXPECT_GE(fields.time_line_2, 998);
  EXPECT_LE(fields.time_line_2, 1000);
  EXPECT_EQ(fields.course_status, 1);
  EXPECT_EQ(fields.reserved, 42);
  EXPECT_EQ(fields.codes, zel_fixtures::codes_answered(1, '3'));
}

// Keys typed on question 1 and the code they must leave: 1 to 5 for the position of the choice,
// whichever letter set is shown, or 9 for a skip.
struct key_case {
  const char* name;
  letter_sets letters;
  std::string keys;
  char stored;
};

class answer_keys : public test_mode,
                    public ::testing::WithParamInterface<key_case> {};

TEST_P(answer_keys, store_the_code_of_their_position) {
  bank_options banks;
  banks.letters = GetParam().letters;
  start({}, banks);
  pass_help();
  expect_question(1);
  run->send_text(GetParam().keys);
  expect_question(2);
  run->send_key(key::escape);
  expect_end();
  // The second character shows that question 2 got no code, so the keys answered one question
  // only. The braces matter: they build a string of two characters, while parentheses would take
  // the first as a repeat count.
  EXPECT_EQ(saved().codes.substr(0, 2), (std::string{GetParam().stored, '0'}));
}

const std::string enter = "\r";
const std::string left = terminal_session::key_bytes(key::left);
const std::string right = terminal_session::key_bytes(key::right);

// A letter answers at once, but arrows and spaces only move the mark and need Enter. Ignored
// letters leave the mark on SKIP, so the Enter after them stores 9. There are six positions: left
// from SKIP lands on the fifth choice, and six spaces come back to SKIP.
INSTANTIATE_TEST_SUITE_P(
    keys, answer_keys,
    ::testing::Values(
        key_case{"upper_d", letter_sets::a_to_e, "D", '4'},
        key_case{"lower_d", letter_sets::a_to_e, "d", '4'},
        key_case{"upper_j", letter_sets::f_to_k, "J", '4'},
        key_case{"s_skips", letter_sets::a_to_e, "S", '9'},
        key_case{"f_ignored_on_a_to_e", letter_sets::a_to_e, "fgxz" + enter,
                 '9'},
        key_case{"d_ignored_on_f_to_k", letter_sets::f_to_k, "d" + enter, '9'},
        key_case{"enter_on_skip", letter_sets::a_to_e, enter, '9'},
        key_case{"left_wraps_to_last", letter_sets::a_to_e, left + enter, '5'},
        key_case{"space_wraps_to_skip", letter_sets::f_to_k, "      " + enter,
                 '9'},
        key_case{"right_then_enter", letter_sets::f_to_k, right + right + enter,
                 '2'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(test_mode, a_stored_answer_starts_the_mark_and_can_be_changed) {
  start({.codes = "3"});
  pass_help();
  // Question 1 has code 3; the walk resumes at question 2, F3 goes back.
  expect_question(2);
  run->send_key(key::f3);
  expect_question(1);
  // A fatal failure inside a helper ends only the helper. This wrapper ends the test too, as the
  // arrow keys below mean nothing unless the mark starts on C.
  ASSERT_NO_FATAL_FAILURE(
      expect_that([&] { return mark_position() == 3; }, "the mark on C"));
  // Two steps left take the mark from C to A, so Enter replaces code 3 with 1.
  run->send_key(key::left);
  run->send_key(key::left);
  run->send_key(key::enter);
  expect_question(2);
  run->send_key(key::escape);
  expect_end();
  EXPECT_EQ(saved().codes.substr(0, 1), "1");
}

TEST_F(test_mode, name_with_markup_characters_shows_literally) {
  start({.name = "Al @Sm{i}th~4"});
  pass_help();
  expect_question(1);
  ASSERT_EQ(run->find("Al @Sm{i}th~4"), (screen_position{2, name_screen_col}));
  // The name is 13 characters long, markup included. Each cell must keep the plain text colour, so
  // no character may act as a colour switch.
  for (int col = name_screen_col; col < name_screen_col + 13; ++col) {
    EXPECT_EQ(run->cell(2, col).attribute, 3) << col;
  }
  // Nothing after the name took on the emphasis or reverse colours.
  expect_text("TIME:");
  const auto clock = run->find("TIME:");
  EXPECT_EQ(run->cell(clock->row, clock->col).attribute, 7);
  const auto text = run->find(zel_fixtures::question_text(1));
  EXPECT_EQ(run->cell(text->row, text->col).attribute, 3);
  EXPECT_EQ(run->cell(22, 2).attribute, 7);  // the mark row's bracket
  run->send_key(key::escape);
  expect_end();
  EXPECT_EQ(saved().name, "Al @Sm{i}th~4");
}

TEST_F(test_mode, help_page_one_on_f1_and_back) {
  start({});
  pass_help();
  expect_question(1);
  run->send_key(key::f1);
  expect_text("zel_tst.hlp help page 1");
  EXPECT_FALSE(run->find(zel_fixtures::question_text(1)));
  run->send_key(key::space);
  expect_question(1);
}

// Only the last bank may be short. Resuming at question 16 needs bank 2, and with 10 records there
// the program must stop with an error and leave the score file as it was.
TEST_F(test_mode, a_bank_missing_records_is_refused) {
  start({.codes = zel_fixtures::codes_answered(15)});
  bank_options short_bank;
  short_bank.records = 10;
  // Bank 2 is replaced after the start, while the help page is still up, and so before question 16
  // is asked for.
  zel_fixtures::write_bank(folder.path(), 2, short_bank);
  const auto before = folder.read_file("sm_zel.dat");
  pass_help();
  expect_text("ERROR : I/O error READ_FILE");
  expect_end(fatal_end);
  EXPECT_EQ(folder.read_file("sm_zel.dat"), before);
}

// Code 7 still counts as a code, so the walk resumes at question 2. No choice has position 7,
// though, so going back must put the mark on SKIP.
TEST_F(test_mode, a_code_no_answer_has_starts_the_mark_on_skip) {
  start({.codes = "7"});
  pass_help();
  expect_question(2);
  run->send_key(key::f3);
  expect_question(1);
  EXPECT_EQ(mark_position(), 0);
}

}  // namespace
