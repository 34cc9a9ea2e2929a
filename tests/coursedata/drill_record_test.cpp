// The drills' record: Leitner boxes from the answers in order, and the
// questions due on a given day.
#include "drill_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t day = 24 * 3600;
constexpr int64_t t0 = 1772443800;

TEST(drill_record, answers_move_a_question_through_the_boxes) {
  struct {
    const char* label;
    std::vector<bool> answers;  // a day apart, the last at t0
    int box;
    bool ever_right;
    std::vector<int> due_after_days;      // due this many days after t0
    std::vector<int> not_due_after_days;  // and not due
  } const cases[] = {
      {"wrong once", {false}, 1, false, {0}, {}},
      {"right once", {true}, 2, true, {1, 30}, {0}},
      {"right twice", {true, true}, 3, true, {3}, {2}},
      {"right thrice", {true, true, true}, 4, true, {7}, {6}},
      {"up to the last box", {true, true, true, true, true, true}, 5, true,
       {15}, {14}},
      {"a wrong answer back to the first", {true, true, true, false}, 1, true,
       {0}, {}},
      {"and up again", {false, true}, 2, true, {1}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text;
    const int n = static_cast<int>(c.answers.size());
    for (int i = 0; i < n; ++i) {
      text += drill_answer_line({t0 - (n - 1 - i) * day, 3, 7, c.answers[i]});
    }
    const drill_record r = take_drill_record(text);
    EXPECT_EQ(r.damaged_lines, 0);
    EXPECT_EQ(r.answers, n);
    EXPECT_EQ(r.questions[3][7].box, c.box);
    EXPECT_EQ(r.right_once(3), c.ever_right ? 1 : 0);
    for (const int d : c.due_after_days) {
      EXPECT_TRUE(r.due(3, 7, t0 + d * day)) << d;
    }
    for (const int d : c.not_due_after_days) {
      EXPECT_FALSE(r.due(3, 7, t0 + d * day)) << d;
    }
    // No other question is touched.
    EXPECT_EQ(r.due_count(3, t0 + 100 * day), 1);
    EXPECT_EQ(r.due_count(2, t0 + 100 * day), 0);
  }
}

TEST(drill_record, lines_it_cannot_trust_are_skipped) {
  const std::string good = drill_answer_line({t0, 1, 2, true});
  const std::string bad[] = {
      drill_answer_line({t0, 7, 2, true}),   // no such topic
      drill_answer_line({t0, 1, 16, true}),  // no such question
      good.substr(0, good.size() - 3) + "\n",
      "answer 1 at=1 topic=1 record=1 right=1 check=00000000\n",
      std::string("\x00\x01\xff", 3) + "\n",
  };
  for (const std::string& b : bad) {
    SCOPED_TRACE(testing::PrintToString(b));
    const drill_record r = take_drill_record(b + good);
    EXPECT_EQ(r.damaged_lines, 1);
    EXPECT_EQ(r.answers, 1);
    EXPECT_EQ(r.right_once(1), 1);
  }
}

}  // namespace
