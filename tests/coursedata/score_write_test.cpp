// The score file's writes on the disk: the rename reaches it with the folder,
// and a writer killed at any moment leaves the old file or the new one whole.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "fatal_exit.h"
#include "scores.h"

namespace fs = std::filesystem;

namespace {

bool fail_folder_sync = false;
int folder_syncs = 0;
std::string seen_at_folder_sync;

std::string read_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Every fsync of the writer comes here first: a folder's is counted, with
// the score file as it stood then, and made to fail on request.
extern "C" int fsync(int fd) {
  static const auto real_fsync =
      reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ++folder_syncs;
    seen_at_folder_sync = read_bytes(score_file_name);
    if (fail_folder_sync) {
      errno = EIO;
      return -1;
    }
  }
  return real_fsync(fd);
}

namespace {

// A folder on the build's own disk, where fsync does real work and a write
// takes long enough to be killed in the middle.
class score_writes : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(SCORE_TEST_FOLDER) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  static int temporaries() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
      count += entry.path().filename() != score_file_name;
    }
    return count;
  }

 private:
  fs::path folder_;
  fs::path previous_;
};

void set_fields(int round) {
  student_name = "Student " + std::to_string(round) + "\n";
  time_left = static_cast<int16_t>(round % 3600);
  course_status = round % 2 == 0 ? 1 : 5;
  score_reserved = 99;
  for (int i = 0; i < question_count; ++i) answers[i] = (round + i) % 6;
}

// What write_scores makes of the fields, written in a folder of its own.
std::string written_bytes() {
  const fs::path here = fs::current_path();
  fs::create_directory("expected");
  fs::current_path("expected");
  write_scores();
  std::string bytes = read_bytes(score_file_name);
  fs::current_path(here);
  fs::remove_all("expected");
  return bytes;
}

TEST_F(score_writes, the_folder_is_synced_after_the_rename) {
  set_fields(1);
  const std::string expected = written_bytes();
  folder_syncs = 0;
  write_scores();
  EXPECT_GE(folder_syncs, 1);
  EXPECT_EQ(seen_at_folder_sync, expected)
      << "the folder is synced once the new file has its name";
}

TEST_F(score_writes, a_failed_folder_sync_is_a_write_error) {
  set_fields(2);
  fail_folder_sync = true;
  EXPECT_FATAL(write_scores(), "I/O error WRITE_SCORES");
  fail_folder_sync = false;
}

TEST_F(score_writes, a_writer_killed_at_any_moment_leaves_a_whole_file) {
  set_fields(0);
  write_scores();
  std::string current = read_bytes(score_file_name);

  // How long a writer takes from its start to its end, so that the kills
  // fall before, inside and after its write.
  const auto start = std::chrono::steady_clock::now();
  constexpr int timed = 5;
  for (int i = 0; i < timed; ++i) {
    const pid_t child = ::fork();
    if (child == 0) {
      write_scores();
      ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
  }
  const auto span = (std::chrono::steady_clock::now() - start) / timed;
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(span).count();

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(0, micros * 3 / 2);
  int kept_old = 0;
  int took_new = 0;
  int left_temporaries = 0;
  constexpr int rounds = 400;
  for (int round = 1; round <= rounds; ++round) {
    set_fields(round);
    const std::string next = written_bytes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      write_scores();
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = read_bytes(score_file_name);
    if (now == next) {
      ++took_new;
      current = now;
    } else {
      ASSERT_EQ(now, current) << "round " << round << ", seed " << seed
                              << ": neither the old file nor the new one";
      ++kept_old;
    }
    if (WIFEXITED(status)) {
      EXPECT_EQ(temporaries(), 0) << "a finished write leaves no temporary";
    } else {
      left_temporaries += temporaries() > 0;
    }
  }
  set_fields(rounds + 1);
  const std::string last = written_bytes();
  write_scores();
  EXPECT_EQ(read_bytes(score_file_name), last);
  EXPECT_EQ(temporaries(), 0) << "the next write removes what was left";
  // The kills did fall on every side of the rename.
  EXPECT_GT(kept_old, 0) << "seed " << seed;
  EXPECT_GT(took_new, 0) << "seed " << seed;
  EXPECT_GT(left_temporaries, 0) << "seed " << seed;
}

}  // namespace
