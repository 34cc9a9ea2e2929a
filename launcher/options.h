// The launcher's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class launcher_action {
  start,
  list,
  list_courses,
  report,
  csv,
  print,
  html,
  init_class,
  help,
  history,
  version
};

struct launcher_options {
  launcher_action action = launcher_action::start;
  std::optional<std::string> student;  // --student
  std::optional<std::string> home;     // --home: the data folder itself
  std::optional<std::string> course;   // --course: an installed course's id
                                       // or a built course folder
  std::optional<std::string> minutes;  // --minutes: the student's test length
  std::optional<std::string> page;     // --html: the page to write
  bool questions = false;              // --questions: --csv by question
  // --screen-reader (true) or --no-screen-reader (false): kept for the
  // student from then on.
  std::optional<bool> screen_reader;
  std::optional<std::string> class_folder;  // --init-class: the folder
  std::optional<std::string> teachers;      // --teachers: their group
  bool quick = false;  // --quick: straight to the menu, no logo or title
  bool wide = false;   // --wide: the report's table of one line a student

  std::string student_or_default() const { return student.value_or("default"); }
};

struct parsed_options {
  launcher_options options;
  std::string error;  // empty when the command line is good
};

// The arguments after the program's name.
parsed_options parse_options(const std::vector<std::string>& arguments);

extern const char* const launcher_usage;
