// One session per student: a second start for a student who is open
// elsewhere is refused while the first goes on, and the first's end, however
// it comes, frees the student.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "installed_suite.h"

namespace {

class student_lock : public ::testing::Test {
 protected:
  // A start for `student`, in a terminal of its own, that the lock refuses:
  // its message and status.
  void expect_refused(const std::string& student, pid_t holder) {
    auto second = suite.start({"--student", student});
    EXPECT_TRUE(second->wait_exit(screen_wait).exited_with(2));
    const std::string& err = second->output();
    // The terminal and host come from the lock file's text.
    const std::string told = "zel-math: student \"" + student +
                             "\" is already open in another terminal "
                             "(process " +
                             std::to_string(holder) + " on /dev/pts/";
    EXPECT_TRUE(err.starts_with(told)) << err;
    EXPECT_NE(err.find(" at "), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with(")\r\n")) << err;
  }

  // A start that gets as far as the title screen, then leaves.
  void expect_starts(const std::string& student) {
    auto t = suite.start({"--student", student});
    ASSERT_TRUE(reaches_title(*t)) << t->dump();
    t->send_key(key::escape);
    EXPECT_TRUE(t->wait_exit(screen_wait).exited_with(0));
  }

  installed_suite suite;
};

TEST_F(student_lock, a_second_start_for_an_open_student_is_refused) {
  auto first = suite.start({"--student", "ana"});
  ASSERT_TRUE(reaches_menu(*first)) << first->dump();

  expect_refused("ana", first->pid());
  // The first session goes on as before.
  first->send_text("e");
  ASSERT_TRUE(first->wait_for_text("Clear score file", screen_wait))
      << first->dump();
  first->send_text("n");
  ASSERT_TRUE(first->wait_for_text("<ESC> EXIT :  <F1> HELP", screen_wait));

  // Another student is not held up, and the list tells who is open.
  expect_starts("ben");
  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_NE(list.out.find("No options in progress\topen (process " +
                          std::to_string(first->pid()) + " on /dev/pts/"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\nben\t"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("ben\t" + suite.student("ben").string() +
                          "\tNEW STUDENT\tNo options in progress\topen"),
            std::string::npos)
      << list.out;

  ASSERT_TRUE(first->wait_settled(milliseconds(60), screen_wait));
  first->send_key(key::escape);
  EXPECT_TRUE(first->wait_exit(screen_wait).exited_with(0));
  expect_starts("ana");
}

TEST_F(student_lock, a_killed_session_leaves_nothing_that_blocks) {
  auto first = suite.start({"--student", "ana"});
  ASSERT_TRUE(reaches_menu(*first)) << first->dump();
  expect_refused("ana", first->pid());
  first->send_signal(SIGKILL);
  first->wait_exit(screen_wait);
  // The lock file's text is still there; only the kernel's lock counts.
  std::ifstream text(suite.student("ana") / ".lock");
  std::string pid;
  text >> pid;
  EXPECT_EQ(pid, std::to_string(first->pid()));
  expect_starts("ana");
}

}  // namespace
