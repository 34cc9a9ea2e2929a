/*
 * Prints the kept attempts of the chosen students, one block for each course they have begun. The
 * student folders are found and narrowed first, then each course's history is read, laid out as
 * lines and printed before the next is read. Complaints go to standard error, so the table on
 * standard output stays free of them.
 */
#include "history_report.h"

#include <cstdio>

#include "attempt_rows.h"
#include "course_layout.h"
#include "course_texts.h"
#include "progress_table.h"
#include "students.h"

namespace {

// The returned 1 serves as exit status where the caller stops; a caller that goes on drops it.
int complain(const std::string& message) {
  std::fprintf(stderr, "zel-math: %s\n", message.c_str());
  return 1;
}

}  // namespace

std::vector<std::string> history_lines(const std::string& student,
                                       const attempt_history& history) {
  const size_t count = history.attempts.size();
  // Must come before the heading, which takes the name from the last attempt and so needs at least
  // one.
  if (count == 0) return {student + ": no attempts kept"};
  std::vector<std::string> lines = {
      student + ": " + std::to_string(count) +
          (count == 1 ? " attempt kept" : " attempts kept") + ", by " +
          name_in_utf8(history.attempts.back().name),
      attempt_heading()};
  for (size_t i = 0; i < count; ++i) {
    lines.push_back(attempt_row(static_cast<int>(i + 1), history.attempts[i]));
  }
  return lines;
}

int history_report(const std::filesystem::path& data,
                   const std::optional<std::string>& student,
                   const std::optional<std::string>& only_course) {
  std::vector<student_entry> students = find_students(data);
  if (student) {
    // The name must match exactly, case included.
    std::erase_if(students, [&](const student_entry& entry) {
      return entry.student != *student;
    });
    if (students.empty()) return complain("no student \"" + *student + "\"");
  } else if (students.empty()) {
    std::error_code error;
    // A data folder that exists but holds no students is no error: nothing is printed and the
    // status is 0.
    if (!std::filesystem::is_directory(data, error)) {
      return complain("no data folder " + data.string());
    }
  }
  bool first = true;
  for (const student_entry& entry : students) {
    // Each course a student has begun keeps a history of its own.
    for (const student_course& course :
         student_courses(entry.folder, bundled_course_id)) {
      if (only_course && course.id != *only_course) continue;
      attempt_history history;
      std::string problem;
      read_student_history(course.folder, history, problem);
      // The status is left alone here, so one damaged history does not stop the other blocks or
      // turn the exit status to 1.
      if (!problem.empty()) complain(course.folder.string() + ": " + problem);
      // The flag lives across students, so a blank line parts any two blocks and none comes before
      // the first.
      if (!first) std::printf("\n");
      first = false;
      for (const std::string& line :
           history_lines(entry.student + " (" + course.id + ")", history)) {
        std::printf("%s\n", line.c_str());
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
