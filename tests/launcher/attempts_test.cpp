// A student who takes the test more than once, with the installed launcher:
// each finished attempt kept when the next begins or the name is cleared,
// shown on the score report's page of earlier attempts and by --history,
// and counted in the class report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "installed_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string question_header(int q) {
  char text[24];
  std::snprintf(text, sizeof text, "QUESTION:  %02d", q);
  return text;
}

class attempts : public installed_suite_test {
 protected:
  // The installed course's key of question q.
  int key_of(int q) {
    const std::string key = file_text(suite.course() / "am_zel.dat");
    return key[key.find('\n') + q] - '0';
  }
  // Correct answers when questions first to last are given `choice`.
  int correct_with(int choice, int last) {
    int correct = 0;
    for (int q = 1; q <= last; ++q) correct += key_of(q) == choice;
    return correct;
  }

  // From the menu: the test, questions 1 to `last` answered with choice
  // `choice` (the mark moved there with the Space bar, then Enter), and the
  // run left with ESC.
  void take_test(int choice, int last) {
    ASSERT_NO_FATAL_FAILURE(reach_test_help());
    run->send_key(key::space);  // help page 0
    for (int q = 1; q <= last; ++q) {
      ASSERT_NO_FATAL_FAILURE(expect_text(question_header(q)));
      run->send_text(std::string(choice, ' ') + "\r");
    }
    ASSERT_NO_FATAL_FAILURE(expect_text(
        last == 60 ? "<SPACE BAR> REVIEW TEST" : question_header(last + 1)));
    run->send_key(key::escape);
    expect_screen(last == 60 ? "Test Mode completed" : "Test Mode in progress");
  }

  // Option E, and there the new attempt under the same name.
  void new_attempt() {
    run->send_text("e");
    ASSERT_NO_FATAL_FAILURE(expect_text("New attempt[ ]"));
    EXPECT_TRUE(run->find("Enter 'A' to start a new attempt")) << run->dump();
    run->send_text("a");
    ASSERT_NO_FATAL_FAILURE(expect_text("No options in progress"));
    EXPECT_TRUE(run->find("STUDENT: Ann Lee")) << run->dump();
    expect_settled(milliseconds(60));
  }
};

// The words of a row of the attempts' table: number, date, time, time used,
// "of", time allowed, correct in all, the three groups, the kind.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST_F(attempts, three_attempts_are_kept_and_shown_with_their_totals) {
  const int first = correct_with(3, 60);
  const int second = correct_with(1, 60);
  const int third = correct_with(2, 5);
  start_launcher({"--student", "Ann"});
  ASSERT_NO_FATAL_FAILURE(reach_menu());
  // A fresh student is offered no new attempt: there is nothing finished.
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
  EXPECT_FALSE(run->find("New attempt"));
  ASSERT_NO_FATAL_FAILURE(clear_for("Ann Lee"));

  ASSERT_NO_FATAL_FAILURE(take_test(3, 60));
  ASSERT_NO_FATAL_FAILURE(new_attempt());
  ASSERT_NO_FATAL_FAILURE(take_test(1, 60));

  // The score report offers the page of the first attempt.
  run->send_text("d");
  expect_settled(milliseconds(100));
  run->send_key(key::space);  // the report's help page
  ASSERT_NO_FATAL_FAILURE(expect_text("<F2> EARLIER ATTEMPTS"));
  run->send_key(key::f2);
  ASSERT_NO_FATAL_FAILURE(expect_text("EARLIER ATTEMPTS OF THE TEST"));
  const auto row = run->find("  1  20");
  ASSERT_TRUE(row) << run->dump();
  // The frame's line comes first on the screen's row.
  const auto cells = words(run->row_text(row->row));
  ASSERT_GE(cells.size(), 8u) << run->row_text(row->row);
  EXPECT_EQ(cells[7], std::to_string(first)) << run->row_text(row->row);
  EXPECT_TRUE(run->find("CORRECT ANSWERS IN ALL, BY ATTEMPT")) << run->dump();
  run->send_key(key::f2);
  ASSERT_NO_FATAL_FAILURE(expect_text("Percent Correct"));
  run->send_key(key::escape);
  ASSERT_NO_FATAL_FAILURE(expect_screen("Test Mode completed"));

  ASSERT_NO_FATAL_FAILURE(new_attempt());
  ASSERT_NO_FATAL_FAILURE(take_test(2, 5));
  // A new name keeps the third attempt, unfinished as it is.
  run->send_text("e");
  ASSERT_NO_FATAL_FAILURE(expect_text("Clear score file"));
  ASSERT_NO_FATAL_FAILURE(clear_for("Bo Diaz"));
  run->send_key(key::escape);
  expect_end(launcher_end);

  const command_result history =
      suite.run("zel-math", {"--history", "--student", "Ann"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(history.err, "");
  std::istringstream lines(history.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 5u) << history.out;
  EXPECT_EQ(rows[0], "Ann (test2): 3 attempts kept, by Ann Lee");
  const int totals[] = {first, second, third};
  const char* kinds[] = {"completed", "completed", "begun"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[2 + i]);
    const auto cells = words(rows[2 + i]);
    ASSERT_GE(cells.size(), 12u);
    EXPECT_EQ(cells[0], std::to_string(i + 1));
    EXPECT_EQ(cells[5], "60:00");
    EXPECT_EQ(cells[6], std::to_string(totals[i]));
    EXPECT_EQ(cells[11], kinds[i]);
  }

  // The class report counts them, with the best and the latest total.
  const command_result report = suite.run("zel-math", {"--csv"});
  EXPECT_EQ(report.status, 0) << report.err;
  const int best = std::max({first, second, third});
  EXPECT_NE(report.out.find("\"3\",\"" + std::to_string(best) + "\",\"" +
                            std::to_string(third) + "\""),
            std::string::npos)
      << report.out;
}

}  // namespace

namespace {

// Histories and drills' records that are not what they should be: each told
// in one line by --list and --history, the rest of the student shown, and
// nothing waited on or rewritten.
TEST_F(attempts, files_that_cannot_be_trusted_are_told_and_skipped) {
  for (const char* student : {"Pip", "Quin", "Rae"}) {
    start_launcher({"--student", student});
    ASSERT_NO_FATAL_FAILURE(reach_menu());
    run->send_key(key::escape);
    expect_end(launcher_end);
  }
  const fs::path elsewhere = suite.root / "elsewhere";
  std::ofstream(elsewhere) << "not the student's\n";
  ASSERT_EQ(mkfifo((suite.progress("Pip") / "history").c_str(), 0600), 0);
  fs::create_symlink(elsewhere, suite.progress("Quin") / "history");
  const std::string binary("\x00\xff\x1b[2J\nattempt 1 cut", 18);
  std::ofstream(suite.progress("Rae") / "history", std::ios::binary) << binary;

  const command_result list = suite.run("zel-math", {"--list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("(the history of attempts is not a plain file)\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("(the history of attempts is a link, not the "
                          "student's own)\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("(the history of attempts is damaged: 2 lines "
                          "cannot be read, the rest is kept)\n"),
            std::string::npos)
      << list.out;

  const command_result history = suite.run("zel-math", {"--history"});
  EXPECT_EQ(history.status, 0);
  // One line on the standard error for each, and every student listed.
  EXPECT_EQ(std::count(history.err.begin(), history.err.end(), '\n'), 3)
      << history.err;
  for (const char* student : {"Pip", "Quin", "Rae"}) {
    EXPECT_NE(
        history.out.find(std::string(student) + " (test2): no attempts kept"),
        std::string::npos)
        << history.out;
  }
  EXPECT_EQ(file_text(elsewhere), "not the student's\n");
  EXPECT_EQ(file_text(suite.progress("Rae") / "history"), binary);
}

}  // namespace
