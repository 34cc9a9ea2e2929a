// A student given more time than the test's 60 minutes: kept in the
// student's settings, and the start of every fresh score file of theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "installed_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The two time lines of a score file.
std::string time_lines(const std::string& scores) {
  const size_t name_end = scores.find("\r\n");
  return scores.substr(name_end + 2,
                       scores.find("\r\n", name_end + 2) - name_end - 2);
}

class time_allowed : public installed_suite_test {};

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

  start_launcher({"--student", "Ana"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  run->send_text("a");
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
  run->send_key(key::space);  // help page 0
  ASSERT_NO_FATAL_FAILURE(expect_text("TIME:"));
  // The first poll comes within the second the clock starts.
  EXPECT_TRUE(run->find("TIME:  90:00") || run->find("TIME:  89:59"))
      << run->dump();
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_text("Test Mode in progress"));

  // A new name starts from the student's 90 minutes, and says so.
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("reset the timer to 90 minutes."));
  ASSERT_NO_FATAL_FAILURE(clear_for("Ana Diaz"));
  EXPECT_EQ(time_lines(file_text(folder / "sm_zel.dat")), "5400");

  // The score report of a test completed in that time says what it was
  // given, and so does the class report.
  std::ofstream(folder / "sm_zel.dat", std::ios::binary)
      << "Ana Diaz\r\n1800\r\n1800\r\n4\r\n99\r\n" + std::string(60, '1');
  run->send_key(key::escape);
  expect_end(launcher_end);
  start_launcher({"--student", "Ana"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  run->send_text("d");
  ASSERT_NO_FATAL_FAILURE(expect_settled(milliseconds(100)));
  run->send_key(key::space);  // the report's help page
  ASSERT_NO_FATAL_FAILURE(expect_text("Time Allowed = 90:00"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen("Test Mode completed"));
  run->send_key(key::escape);
  expect_end(launcher_end);
  const command_result report = suite.run("zel-math", {"--csv"});
  EXPECT_NE(report.out.find("\"Test Mode completed\",\"90:00\",\"60:00\""),
            std::string::npos)
      << report.out;
}

TEST_F(time_allowed, a_test_under_way_keeps_its_clock_and_others_keep_sixty) {
  const fs::path folder = suite.progress("Bo");
  start_launcher({"--student", "Bo"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  run->send_key(key::escape);
  expect_end(launcher_end);
  const std::string under_way =
      "Bo\r\n1200\r\n1200\r\n1\r\n99\r\n3" + std::string(59, '0');
  { std::ofstream(folder / "sm_zel.dat", std::ios::binary) << under_way; }
  EXPECT_EQ(
      suite.run("zel-math", {"--student", "Bo", "--minutes", "120"}).status, 0);
  EXPECT_EQ(file_text(folder / "sm_zel.dat"), under_way);

  // A student without the setting starts from the test's 60 minutes, even
  // when the launcher's caller has ZEL_MINUTES of its own.
  session_options caller;
  caller.extra_env = {"ZEL_MINUTES=300"};
  start_launcher({"--student", "Cy"}, caller);
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("reset the timer to 60 minutes."));
  run->send_key(key::escape);
  run->send_text("n");
  ASSERT_NO_FATAL_FAILURE(expect_screen("No options in progress"));
  run->send_key(key::escape);
  expect_end(launcher_end);
  EXPECT_EQ(time_lines(file_text(suite.progress("Cy") / "sm_zel.dat")), "3600");
}

}  // namespace
