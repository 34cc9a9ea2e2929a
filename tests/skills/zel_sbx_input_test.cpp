// What zel_sbx reads before a drill starts: its topic argument and the
// bundled course as installed; a missing or damaged bank is a row of the
// damaged-course table that every program shares.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drill.h"

namespace {

using namespace drill_tests;

struct argument_case {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

void PrintTo(const argument_case& c, std::ostream* out) {
  *out << c.name;
}

class bad_argument : public drill,
                     public ::testing::WithParamInterface<argument_case> {};

// Every bank is there: only the argument can be at fault, and the fatal
// exit's lines say so in words.
TEST_P(bad_argument, says_what_the_topic_must_be) {
  zel_fixtures::write_help(folder.path(), "zel_mts.hlp");
  for (int topic = 1; topic <= 6; ++topic) {
    folder.write_file(bank_file(topic), drill_bank_text(topic));
  }
  start_program(GetParam().arguments);
  const std::string message = GetParam().message;
  expect_text(message);
  expect_end(fatal_end);
  // The designed 23 lines, each one whole line.
  int lines = 0;
  for (int row = 0; row < run->rows(); ++row) {
    if (run->row_text(row).starts_with(message + " ")) ++lines;
  }
  EXPECT_GE(lines, 21) << run->dump();
  EXPECT_FALSE(run->find("READ_FILE"));
  EXPECT_FALSE(run->find("help page 0"));
}

INSTANTIATE_TEST_SUITE_P(
    arguments, bad_argument,
    ::testing::Values(
        argument_case{"none",
                      {"zel_sbx.exe"},
                      "ERROR : no topic given: it must be one digit from 0 to "
                      "5"},
        argument_case{"first_only",
                      {"zel_sbx.exe", "x"},
                      "ERROR : no topic given: it must be one digit from 0 to "
                      "5"},
        argument_case{"empty",
                      {"zel_sbx.exe", "x", ""},
                      "ERROR : topic \"\": it must be one digit from 0 to 5"},
        argument_case{"minus_one",
                      {"zel_sbx.exe", "x", "-1"},
                      "ERROR : topic \"-1\": it must be one digit from 0 to 5"},
        argument_case{"six",
                      {"zel_sbx.exe", "x", "6"},
                      "ERROR : topic \"6\": it must be one digit from 0 to 5"},
        argument_case{"two_digits",
                      {"zel_sbx.exe", "x", "12"},
                      "ERROR : topic \"12\": it must be one digit from 0 to 5"},
        argument_case{"letter",
                      {"zel_sbx.exe", "x", "a"},
                      "ERROR : topic \"a\": it must be one digit from 0 to 5"},
        // Control characters are shown, never sent to the terminal.
        argument_case{"escape_sequence",
                      {"zel_sbx.exe", "x", "\x1b[2J\a"},
                      "ERROR : topic \"\\x1B[2J\\x07\": it must be one "
                      "digit from 0 to 5"},
        // A long one keeps to one line.
        argument_case{"long",
                      {"zel_sbx.exe", "x", std::string(50, '7')},
                      "ERROR : topic \"777777777777777777777777...\": it "
                      "must be one digit from 0 to 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bundled course, as installed, without a score file.
TEST_F(drill, bundled_course_shows_its_first_question) {
  const std::filesystem::path course = ZEL_COURSE_DIR;
  for (const auto& entry : std::filesystem::directory_iterator(course)) {
    if (entry.path().filename() != "sm_zel.dat") folder.copy_in(entry.path());
  }
  const std::string bank = folder.read_file("zelms04.dat").value_or("");
  std::vector<std::string> lines;
  for (size_t at = 0; at < bank.size() && lines.size() < 4;) {
    const size_t end = bank.find('\n', at);
    std::string line = bank.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end == std::string::npos ? bank.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 4u);
  const int number = std::stoi(lines[2].substr(12, 3));
  // The question's opening words, up to any markup.
  std::string opening = lines[3].substr(0, lines[3].find_first_of("{}@~"));
  opening = opening.substr(0, 40);
  ASSERT_GE(opening.size(), 10u) << lines[3];

  start_program({"zel_sbx.exe", "x", "3"});
  expect_text(" ZEL MATH SKILL BUILDERS ");
  run->send_key(key::space);
  expect_text(opening);
  expect_text("QUESTION:  " + two_digits(number) + " ");
  expect_text("TOPIC: Coordinate Geometry");
  run->send_key(key::escape);
  expect_end(orderly_end);
  EXPECT_FALSE(folder.exists("sm_zel.dat"));
}

}  // namespace
