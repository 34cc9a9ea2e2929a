// A student given more time than the test's 60 minutes: kept in the
// student's settings, and the start of every fresh score file of theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "installed_suite.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The two time lines of a score file.
std::string time_lines(const std::string& scores) {
  const size_t name_end = scores.find("\r\n");
  return scores.substr(name_end + 2, scores.find("\r\n", name_end + 2) -
                                         name_end - 2);
}

class time_allowed : public ::testing::Test {
 protected:
  installed_suite suite;
};

TEST_F(time_allowed, ninety_minutes_start_the_clock_at_ninety) {
  const command_result set =
      suite.run("zel-math", {"--student", "Ana", "--minutes", "90"});
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "Ana: 90 minutes for the test\n");
  const fs::path folder = suite.progress("Ana");
  EXPECT_NE(file_text(suite.student("Ana") / "settings").find("\nminutes=90\n"),
            std::string::npos);
  // The test has not begun: its clock is set at once.
  EXPECT_EQ(time_lines(file_text(folder / "sm_zel.dat")), "5400");

  auto t = suite.start({"--student", "Ana"});
  ASSERT_TRUE(reaches_menu(*t)) << t->dump();
  t->send_text("a");
  ASSERT_TRUE(t->wait_settled(milliseconds(100), screen_wait));
  t->send_key(key::space);  // help page 0
  ASSERT_TRUE(t->wait_for_text("TIME:", screen_wait)) << t->dump();
  // The first poll comes within the second the clock starts.
  EXPECT_TRUE(t->find("TIME:  90:00") || t->find("TIME:  89:59")) << t->dump();
  t->send_key(key::escape);
  ASSERT_TRUE(t->wait_for_text("Test Mode in progress", screen_wait));

  // A new name starts from the student's 90 minutes, and says so.
  t->send_text("e");
  ASSERT_TRUE(t->wait_for_text("reset the timer to 90 minutes.", screen_wait))
      << t->dump();
  t->send_text("y");
  ASSERT_TRUE(t->wait_for_text("Enter Student Name:", screen_wait));
  t->send_text("Ana Diaz\r");
  ASSERT_TRUE(t->wait_for_text("STUDENT: Ana Diaz", screen_wait)) << t->dump();
  ASSERT_TRUE(t->wait_settled(milliseconds(60), screen_wait));
  EXPECT_EQ(time_lines(file_text(folder / "sm_zel.dat")), "5400");

  // The score report of a test completed in that time says what it was
  // given, and so does the class report.
  std::ofstream(folder / "sm_zel.dat", std::ios::binary)
      << "Ana Diaz\r\n1800\r\n1800\r\n4\r\n99\r\n" + std::string(60, '1');
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(screen_wait).exited_with(0));
  t = suite.start({"--student", "Ana"});
  ASSERT_TRUE(reaches_menu(*t)) << t->dump();
  t->send_text("d");
  ASSERT_TRUE(t->wait_settled(milliseconds(100), screen_wait));
  t->send_key(key::space);  // the report's help page
  ASSERT_TRUE(t->wait_for_text("Time Allowed = 90:00", screen_wait))
      << t->dump();
  t->send_key(key::escape);
  ASSERT_TRUE(t->wait_for_text("Test Mode completed", screen_wait));
  ASSERT_TRUE(t->wait_settled(milliseconds(60), screen_wait));
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(screen_wait).exited_with(0));
  const command_result report = suite.run("zel-math", {"--csv"});
  EXPECT_NE(report.out.find("\"Test Mode completed\",\"90:00\",\"60:00\""),
            std::string::npos)
      << report.out;
}

TEST_F(time_allowed, a_test_under_way_keeps_its_clock_and_others_keep_sixty) {
  const fs::path folder = suite.progress("Bo");
  {
    auto t = suite.start({"--student", "Bo"});
    ASSERT_TRUE(reaches_menu(*t)) << t->dump();
    t->send_key(key::escape);
    EXPECT_TRUE(t->wait_exit(screen_wait).exited_with(0));
  }
  const std::string under_way =
      "Bo\r\n1200\r\n1200\r\n1\r\n99\r\n3" + std::string(59, '0');
  { std::ofstream(folder / "sm_zel.dat", std::ios::binary) << under_way; }
  EXPECT_EQ(suite.run("zel-math", {"--student", "Bo", "--minutes", "120"})
                .status,
            0);
  EXPECT_EQ(file_text(folder / "sm_zel.dat"), under_way);

  // A student without the setting starts from the test's 60 minutes, even
  // when the launcher's caller has ZEL_MINUTES of its own.
  auto t = suite.start({"--student", "Cy"}, "xterm-256color", {"ZEL_MINUTES=300"});
  ASSERT_TRUE(reaches_menu(*t)) << t->dump();
  t->send_text("e");
  ASSERT_TRUE(t->wait_for_text("reset the timer to 60 minutes.", screen_wait))
      << t->dump();
  t->send_key(key::escape);
  t->send_text("n");
  ASSERT_TRUE(t->wait_for_text("No options in progress", screen_wait));
  ASSERT_TRUE(t->wait_settled(milliseconds(60), screen_wait));
  t->send_key(key::escape);
  EXPECT_TRUE(t->wait_exit(screen_wait).exited_with(0));
  EXPECT_EQ(time_lines(file_text(suite.progress("Cy") / "sm_zel.dat")), "3600");
}

}  // namespace
