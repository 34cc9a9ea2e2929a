// zel-math --report, --csv, --print and --html: the report of every student
// under the data folder, on standard output, on the default print queue or
// as a page for a browser.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

enum class report_form { table, csv, paper, question_csv, page };

struct report_request {
  std::filesystem::path data;  // the data folder
  // A built course named for the report: the questions' course, and the
  // answer key its id's answers are counted against.
  std::filesystem::path course;
  std::filesystem::path page;              // where the page goes
  std::optional<std::string> only_course;  // the one course to cover
  // The table in one wide line a student instead of two that fit 80
  // columns.
  bool wide = false;
  // The data folder is the user's own default one, which is made at the
  // first start: until then the class simply has no students yet.
  bool data_is_default = false;
  // The installed courses, one folder each: the answer key of every other
  // course.
  std::filesystem::path courses;
};

// Writes the report; problems go to standard error. The exit status: 0 once
// the report is out (an empty table, and a line saying so, for a class
// without students), 1 when the data folder or the course cannot be read,
// or the printer or the page's folder does not take the report.
int class_report(const report_request& request, report_form form);
