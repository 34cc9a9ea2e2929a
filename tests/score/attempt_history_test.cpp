// The history of attempts: its records read back as written, a damaged line
// skipped with the rest kept, a history that cannot be used set aside whole,
// and every attempt kept once however often the clearing is begun again.
#include "attempt_history.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "attempt_keeping.h"
#include "scores.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that line ends and odd bytes compare exactly as they are on disk. A file that
// cannot be opened gives an empty string, not an error.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every field is set, so a round trip that drops one shows up in the comparisons. The tests change
// copies of it, and each call builds a new one.
kept_attempt sample_attempt() {
  kept_attempt a;
  // The name carries a space, an equals sign, a percent sign, a quote, a high byte and a control
  // byte, because the record's own words are parted by spaces and written as key=value.
  a.name = "Ren\x82 O'Neil = 100% \x01";
  a.started = 1772440000;
  a.ended = 1772443800;
  a.allowed = 5400;
  a.left = 1200;
  a.status = 4;
  // The answers run 0, 1, 2, 3, 4, 9 and then repeat, so a shifted or swapped answer would be
  // noticed.
  for (int i = 0; i < question_count; ++i) a.answers[i] = i % 6 == 5 ? 9 : i % 6;
  a.correct = 31;
  a.topic_correct = std::array<int, 7>{0, 5, 6, 7, 3, 8, 2};
  a.fingerprint = 0x0123456789abcdefull;
  return a;
}

TEST(attempt_history, records_read_back_as_written) {
  kept_attempt unknown = sample_attempt();
  unknown.started.reset();
  unknown.correct.reset();
  unknown.topic_correct.reset();
  unknown.name.clear();
  // The start lines stand on both sides of the attempts. The first one does not fill in the
  // missing start of the second attempt, and the last one becomes current_start.
  const std::string text = start_line({1772000000, 3600}) +
                           attempt_line(sample_attempt()) +
                           attempt_line(unknown) + start_line({1772500000, 5400});
  const attempt_history h = take_history(text);
  EXPECT_EQ(h.damaged_lines, 0);
  ASSERT_EQ(h.attempts.size(), 2u);
  const kept_attempt& a = h.attempts[0];
  const kept_attempt b = sample_attempt();
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.started, b.started);
  EXPECT_EQ(a.ended, b.ended);
  EXPECT_EQ(a.allowed, b.allowed);
  EXPECT_EQ(a.left, b.left);
  // Time used is allowed less left, 5400 - 1200 = 4200. The clock times differ by 3800, so they
  // are not its source.
  EXPECT_EQ(a.used(), 4200);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.answers, b.answers);
  EXPECT_EQ(a.correct, b.correct);
  EXPECT_EQ(a.topic_correct, b.topic_correct);
  EXPECT_EQ(a.fingerprint, b.fingerprint);
  EXPECT_EQ(h.attempts[1].name, "");
  EXPECT_FALSE(h.attempts[1].started.has_value());
  EXPECT_FALSE(h.attempts[1].correct.has_value());
  // The score file in place began after the last attempt.
  ASSERT_TRUE(h.current_start.has_value());
  EXPECT_EQ(h.current_start->allowed, 5400);
  // A start line after the last attempt leaves no last fingerprint; the next test, ending on an
  // attempt, expects one.
  EXPECT_FALSE(h.last_fingerprint.has_value());
}

TEST(attempt_history, a_damaged_line_is_skipped_and_the_rest_read) {
  const std::string good = attempt_line(sample_attempt());
  const std::string body = good.substr(0, good.size() - 1);  // no line end
  // Works on a fresh copy each time, so every case differs from the good record by its own change
  // alone.
  auto changed = [&](size_t at, char c) {
    std::string line = body;
    line[at] = c;
    return line;
  };
  // The check's last digit becomes 1 if it was 0 and otherwise 0, so it surely changes. The binary
  // case passes its length because a string starting with a zero byte would otherwise come out
  // empty.
  const std::string cases[] = {
      changed(body.find("left=") + 5, '9'),      // a figure changed
      changed(body.find("name=") + 5, 'r'),      // the name changed
      changed(body.size() - 1, body.back() == '0' ? '1' : '0'),  // the check
      body.substr(0, body.size() / 2),           // cut short
      body.substr(0, body.find(" check=")),      // no check
      std::string("attempt 2") + body.substr(9),  // a later version's
      body + " more=1",                          // a word too many
      std::string("\x00\xff\xfe binary\x1b[2J", 13),
      std::string(5000, 'x'),
  };
  for (const std::string& bad : cases) {
    SCOPED_TRACE(testing::PrintToString(bad.substr(0, 60)));
    // The bad line sits between two good ones, so one damaged line and one attempt show that
    // reading went on after it.
    const attempt_history h =
        take_history(start_line({1, 60}) + bad + "\n" + good);
    EXPECT_EQ(h.damaged_lines, 1);
    ASSERT_EQ(h.attempts.size(), 1u);
    EXPECT_EQ(h.attempts[0].left, 1200);
    EXPECT_EQ(h.last_fingerprint, sample_attempt().fingerprint);
  }
}

// The score file and the history are found by relative name, so each test moves the whole process
// into its own folder. TearDown moves back before the folder member is destroyed.
class history_folder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  // A score file as the test mode leaves it, with `codes` for the answers.
  static void write_score_file(const std::string& name, int status,
                               char code) {
    student_name = name + "\n";
    time_left = 600;
    course_status = status;
    score_reserved = 99;
    // The code is a digit character, so '3' fills every answer with the number 3.
    answers.fill(code - '0');
    write_scores();
  }
  // Reads from disk at each call, so it sees what the last step wrote. Damaged lines do not make
  // the read fail; they are only counted and told in the problem text.
  static attempt_history history_now() {
    attempt_history h;
    std::string bytes, problem;
    EXPECT_TRUE(read_history_at(AT_FDCWD, h, bytes, problem)) << problem;
    return h;
  }

  temp_dir folder;

 private:
  fs::path previous_;
};

TEST_F(history_folder, an_attempt_is_kept_once_however_often_clearing_begins) {
  write_score_file("Ann", 4, '3');
  // Taken before any clearing, since start_fresh_attempt replaces the file these bytes come from.
  const uint64_t print = score_fingerprint(file_bytes("sm_zel.dat"));
  // A keeper killed before it replaced the score file leaves the attempt
  // kept; the clearing begun again does not keep it twice.
  EXPECT_EQ(keep_current_attempt(), "");
  EXPECT_EQ(keep_current_attempt(), "");
  ASSERT_EQ(history_now().attempts.size(), 1u);
  EXPECT_EQ(history_now().attempts[0].fingerprint, print);
  EXPECT_EQ(history_now().attempts[0].name, "Ann");

  EXPECT_EQ(start_fresh_attempt("Ann\n"), "");
  EXPECT_EQ(first_unanswered(), 0);
  // A fresh score file holds nothing to keep.
  EXPECT_EQ(keep_current_attempt(), "");
  EXPECT_EQ(history_now().attempts.size(), 1u);
  ASSERT_TRUE(history_now().current_start.has_value());
  EXPECT_EQ(history_now().current_start->allowed, 3600);

  // The same answers again are a second attempt of their own.
  write_score_file("Ann", 4, '3');
  EXPECT_EQ(start_fresh_attempt("Ann\n"), "");
  const attempt_history h = history_now();
  ASSERT_EQ(h.attempts.size(), 2u);
  // Both attempts have the same fingerprint, yet both are kept: the start record written by the
  // first clearing parts them. That record also gives the second attempt its start, which the
  // first one lacks.
  EXPECT_EQ(h.attempts[1].fingerprint, print);
  EXPECT_TRUE(h.attempts[1].started.has_value());
  EXPECT_FALSE(h.attempts[0].started.has_value());
}

TEST_F(history_folder, damaged_lines_stay_byte_for_byte_behind_new_records) {
  const std::string damaged =
      attempt_line(sample_attempt()) + "torn line \xff\x00 without end";
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the keeper reads it.
  std::ofstream("history", std::ios::binary) << damaged;
  write_score_file("Bo", 1, '2');
  EXPECT_EQ(keep_current_attempt(), "");
  const std::string now = file_bytes("history");
  // The torn last line is given a line end first; without it the new record would run into the
  // torn text and be lost with it.
  EXPECT_TRUE(now.starts_with(damaged + "\n")) << now;
  const attempt_history h = history_now();
  EXPECT_EQ(h.damaged_lines, 1);
  ASSERT_EQ(h.attempts.size(), 2u);
  EXPECT_EQ(h.attempts[1].name, "Bo");
  std::string bytes, problem;
  attempt_history again;
  read_history_at(AT_FDCWD, again, bytes, problem);
  EXPECT_EQ(problem,
            "the history of attempts is damaged: 1 line cannot be read, the "
            "rest is kept");
}

TEST_F(history_folder, a_history_that_cannot_be_used_is_set_aside_whole) {
  struct hostile {
    const char* label;
    void (*make)();
    const char* problem;
  } const cases[] = {
      {"link",
       [] {
         // The target's text is checked at the end, to show that keeping an attempt did not write
         // through the link.
         std::ofstream("elsewhere") << "not the student's";
         fs::create_symlink("elsewhere", "history");
       },
       "is a link"},
      {"pipe", [] { ASSERT_EQ(mkfifo("history", 0600), 0); },
       "not a plain file"},
      {"huge",
       [] {
         // One byte over the limit, the smallest size that must be refused.
         std::ofstream("history", std::ios::binary)
             << std::string(history_size_limit + 1, 'h');
       },
       "too large"},
  };
  int round = 0;
  for (const hostile& c : cases) {
    SCOPED_TRACE(c.label);
    c.make();
    attempt_history h;
    std::string bytes, problem;
    // The pipe has no writer, so a plain blocking open for reading would hang here instead of
    // returning false.
    EXPECT_FALSE(read_history_at(AT_FDCWD, h, bytes, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    // Answers 1, 2 and 3 in turn give each round a different score file.
    write_score_file("Cy", 4, static_cast<char>('1' + round));
    EXPECT_EQ(keep_current_attempt(), "");
    ++round;
    // The old one is kept as it was, under a name of its own.
    const fs::path aside = "history.unusable." + std::to_string(round);
    // Looks at the name itself without following it, so a link set aside counts as the link and
    // not as its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << aside;
    EXPECT_EQ(history_now().attempts.size(), 1u);
    // Clears the name for the next case to create its own. The set-aside files stay, which is why
    // their numbers rise from 1 to 3.
    fs::remove("history");
  }
  EXPECT_EQ(file_bytes("elsewhere"), "not the student's");
  EXPECT_EQ(fs::file_size("history.unusable.3"), history_size_limit + 1);
}

}  // namespace
