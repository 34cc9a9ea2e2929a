/*
 * Checks the score file in both directions: a test writes sm_zel.dat, read_scores fills the shared
 * fields from it, and write_scores puts the fields back on the disk. The file holds the name, the
 * time twice, the status, a reserved number and sixty answer codes, with CRLF line ends. The
 * fields outlive a single test, so the tests that check them after a read call reset_fields first.
 * The later tests look at fatal exits and at what a write leaves in the folder.
 */
#include "scores.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "fatal_exit.h"
#include "temp_folder.h"

namespace {

using scores = in_temp_folder;

const std::string sixty_zeros(60, '0');

// Values the test files do not contain, so a field that read_scores leaves alone can be told from
// one it has read.
void reset_fields() {
  student_name = "old\n";
  time_left = -1;
  course_status = -1;
  score_reserved = -1;
  answers.fill(7);
}

// Runs in the child process of EXPECT_EXIT, so the limit and the changed fields never reach the
// other tests. SIGXFSZ must be ignored, or the signal would kill the child before the write could
// return an error.
void write_with_file_size_limit(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  student_name = "New Name\n";
  write_scores();
}

}  // namespace

TEST_F(scores, a_fresh_file_reads_back) {
  write_file("sm_zel.dat",
             "Pat Lee\r\n3600\r\n3600\r\n0\r\n99\r\n" + sixty_zeros);
  reset_fields();
  read_scores();
  EXPECT_EQ(student_name, "Pat Lee\n");
  EXPECT_EQ(time_left, 3600);
  EXPECT_EQ(course_status, 0);
  EXPECT_EQ(score_reserved, 99);
  for (const int code : answers) EXPECT_EQ(code, 0);
  EXPECT_EQ(first_unanswered(), 0);
}

TEST_F(scores, the_second_time_line_wins_and_odd_codes_read_as_zero) {
  // The six codes "123 9x" fill answers 0 to 5 and the 54 fives fill 6 to 59. The blank at index 3
  // is the first code to read as zero, hence first_unanswered() is 3.
  write_file("sm_zel.dat", "A\r\n1200\r\n1187\r\n1\r\n99\r\n123 9x" +
                               std::string(54, '5') + "\r\n");
  reset_fields();
  read_scores();
  EXPECT_EQ(time_left, 1187);
  EXPECT_EQ(answers[0], 1);
  EXPECT_EQ(answers[3], 0) << "a blank";
  EXPECT_EQ(answers[4], 9);
  EXPECT_EQ(answers[5], 0) << "a letter";
  EXPECT_EQ(answers[59], 5) << "the line end after the codes is ignored";
  EXPECT_EQ(first_unanswered(), 3);
}

TEST_F(scores, a_file_that_ends_early_keeps_the_other_fields) {
  // The file stops after the first time line, so that line's 900 must already count.
  write_file("sm_zel.dat", "Short\r\n900\r\n");
  reset_fields();
  read_scores();
  EXPECT_EQ(time_left, 900);
  EXPECT_EQ(course_status, -1);
  EXPECT_EQ(answers[0], 7);
}

TEST_F(scores, write_keeps_the_format_byte_for_byte) {
  const std::string name22 = "ABCDEFGHIJKLMNOPQRSTUV";
  // The time 815 must come back as four digits, 0815, on both time lines.
  write_file("sm_zel.dat", name22 + "\r\n0815\r\n0815\r\n1\r\n99\r\n" + "93" +
                               std::string(58, '0'));
  reset_fields();
  read_scores();
  EXPECT_EQ(student_name, name22 + "\n");
  course_status = 4;
  write_scores();
  EXPECT_EQ(
      read_bytes("sm_zel.dat"),
      name22 + "\r\n0815\r\n0815\r\n4\r\n99\r\n" + "93" + std::string(58, '0'));
}

TEST_F(scores, failures) {
  EXPECT_FATAL(read_scores(), "can't open file READ_SCORES");
  write_file("sm_zel.dat", "");
  EXPECT_FATAL(read_scores(), "I/O error READ_SCORES");
}

TEST_F(scores, a_failed_write_leaves_the_old_file_whole) {
  const std::string old =
      "Kept Name\r\n2000\r\n2000\r\n1\r\n99\r\n" + std::string(60, '3');
  write_file("sm_zel.dat", old);
  // A file size limit below the new file's size makes the write fail midway.
  // The limit holds for the error lines too, so only the status is checked.
  EXPECT_EXIT(write_with_file_size_limit(16), ::testing::ExitedWithCode(99),
              "");
  EXPECT_EQ(read_bytes("sm_zel.dat"), old);
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(".")) {
    ++files;
  }
  EXPECT_EQ(files, 1) << "no half-written file is left behind";
}

TEST_F(scores, a_write_removes_what_killed_writers_left_behind) {
  student_name = "Pat Lee\n";
  write_scores();
  // Names of the writer's own pattern go; every other name stays, and so
  // does a temporary whose writer is still at work (it holds the lock).
  const char* stale[] = {"sm_zel.dat.AbC123", "sm_zel.dat.zzzzzz"};
  const char* kept[] = {"sm_zel.dat.bak", "sm_zel.dat.ABCDEFG",
                        "sm_zel.dat.ab_12", "other.dat.AbC123",
                        "sm_zel.dat.Work01"};
  for (const char* name : stale) write_file(name, "half a file");
  for (const char* name : kept) write_file(name, "not ours");
  // flock ties the lock to this open file, not to the process, so write_scores meets it even from
  // the same process. It must stay open until that call returns.
  const int working = ::open("sm_zel.dat.Work01", O_RDONLY);
  ASSERT_EQ(::flock(working, LOCK_EX), 0);
  write_scores();
  ::close(working);
  for (const char* name : stale)
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const char* name : kept)
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(read_bytes("sm_zel.dat").substr(0, 9), "Pat Lee\r\n");
}
