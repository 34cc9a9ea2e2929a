// Practice test #1 installed beside the bundled test: the installed launcher
// starts it by id, and its screens (title, menu, test, figure, explanation,
// score report) show this course's own texts, not the bundled course's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installed_fixture.h"

namespace fs = std::filesystem;

namespace {

// Answer code 3 (C or H) for every question: this course keys 17 of its 60
// questions on the third choice.
constexpr int third_choice_keys = 17;

// Every course the build makes installed, as the package has them.
class practice_test_1 : public installed_suite_test {
 protected:
  practice_test_1() : installed_suite_test(true) {}
};

}  // namespace

TEST_F(practice_test_1, installed_launcher_shows_its_own_texts) {
  const command_result listed = suite.run("zel-math", {"--list-courses"});
  EXPECT_NE(listed.out.find("test1\tZEL Math Practice Test 1\t"),
            std::string::npos)
      << listed.out;
  start_launcher({"--course", "test1"});
  ASSERT_NO_FATAL_FAILURE(reach_title());
  EXPECT_TRUE(run->find("Math Test Preparation: Practice Test #1"))
      << run->dump();
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text(" ZEL MATH MENU : TEST #1 "));
  run->send_text("a");
  ASSERT_NO_FATAL_FAILURE(expect_text("WELCOME TO PRACTICE TEST #1"));
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  01"));
  EXPECT_TRUE(run->find("What is the value of  |3 - 9| - |-4| ?"))
      << run->dump();
  // The third choice of each: C on odd questions, H on even ones.
  struct step {
    const char* answer;
    const char* next;
  };
  for (const step s : {step{"c", "QUESTION:  02"}, step{"h", "QUESTION:  03"},
                       step{"c", "QUESTION:  04"}}) {
    run->send_text(s.answer);
    ASSERT_NO_FATAL_FAILURE(expect_text(s.next));
  }
  // Question 4's circle graph: its overlay over the picture, then back.
  ASSERT_NO_FATAL_FAILURE(expect_text(" <F9> GRAPH "));
  run->send_key(key::f9);
  ASSERT_NO_FATAL_FAILURE(expect_text("Income $2,400 a month"));
  EXPECT_TRUE(run->find("Rent 40%")) << run->dump();
  EXPECT_TRUE(run->find("QUESTION #4")) << run->dump();
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("circle graph shows how Dana spends"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("Test Mode in progress"));
  leave_menu();
  // The test's answers as a finished test leaves them, in this course's own
  // folder of the student.
  const fs::path progress = suite.student("default") / "courses/test1";
  std::ofstream(progress / "sm_zel.dat", std::ios::binary | std::ios::trunc)
      << "Ana Diaz\r\n0600\r\n0600\r\n4\r\n99\r\n"
      << std::string(60, '3');
  start_launcher({"--course", "test1"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  EXPECT_TRUE(run->find("Test Mode completed")) << run->dump();
  run->send_text("b");
  ASSERT_NO_FATAL_FAILURE(expect_text("your answers to practice test #1"));
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("<F1> to Examine ALL Answers"));
  run->send_key(key::f1);
  ASSERT_NO_FATAL_FAILURE(expect_text("<F7>  Start at Question 46"));
  run->send_key(key::f1);
  ASSERT_NO_FATAL_FAILURE(expect_text("|3 - 9| - |-4|"));
  run->send_key(key::f5);
  ASSERT_NO_FATAL_FAILURE(expect_text("Work out each absolute value first"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("<F1> to Examine ALL Answers"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("<ESC> EXIT :  <F1> HELP"));
  run->send_text("d");
  ASSERT_NO_FATAL_FAILURE(expect_text("practice test #1. It shows:"));
  run->send_key(key::space);
  ASSERT_NO_FATAL_FAILURE(expect_text("Questions Correct"));
  EXPECT_TRUE(
      run->find("Questions Correct   =   " + std::to_string(third_choice_keys)))
      << run->dump();
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("<ESC> EXIT :  <F1> HELP"));
  leave_menu();
  // The class report names the course of each row; the bundled test's
  // folder was never made.
  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_NE(list.out.find("default\ttest1\t"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("Ana Diaz"), std::string::npos) << list.out;
  EXPECT_FALSE(fs::exists(suite.student("default") / "courses/test2"));
}
