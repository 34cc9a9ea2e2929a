// A new attempt or a new name killed with SIGKILL at any moment: the
// attempt of the old score file is in the history exactly once, or the old
// score file is still whole (and the attempt kept at most once); begun
// again, the clearing completes with the attempt kept once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "attempt_history.h"
#include "attempt_keeping.h"
#include "scores.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The score file of attempt `round`: answer codes that spell the round.
void write_attempt(int round) {
  student_name = "Kim Park\n";
  time_left = 100 + round;
  course_status = 4;
  score_reserved = 99;
  answers.fill(1);
  for (int i = 0, r = round; r > 0; ++i, r /= 5) answers[i] = r % 5 + 1;
  write_scores();
}

int kept_times(uint64_t print) {
  attempt_history h;
  std::string bytes, problem;
  read_history_at(AT_FDCWD, h, bytes, problem);
  EXPECT_EQ(h.damaged_lines, 0);
  return static_cast<int>(
      std::count_if(h.attempts.begin(), h.attempts.end(),
                    [&](const kept_attempt& a) { return a.fingerprint == print; }));
}

pid_t start_clearing() {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool kept = start_fresh_attempt("Kim Park\n").empty();
    ::_exit(kept ? 0 : 1);
  }
  return child;
}

TEST(attempt_crash, a_clearing_killed_at_any_moment_loses_and_doubles_nothing) {
  temp_dir folder;
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());

  // How long a clearing takes from the fork to its end, so that the kills
  // fall before, inside and after each of its writes.
  constexpr int timed = 5;
  const auto begun = std::chrono::steady_clock::now();
  for (int i = 0; i < timed; ++i) {
    write_attempt(100000 + i);
    const pid_t child = start_clearing();
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - begun)
                          .count() /
                      timed;

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(0, micros * 3 / 2);
  // What the kills left: nothing kept yet, the attempt kept but the old score
  // file still there, the fresh score file in place, the clearing done.
  int before_keep = 0, kept_old_file = 0, fresh_file = 0, finished = 0;
  constexpr int rounds = 300;
  for (int round = 1; round <= rounds; ++round) {
    write_attempt(round);
    const std::string old_file = file_bytes(score_file_name);
    const uint64_t print = score_fingerprint(old_file);
    const pid_t child = start_clearing();
    ASSERT_GE(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string now = file_bytes(score_file_name);
    const int kept = kept_times(print);
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " +
                 std::to_string(seed));
    if (now == old_file) {
      ASSERT_LE(kept, 1) << "an attempt kept twice";
      ++(kept == 0 ? before_keep : kept_old_file);
    } else {
      ASSERT_TRUE(now.starts_with("Kim Park\r\n3600\r\n3600\r\n0\r\n99\r\n"))
          << "neither the old score file nor the fresh one";
      ASSERT_EQ(kept, 1) << "the score file cleared, its attempt not kept";
      ++(WIFEXITED(status) ? finished : fresh_file);
    }
    // The student begins the clearing again, and it completes.
    if (now == old_file) {
      const pid_t again = start_clearing();
      ::waitpid(again, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(kept_times(print), 1);
  }
  std::cout << "kills over " << micros << " us of " << rounds
            << " clearings: " << before_keep << " before the attempt was kept, "
            << kept_old_file << " with it kept and the old score file there, "
            << fresh_file << " with the fresh score file in place, " << finished
            << " after the end\n";
  // The kills must have fallen on both sides of the score file's rename.
  EXPECT_GT(before_keep + kept_old_file, 0);
  EXPECT_GT(fresh_file + finished, 0);
  fs::current_path(previous);
}

}  // namespace
