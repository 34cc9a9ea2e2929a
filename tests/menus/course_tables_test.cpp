// Every program that shows a course's texts or figures reads them from the
// course folder at start: a folder without them, or with a damaged one, ends
// the program with the error lines naming the file, before any screen of
// its own is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_test.h"

namespace {

struct table_case {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  const char* file;
  const char* replacement;  // nullptr: the file is removed
  const char* message;
};

// The case's program in the whole bundled course, less the table the case
// removes or damages.
class course_table : public program_test,
                     public ::testing::WithParamInterface<table_case> {
 protected:
  course_table() : program_test(GetParam().program, "", GetParam().arguments) {
    course_tables = false;
    wait_limit = milliseconds(4000);
  }
};

TEST_P(course_table, ends_with_the_error_lines_naming_the_file) {
  const table_case& c = GetParam();
  zel_fixtures::copy_course(folder.path());
  if (c.replacement == nullptr) {
    std::filesystem::remove(folder / c.file);
  } else {
    folder.write_file(c.file, c.replacement);
  }
  start_program();
  ASSERT_NO_FATAL_FAILURE(expect_text(c.message));
  expect_end(fatal_end);
  // The whole screen is the error: nothing of the program's own frame.
  EXPECT_FALSE(run->find("ZEL MATH").has_value()) << run->dump();
}

const char* const damaged_texts =
    "ZEL MATH COURSE\r\ntest2\r\nTEST {2\r\n";
const char* const damaged_figures = "ZEL MATH FIGURES\r\n  1\r\n  2  1  0x\r\n";

INSTANTIATE_TEST_SUITE_P(
    files, course_table,
    testing::Values(
        table_case{"menu_without_texts", "zel_ret", {}, "zel_crs.dat", nullptr,
                   "ERROR : can't open file READ_FILE zel_crs.dat"},
        table_case{"skill_menu_with_damaged_texts", "zel_sbm", {},
                   "zel_crs.dat", damaged_texts,
                   "ERROR : I/O error READ_FILE zel_crs.dat"},
        table_case{"report_without_texts", "zel_scr", {}, "zel_crs.dat",
                   nullptr, "ERROR : can't open file READ_FILE zel_crs.dat"},
        table_case{"test_without_figures", "zel_tst", {}, "zel_fg1.dat",
                   nullptr, "ERROR : can't open file READ_FILE zel_fg1.dat"},
        table_case{"review_with_damaged_figures", "zel_exp", {}, "zel_fg1.dat",
                   damaged_figures, "ERROR : I/O error READ_FILE zel_fg1.dat"},
        table_case{"tutorial_with_damaged_texts", "zel_tut", {}, "zel_crs.dat",
                   damaged_texts, "ERROR : I/O error READ_FILE zel_crs.dat"},
        table_case{"drill_without_figures", "zel_sbx", {"exec", "x", "0"},
                   "zel_fgs.dat", nullptr,
                   "ERROR : can't open file READ_FILE zel_fgs.dat"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
