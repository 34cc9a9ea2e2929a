// Practice test #1 installed beside the bundled test: the installed launcher
// starts it by id, and its screens (title, menu, test, figure, explanation,
// score report) show this course's own texts, not the bundled course's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installed_suite.h"

namespace fs = std::filesystem;

namespace {

// Answer code 3 (C or H) for every question: this course keys 17 of its 60
// questions on the third choice.
constexpr int third_choice_keys = 17;

void leave_menu(terminal_session& t) {
  ASSERT_TRUE(t.wait_settled(milliseconds(60), screen_wait));
  t.send_key(key::escape);
  EXPECT_TRUE(t.wait_exit(screen_wait).exited_with(0)) << t.dump();
}

}  // namespace

TEST(practice_test_1, installed_launcher_shows_its_own_texts) {
  installed_suite suite(true);
  const command_result listed = suite.run("zel-math", {"--list-courses"});
  EXPECT_NE(listed.out.find("test1\tZEL Math Practice Test 1\t"),
            std::string::npos)
      << listed.out;
  {
    auto t = suite.start({"--course", "test1"});
    ASSERT_TRUE(reaches_title(*t)) << t->dump();
    EXPECT_TRUE(t->find("Math Test Preparation: Practice Test #1")) << t->dump();
    t->send_key(key::space);
    ASSERT_TRUE(t->wait_for_text(" ZEL MATH MENU : TEST #1 ", screen_wait))
        << t->dump();
    t->send_text("a");
    ASSERT_TRUE(t->wait_for_text("WELCOME TO PRACTICE TEST #1", screen_wait))
        << t->dump();
    t->send_key(key::space);
    ASSERT_TRUE(t->wait_for_text("QUESTION:  01", screen_wait)) << t->dump();
    EXPECT_TRUE(t->find("What is the value of  |3 - 9| - |-4| ?")) << t->dump();
    // The third choice of each: C on odd questions, H on even ones.
    struct step {
      const char* answer;
      const char* next;
    };
    for (const step s : {step{"c", "QUESTION:  02"}, step{"h", "QUESTION:  03"},
                         step{"c", "QUESTION:  04"}}) {
      t->send_text(s.answer);
      ASSERT_TRUE(t->wait_for_text(s.next, screen_wait)) << t->dump();
    }
    // Question 4's circle graph: its overlay over the picture, then back.
    ASSERT_TRUE(t->wait_for_text(" <F9> GRAPH ", screen_wait)) << t->dump();
    t->send_key(key::f9);
    ASSERT_TRUE(t->wait_for_text("Income $2,400 a month", screen_wait))
        << t->dump();
    EXPECT_TRUE(t->find("Rent 40%")) << t->dump();
    EXPECT_TRUE(t->find("QUESTION #4")) << t->dump();
    t->send_key(key::space);
    ASSERT_TRUE(t->wait_for_text("circle graph shows how Dana spends",
                                 screen_wait))
        << t->dump();
    t->send_key(key::escape);
    ASSERT_TRUE(t->wait_for_text("Test Mode in progress", screen_wait))
        << t->dump();
    leave_menu(*t);
  }
  // The test's answers as a finished test leaves them, in this course's own
  // folder of the student.
  const fs::path progress = suite.student("default") / "courses/test1";
  std::ofstream(progress / "sm_zel.dat", std::ios::binary | std::ios::trunc)
      << "Ana Diaz\r\n0600\r\n0600\r\n4\r\n99\r\n" << std::string(60, '3');
  {
    auto t = suite.start({"--course", "test1"});
    ASSERT_TRUE(reaches_menu(*t)) << t->dump();
    EXPECT_TRUE(t->find("Test Mode completed")) << t->dump();
    t->send_text("b");
    ASSERT_TRUE(t->wait_for_text("your answers to practice test #1",
                                 screen_wait))
        << t->dump();
    t->send_key(key::space);
    ASSERT_TRUE(t->wait_for_text("<F1> to Examine ALL Answers", screen_wait))
        << t->dump();
    t->send_key(key::f1);
    ASSERT_TRUE(t->wait_for_text("<F7>  Start at Question 46", screen_wait))
        << t->dump();
    t->send_key(key::f1);
    ASSERT_TRUE(t->wait_for_text("|3 - 9| - |-4|", screen_wait)) << t->dump();
    t->send_key(key::f5);
    ASSERT_TRUE(t->wait_for_text("Work out each absolute value first",
                                 screen_wait))
        << t->dump();
    t->send_key(key::escape);
    ASSERT_TRUE(t->wait_for_text("<F1> to Examine ALL Answers", screen_wait))
        << t->dump();
    t->send_key(key::escape);
    ASSERT_TRUE(t->wait_for_text("<ESC> EXIT :  <F1> HELP", screen_wait))
        << t->dump();
    t->send_text("d");
    ASSERT_TRUE(t->wait_for_text("practice test #1. It shows:", screen_wait))
        << t->dump();
    t->send_key(key::space);
    ASSERT_TRUE(t->wait_for_text("Questions Correct", screen_wait)) << t->dump();
    EXPECT_TRUE(t->find("Questions Correct   =   " +
                        std::to_string(third_choice_keys)))
        << t->dump();
    t->send_key(key::escape);
    ASSERT_TRUE(t->wait_for_text("<ESC> EXIT :  <F1> HELP", screen_wait))
        << t->dump();
    leave_menu(*t);
  }
  // The class report names the course of each row; the bundled test's
  // folder was never made.
  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_NE(list.out.find("default\ttest1\t"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("Ana Diaz"), std::string::npos) << list.out;
  EXPECT_FALSE(fs::exists(suite.student("default") / "courses/test2"));
}
