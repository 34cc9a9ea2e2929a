// One session per student: a second start for a student who is open
// elsewhere is refused while the first goes on, and the first's end, however
// it comes, frees the student and leaves no program of the session running.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "installed_fixture.h"

namespace {

// The parent and the state letter of a process; nothing once it is gone.
std::optional<std::pair<pid_t, char>> process_of(pid_t pid) {
  // Read with one call: a process that ends meanwhile fails the read.
  const int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(),
                      O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[1024];
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return std::nullopt;
  const std::string stat(text, static_cast<size_t>(got));
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos || name_end + 4 >= stat.size()) {
    return std::nullopt;
  }
  char state = 0;
  pid_t parent = 0;
  if (std::sscanf(stat.c_str() + name_end + 2, "%c %d", &state, &parent) !=
      2) {
    return std::nullopt;
  }
  return std::make_pair(parent, state);
}

bool running(pid_t pid) {
  const auto process = process_of(pid);
  return process && process->second != 'Z';
}

// Every process below `pid`, each after its parent.
std::vector<pid_t> descendants(pid_t pid) {
  std::vector<pid_t> found{pid};
  for (size_t at = 0; at < found.size(); ++at) {
    DIR* proc = opendir("/proc");
    while (const dirent* entry = readdir(proc)) {
      const pid_t candidate = std::atoi(entry->d_name);
      if (candidate <= 0) continue;
      const auto process = process_of(candidate);
      if (process && process->first == found[at]) found.push_back(candidate);
    }
    closedir(proc);
  }
  found.erase(found.begin());
  return found;
}

bool all_gone(const std::vector<pid_t>& processes, milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (const pid_t pid : processes) {
    while (running(pid)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return true;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The answer codes of questions 1 to 3 in a score file.
std::string first_answers(const std::string& scores) {
  return scores.size() < 60 ? scores : scores.substr(scores.size() - 60, 3);
}

class student_lock : public installed_suite_test {
 protected:
  // A start for `student`, in a terminal of its own beside the session that
  // holds the student, that the lock refuses: its message and status.
  void expect_refused(const std::string& student, pid_t holder) {
    const terminal_aside holding(*this);
    start_launcher({"--student", student});
    expect_end(2);
    const std::string& err = run->output();
    // The terminal and host come from the lock file's text.
    const std::string told = "zel-math: student \"" + student +
                             "\" is already open in another terminal "
                             "(process " +
                             std::to_string(holder) + " on /dev/pts/";
    EXPECT_TRUE(err.starts_with(told)) << err;
    EXPECT_NE(err.find(" at "), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with(")\r\n")) << err;
  }

  // A start that gets as far as the title screen, then leaves; in a
  // terminal of its own beside any session still running.
  void expect_starts(const std::string& student) {
    const terminal_aside others(*this);
    start_launcher({"--student", student});
    ASSERT_NO_FATAL_FAILURE(reach_title());
    run->send_key(key::escape);
    expect_end(launcher_end);
  }

  // From the menu into the test, answering questions 1 (C) and 2 (K, the
  // fifth choice of an even question).
  void answer_two_questions() {
    ASSERT_NO_FATAL_FAILURE(reach_test_help());
    run->send_key(key::space);  // help page 0
    ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  01"));
    run->send_text("c");
    ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  02"));
    run->send_text("k");
    ASSERT_NO_FATAL_FAILURE(expect_text("QUESTION:  03"));
  }
};

TEST_F(student_lock, a_second_start_for_an_open_student_is_refused) {
  start_launcher({"--student", "ana"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  const pid_t first = run->pid();

  expect_refused("ana", first);
  // The first session goes on as before.
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
  run->send_text("n");
  ASSERT_NO_FATAL_FAILURE(expect_text("<ESC> EXIT :  <F1> HELP"));

  // Another student is not held up, and the list tells who is open.
  expect_starts("ben");
  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_NE(list.out.find("No options in progress\topen (process " +
                          std::to_string(first) + " on /dev/pts/"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\nben\t"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("ben\t" + suite.student("ben").string() +
                          "\tNEW STUDENT\tNo options in progress\topen"),
            std::string::npos)
      << list.out;

  leave_menu();
  expect_starts("ana");
}

TEST_F(student_lock, a_killed_session_leaves_nothing_that_blocks) {
  start_launcher({"--student", "ana"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  const pid_t first = run->pid();
  expect_refused("ana", first);
  run->send_signal(SIGKILL);
  expect_killed(SIGKILL);
  // The lock file's text is still there; only the kernel's lock counts.
  std::ifstream text(suite.student("ana") / ".lock");
  std::string pid;
  text >> pid;
  EXPECT_EQ(pid, std::to_string(first));
  expect_starts("ana");
}

TEST_F(student_lock, a_request_to_end_the_launcher_ends_the_session_saved) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    const std::string student = "s" + std::to_string(signal);
    SCOPED_TRACE(student);
    start_launcher({"--student", student});
    ASSERT_NO_FATAL_FAILURE(reach_menu());
    ASSERT_NO_FATAL_FAILURE(answer_two_questions());
    const std::vector<pid_t> session = descendants(run->pid());
    ASSERT_GE(session.size(), 2u);  // the menu and the test
    run->send_signal(signal);
    expect_end(128 + signal);
    EXPECT_TRUE(all_gone(session, wait_limit));
    // The test saved as for a hang-up: the answers and the time left.
    EXPECT_EQ(first_answers(file_text(suite.progress(student) / "sm_zel.dat")),
              "350");
  }
}

// Started from a shell, the launcher is not the session's leader: killed, it
// leaves the menu and the test running on their own until they end.
TEST_F(student_lock, no_second_session_starts_while_a_killed_launchers_run) {
  // The shell stays, so that the stopped programs below are not woken by
  // its end.
  start_executable("/bin/sh",
                   {"sh", "-c", "\"$0\" \"$@\"; exec sleep 60",
                    suite.bin("zel-math").string(), "--student", "ana"},
                   suite.terminal_options());
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  ASSERT_NO_FATAL_FAILURE(answer_two_questions());
  const std::vector<pid_t> launcher = descendants(run->pid());
  ASSERT_GE(launcher.size(), 3u);  // the launcher, the menu, the test
  // The menu and the test held where they are: nothing they do on their
  // own may free the student meanwhile.
  const std::vector<pid_t> orphans(launcher.begin() + 1, launcher.end());
  for (const pid_t pid : orphans) ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_EQ(kill(launcher.front(), SIGKILL), 0);
  ASSERT_TRUE(all_gone({launcher.front()}, wait_limit));
  for (const pid_t pid : orphans) EXPECT_TRUE(running(pid)) << pid;

  expect_refused("ana", launcher.front());

  // Let go, the menu hears of the launcher's end as of a hang-up and the
  // test saves; the student is free once both have ended.
  for (const pid_t pid : orphans) ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(all_gone(orphans, wait_limit));
  EXPECT_EQ(first_answers(file_text(suite.progress("ana") / "sm_zel.dat")),
            "350");
  expect_starts("ana");
}

}  // namespace
