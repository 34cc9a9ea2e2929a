// zel_exp's reviews: which questions each review shows, how its search walks
// the test and turns at either end, and how ESC ends the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "explain_mode.h"

namespace {

using namespace std::chrono_literals;
using namespace explain_tests;

// Where the search says it found nothing.
constexpr int no_match_row = 19;
constexpr int no_match_col = 29;

// A set of answers in which the given review has nothing to show.
struct no_match_case {
  const char* name;
  std::string codes;
  key review;
};

class no_match : public explain_mode,
                 public ::testing::WithParamInterface<no_match_case> {};

// The message has to survive the return to the review choice, yet be gone the next time that
// choice appears. An ALL review in between, left with ESC, brings the choice up again.
TEST_P(no_match, search_from_one_says_so_in_the_next_options_only) {
  start({.codes = GetParam().codes});
  pass_help();
  choose(GetParam().review, key::f1);
  expect_text("NO MATCHES FOUND");
  EXPECT_EQ(run->find("NO MATCHES FOUND"),
            (screen_position{no_match_row, no_match_col}));
  // 16 is the length of "NO MATCHES FOUND", so the check covers the message's cells from end to
  // end.
  expect_attrs(no_match_row, no_match_col, 16, 13);
  expect_review_choice();
  EXPECT_FALSE(run->find("S E A R C H I N G")) << run->dump();
  choose(key::f1, key::f1);
  expect_question(1);
  EXPECT_EQ(cells(name_row, mode_col, 4), "ALL ");
  run->send_key(key::escape);
  expect_review_choice();
  // Let the screen come to rest first: a text that is merely not drawn yet would also count as
  // absent.
  expect_settled(200ms);
  EXPECT_FALSE(run->find("NO MATCHES FOUND")) << run->dump();
}

INSTANTIATE_TEST_SUITE_P(
    reviews, no_match,
    ::testing::Values(
        no_match_case{"incorrect_of_all_right", all_correct(), key::f5},
        no_match_case{"correct_of_none_answered", "", key::f3},
        no_match_case{"correct_of_all_skipped",
                      zel_fixtures::codes_answered(60, '9'), key::f3}),
    [](const auto& info) { return std::string(info.param.name); });

// The direction of the last step outlives the review it was made in. F3 from 16 to 15 leaves the
// search pointing backward, so the next review, started at 31, reaches question 2 without an end
// box. A forward search would have met LAST QUESTION first, since nothing from 31 to 60 is
// incorrect.
TEST_F(explain_mode, a_review_after_a_step_back_searches_backward_first) {
  std::string codes = all_correct();
  codes[1] = '0';  // question 2, the only incorrect one
  start({.codes = codes});
  pass_help();
  choose(key::f1, key::f3);
  expect_question(16);
  run->send_key(key::f3);
  expect_question(15);
  run->send_key(key::escape);
  expect_review_choice();
  // From 31 the search goes back first, as the last step did, and finds 2.
  choose(key::f5, key::f5);
  expect_question(2);
  EXPECT_FALSE(run->find("LAST QUESTION")) << run->dump();
}

// From 16 to the end the search passes 45 questions, too few to know that none matches, so it must
// stop at the LAST QUESTION box instead of reporting NO MATCHES FOUND.
TEST_F(explain_mode, incorrect_search_from_16_turns_at_both_ends) {
  start({.codes = all_correct()});
  pass_help();
  choose(key::f5, key::f3);
  expect_text("LAST QUESTION");
  // The search has shown no question on its way.
  EXPECT_FALSE(run->find("QUESTION:")) << run->dump();
  EXPECT_TRUE(run->find("SPACE BAR to CONTINUE :  <ESC> to EXIT"));
  run->send_key(key::escape);
  expect_review_choice();
  EXPECT_FALSE(run->find("NO MATCHES FOUND")) << run->dump();
  // The same search again after ESC: it has to start afresh and stop at the same box, with nothing
  // carried over from the search that was left.
  choose(key::f5, key::f3);
  expect_text("LAST QUESTION");
  run->send_key(key::space);
  expect_text("FIRST QUESTION");
  // Turned forward at question 1, the search passes over all 60 questions:
  // now it is known that none matches.
  run->send_key(key::space);
  expect_text("NO MATCHES FOUND");
  expect_review_choice();
  EXPECT_FALSE(run->find("LAST QUESTION")) << run->dump();
}

struct turn_case {
  const char* name;
  std::string codes;  // question 1 the only match
  key review;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages; without
// it the struct would appear as raw bytes.
void PrintTo(const turn_case& c, std::ostream* out) {
  *out << c.name;
}

class search_turn : public explain_mode,
                    public ::testing::WithParamInterface<turn_case> {};

// Passed over on the way to the end and again on the way back, question 60
// is not taken for a 60th question without a match.
TEST_P(search_turn, at_the_end_finds_the_match_behind) {
  start({.codes = GetParam().codes});
  pass_help();
  choose(GetParam().review, key::f1);
  expect_question(1);
  // Questions 2 to 60 are 59 misses. Counting question 60 again after the turn would make 60 and
  // end the search with NO MATCHES FOUND, one step short of the match at question 1.
  run->send_key(key::space);
  expect_text("LAST QUESTION");
  EXPECT_FALSE(run->find("QUESTION:")) << run->dump();
  run->send_key(key::space);
  expect_question(1);
  EXPECT_FALSE(run->find("NO MATCHES FOUND")) << run->dump();
  EXPECT_FALSE(run->find("S E A R C H I N G")) << run->dump();
  // The walk goes on as before: back from question 1 to the first-question
  // box, forward again to the end.
  run->send_key(key::f3);
  expect_text("FIRST QUESTION");
  run->send_key(key::space);
  expect_question(1);
  run->send_key(key::space);
  expect_text("LAST QUESTION");
}

// Each string has sixty codes: "correct" keeps the right first code and leaves the rest
// unanswered, "incorrect" does the reverse.
INSTANTIATE_TEST_SUITE_P(
    reviews, search_turn,
    ::testing::Values(
        turn_case{"correct", all_correct().substr(0, 1) + std::string(59, '0'),
                  key::f3},
        turn_case{"incorrect", "0" + all_correct().substr(1), key::f5}),
    [](const auto& info) { return std::string(info.param.name); });

struct filter_case {
  const char* name;
  key review;
  std::vector<int> shown;  // questions shown from question 1, in order
};

class review_filter : public explain_mode,
                      public ::testing::WithParamInterface<filter_case> {};

// Walks the list forward with Space and back with F3. For {2, 3, 5, 7} the steps back show 5, 3
// and 2, and one more F3 finds nothing before 2 and brings up the FIRST QUESTION box.
TEST_P(review_filter, shows_only_matching_questions_both_ways) {
  start({.codes = mixed_codes()});
  pass_help();
  choose(GetParam().review, key::f1);
  const std::vector<int>& shown = GetParam().shown;
  for (size_t i = 0; i < shown.size(); ++i) {
    expect_question(shown[i]);
    // No Space after the last entry: a list may stop short of further matches, and the way back
    // has to start from this question.
    if (i + 1 < shown.size()) run->send_key(key::space);
  }
  // The index is unsigned, so the loop ends at 1 and looks at i - 1. An empty list would wrap
  // around here; each case needs at least one question.
  for (size_t i = shown.size() - 1; i > 0; --i) {
    run->send_key(key::f3);
    expect_question(shown[i - 1]);
  }
  run->send_key(key::f3);
  expect_text("FIRST QUESTION");
  run->send_key(key::escape);
  expect_review_choice();
}

// The lists follow mixed_codes: unanswered 2, skipped 3, wrong 5 and the meaningless code of 7 all
// count as incorrect. The "correct" and "all" lists are only the beginnings of what those reviews
// would show.
INSTANTIATE_TEST_SUITE_P(
    modes, review_filter,
    ::testing::Values(filter_case{"incorrect", key::f5, {2, 3, 5, 7}},
                      filter_case{"correct", key::f3, {1, 4, 6, 8, 9}},
                      filter_case{"all", key::f1, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The start at 46 finds 58 going forward. After it 59 and 60 do not match, so the next Space ends
// at the box.
TEST_F(explain_mode, incorrect_review_reaches_the_end_after_its_last_match) {
  std::string codes = all_correct();
  codes[57] = '0';  // question 58
  start({.codes = codes});
  pass_help();
  choose(key::f5, key::f7);
  expect_question(58);
  run->send_key(key::space);
  expect_text("LAST QUESTION");
  run->send_key(key::space);  // the search turns back and meets 58 again
  expect_question(58);
  EXPECT_FALSE(run->find("LAST QUESTION")) << run->dump();
  EXPECT_FALSE(run->find("S E A R C H I N G")) << run->dump();
}

TEST_F(explain_mode, all_review_stops_at_both_ends_and_crosses_banks) {
  start({.codes = all_correct()});
  pass_help();
  choose(key::f1, key::f7);
  expect_question(46);
  run->send_key(key::f3);
  expect_question(45);
  run->send_key(key::space);
  expect_question(46);
  for (int q = 47; q <= 60; ++q) {
    run->send_key(key::space);
    expect_question(q);
  }
  run->send_key(key::space);
  expect_text("LAST QUESTION");
  // In an ALL review Space closes the box and stays on question 60, where a filtered search would
  // turn and look for a match behind it. The same holds for question 1 at the other end.
  run->send_key(key::space);
  expect_gone("LAST QUESTION");
  expect_question(60);
  run->send_key(key::escape);
  expect_review_choice();
  choose(key::f1, key::f1);
  expect_question(1);
  run->send_key(key::f3);
  expect_text("FIRST QUESTION");
  run->send_key(key::space);
  expect_gone("FIRST QUESTION");
  expect_question(1);
  run->send_key(key::space);
  expect_question(2);
}

// The keys sent after the help, up to and including the ESC that should end the program.
struct ending_case {
  const char* name;
  std::function<void(explain_mode&)> keys;
};

class escape_ends : public explain_mode,
                    public ::testing::WithParamInterface<ending_case> {};

TEST_P(escape_ends, the_program_and_leaves_the_score_file) {
  start({.name = "Cy Gamma",
         .time_left = 1234,
         .course_status = 4,
         .codes = mixed_codes()});
  const auto before = folder.read_file("sm_zel.dat");
  // Without this, two failed reads would compare equal below and the test would pass with no score
  // file.
  ASSERT_TRUE(before.has_value());
  pass_help();
  GetParam().keys(*this);
  expect_end();
  EXPECT_EQ(folder.read_file("sm_zel.dat"), before);
}

INSTANTIATE_TEST_SUITE_P(
    choices, escape_ends,
    ::testing::Values(ending_case{"in_review_choice",
                                  [](explain_mode& t) {
                                    t.run->send_key(key::escape);
                                  }},
                      ending_case{"in_start_choice",
                                  [](explain_mode& t) {
                                    t.run->send_key(key::f3);
                                    t.expect_start_choice();
                                    t.run->send_key(key::escape);
                                  }},
                      ending_case{"after_a_review",
                                  [](explain_mode& t) {
                                    t.choose(key::f1, key::f3);
                                    t.expect_question(16);
                                    t.run->send_key(key::f5);
                                    t.expect_text("SOLUTION");
                                    // ESC with the solution open leads back to the review choice
                                    // and does not end the program; it takes the later ESC in the
                                    // start choice to do that.
                                    t.run->send_key(key::escape);
                                    t.expect_review_choice();
                                    t.run->send_key(key::f5);
                                    t.expect_start_choice();
                                    t.run->send_key(key::escape);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
