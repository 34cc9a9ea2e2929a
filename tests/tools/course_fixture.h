// A small course written into a fresh temporary folder: the fixture files
// under fixtures/course and banks made from one question pattern, so that a
// test can damage one line and know where it stands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems.h"

// Layout of a generated bank: line 1 a comment, then question k (0 to 14)
// from line question_line(k), each of 14 source lines:
//   +0 "=== question"  +1 topic  +2 letters  +3 answer  +4 figure
//   +5 "--- text"  +6, +7 question lines  +8 "--- solution"  +9, +10
//   +11 "--- hint"  +12  +13 blank
int question_line(int k);

struct bank_pattern {
  int solution_lines = 2;
  int hint_lines = 1;
  int questions = 15;
};

class course_fixture {
 public:
  course_fixture();
  ~course_fixture();
  course_fixture(const course_fixture&) = delete;
  course_fixture& operator=(const course_fixture&) = delete;

  std::string source_dir() const { return root_ + "/source"; }
  std::string output_dir() const { return root_ + "/out"; }
  std::string preview_dir() const { return root_ + "/preview"; }

  void write_bank(int bank, const bank_pattern& pattern = {});
  // Replaces line `line` (from 1) of a source with `text`, which may hold
  // several lines.
  void set_line(const std::string& relative, int line, const std::string& text);
  void append(const std::string& relative, const std::string& text);
  std::string read(const std::string& relative) const;
  void write(const std::string& relative, const std::string& text) const;

  problem_list compile() const;

 private:
  std::string root_;
};

// The source text of practice question q (1 to 60) as the fixture writes it.
std::string practice_question(int q, const bank_pattern& pattern);

// Every problem, one "file:line: message" a line, for a failure message.
std::string messages(const problem_list& problems);

// A test on the fixture course, compiled cleanly before the test begins.
class compiled_course_test : public ::testing::Test {
 protected:
  void SetUp() override {
    const problem_list problems = fixture.compile();
    ASSERT_TRUE(problems.empty()) << messages(problems);
  }
  std::string out(const std::string& name) const {
    return fixture.output_dir() + "/" + name;
  }
  course_fixture fixture;
};

std::string read_file_text(const std::string& path);
void write_file_text(const std::string& path, const std::string& text);
