// Drills that remember, with the installed launcher: every answer kept, the
// skill-builder menu's counts of each topic, and the review drill of the
// questions due.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drill_record.h"
#include "installed_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct drill_question {
  int number;   // as the screen shows it
  int correct;  // 1 to 5
};

// The questions of a drill bank in order: their header's number and key.
std::vector<drill_question> bank_questions(const fs::path& bank) {
  std::vector<std::string> lines = {""};
  const std::string text = file_text(bank);
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::vector<drill_question> questions;
  int start = 3;
  for (int k = 0; k < 15 && start < static_cast<int>(lines.size()); ++k) {
    const std::string& header = lines[start];
    questions.push_back(
        {std::stoi(header.substr(12, 3)), std::stoi(header.substr(9, 3))});
    start += std::stoi(lines[1].substr(3 + 3 * k, 3));
  }
  return questions;
}

std::string question_header(int number) {
  char text[24];
  std::snprintf(text, sizeof text, "QUESTION:  %02d", number);
  return text;
}

class drills : public installed_suite_test {
 protected:
  // On a drill's question: the choice made with the Space bar and Enter,
  // then on from the solution.
  void answer(const drill_question& q, bool right) {
    ASSERT_NO_FATAL_FAILURE(expect_text(question_header(q.number)));
    const int choice = right ? q.correct : q.correct % 5 + 1;
    run->send_text(std::string(choice - 1, ' ') + "\r");
    ASSERT_NO_FATAL_FAILURE(expect_screen(" MY CHOICE "));
    run->send_key(key::space);
  }
  void to_skill_menu() {
    run->send_text("f");
    expect_screen("SKILL BUILDER MENU");
  }
  void start_drill(const std::string& keys) {
    run->send_text(keys);
    ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
    run->send_key(key::space);  // help page 0
  }
};

TEST_F(drills, answers_are_counted_and_the_review_offers_the_wrong_ones) {
  const auto questions = bank_questions(suite.course() / "zelms01.dat");
  ASSERT_GE(questions.size(), 4u);
  start_launcher({"--student", "Dan"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  ASSERT_NO_FATAL_FAILURE(to_skill_menu());
  // No drill yet: the designed screen, without counts or a review.
  EXPECT_FALSE(run->find("/15 right")) << run->dump();
  EXPECT_FALSE(run->find("R.  Review")) << run->dump();

  // Topic A: right, wrong, right, wrong; then ESC on the fifth.
  ASSERT_NO_FATAL_FAILURE(start_drill("a"));
  for (int i = 0; i < 4; ++i) {
    ASSERT_NO_FATAL_FAILURE(answer(questions[i], i % 2 == 0));
  }
  ASSERT_NO_FATAL_FAILURE(expect_text(question_header(questions[4].number)));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen("SKILL BUILDER MENU"));
  EXPECT_TRUE(run->find(" 2/15 right   2 due")) << run->dump();
  EXPECT_TRUE(run->find(" 0/15 right   0 due")) << run->dump();
  ASSERT_TRUE(run->find("R.  Review the Questions Due")) << run->dump();

  // The review of topic A takes the two answered wrong, and nothing else.
  run->send_text("r");
  ASSERT_NO_FATAL_FAILURE(expect_text("REVIEW: choose a topic"));
  ASSERT_NO_FATAL_FAILURE(start_drill("a"));
  ASSERT_NO_FATAL_FAILURE(answer(questions[1], true));
  ASSERT_NO_FATAL_FAILURE(answer(questions[3], false));
  ASSERT_NO_FATAL_FAILURE(expect_text(" LAST QUESTION"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen("SKILL BUILDER MENU"));
  EXPECT_TRUE(run->find(" 3/15 right   1 due")) << run->dump();
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("<ESC> EXIT :  <F1> HELP"));
  leave_menu();

  // Every answer is in the record, in the student's progress folder.
  drill_record record =
      take_drill_record(file_text(suite.progress("Dan") / "drills"));
  EXPECT_EQ(record.answers, 6);
  EXPECT_EQ(record.damaged_lines, 0);
}

TEST_F(drills, the_review_takes_the_questions_whose_days_have_passed) {
  const auto questions = bank_questions(suite.course() / "zelms02.dat");
  ASSERT_GE(questions.size(), 6u);
  start_launcher({"--student", "Eli"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  run->send_key(key::escape);
  expect_end(launcher_end);
  // Topic B's questions 1 to 6, as if drilled on other days: right once
  // two days ago (box 2, due after a day), right once an hour ago (box 2,
  // not due), right twice (box 3, three days) five days ago, the same two
  // days ago, wrong yesterday (box 1, due), and a damaged line.
  const int64_t now = std::time(nullptr);
  const int64_t day = 24 * 3600;
  std::string record;
  auto add = [&](int64_t at, int question, bool right) {
    record += drill_answer_line({at, 2, question, right});
  };
  add(now - 2 * day, 1, true);
  add(now - 3600, 2, true);
  add(now - 9 * day, 3, true);
  add(now - 5 * day, 3, true);
  add(now - 4 * day, 4, true);
  add(now - 2 * day, 4, true);
  add(now - day, 5, false);
  record += "answer 1 at=1 topic=2 record=6 right=1 check=00000000\n";
  std::ofstream(suite.progress("Eli") / "drills", std::ios::binary) << record;

  start_launcher({"--student", "Eli"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  ASSERT_NO_FATAL_FAILURE(to_skill_menu());
  EXPECT_TRUE(run->find(" 4/15 right   3 due")) << run->dump();
  EXPECT_TRUE(run->find("drills' record is damaged: 1 line")) << run->dump();
  run->send_text("r");
  ASSERT_NO_FATAL_FAILURE(expect_text("REVIEW: choose a topic"));
  // Topic A has nothing due: its letter does nothing in the review.
  run->send_text("a");
  expect_settled(milliseconds(150));
  EXPECT_TRUE(run->find("REVIEW: choose a topic")) << run->dump();
  ASSERT_NO_FATAL_FAILURE(start_drill("b"));
  for (const int due : {0, 2, 4}) {
    ASSERT_NO_FATAL_FAILURE(answer(questions[due], true));
  }
  ASSERT_NO_FATAL_FAILURE(expect_text(" LAST QUESTION"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen("SKILL BUILDER MENU"));
  EXPECT_TRUE(run->find(" 5/15 right   0 due")) << run->dump();
  EXPECT_FALSE(run->find("R.  Review")) << run->dump();
}

}  // namespace
