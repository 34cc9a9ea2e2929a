// zel-math: the one command a student types. It gives each student a folder
// of their own, with their own score file and links to the installed
// course, and starts the main menu there, one session per student at a time.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "class_report.h"
#include "course_checker.h"
#include "install_layout.h"
#include "options.h"
#include "run_menu.h"
#include "student_folder.h"
#include "student_lock.h"
#include "students.h"
#include "terminal_check.h"
#include "zel_version.h"

namespace fs = std::filesystem;

namespace {

constexpr int failed = 1;     // something in the way of the run
constexpr int bad_input = 2;  // the command line, or a student already open

int complain(const std::string& message, int status) {
  std::fprintf(stderr, "zel-math: %s\n", message.c_str());
  return status;
}

int list_students(const fs::path& data) {
  for (const student_entry& entry : find_students(data)) {
    std::string problem;
    const auto record = read_score_record(entry.folder, problem);
    std::string line = entry.student + "\t" + entry.folder.string() + "\t";
    line += record ? shown_name(*record) + "\t" +
                         status_description(record->course_status)
                   : "(" + problem + ")\t-";
    if (const auto holder = session_holding(entry.folder)) {
      line += "\topen (" + describe_holder(*holder) + ")";
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int start_student(const launcher_options& options, const fs::path& data,
                  const install_layout& layout) {
  fs::path course = layout.course;
  if (options.course) {
    course = fs::absolute(*options.course);
    std::error_code error;
    if (!fs::is_directory(course, error)) {
      return complain("no course folder " + *options.course, bad_input);
    }
    const problem_list problems = check_course(course.string());
    if (!problems.empty()) {
      problems.print(stderr);
      return complain(*options.course + " is not a course the suite can run",
                      failed);
    }
  }
  // A session needs a terminal that can show it; without one nothing is
  // made, not even the data folder.
  if (const std::string problem = terminal_problem(); !problem.empty()) {
    std::fprintf(stderr, "zel-math needs a terminal; %s\n", problem.c_str());
    return bad_input;
  }
  const std::string student = options.student_or_default();
  student_folder folder;
  if (std::string problem = folder.open(data, student); !problem.empty()) {
    return complain(problem, failed);
  }
  student_lock lock;
  lock_holder holder;
  std::string error;
  switch (lock.take(folder, holder, error)) {
    case student_lock::outcome::taken:
      break;
    case student_lock::outcome::held:
      return complain("student \"" + student +
                          "\" is already open in another terminal (" +
                          describe_holder(holder) + ")",
                      bad_input);
    case student_lock::outcome::failed:
      return complain(error, failed);
  }
  clear_launcher_temporaries(folder);
  if (std::string problem = furnish_student_folder(folder, course);
      !problem.empty()) {
    return complain(problem, failed);
  }
  const int status = run_menu(layout.programs / "zel_menu", folder.fd(), error);
  if (status < 0) return complain(error, failed);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const parsed_options parsed =
      parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zel-math: %s (see zel-math --help)\n",
                 parsed.error.c_str());
    return bad_input;
  }
  const launcher_options& options = parsed.options;
  switch (options.action) {
    case launcher_action::help:
      std::fputs(launcher_usage, stdout);
      return 0;
    case launcher_action::version:
      std::printf("zel-math %s\n", ZEL_VERSION);
      return 0;
    default:
      break;
  }
  std::string error;
  const fs::path data = data_folder(options.home, error);
  if (data.empty()) return complain(error, bad_input);
  switch (options.action) {
    case launcher_action::list:
      return list_students(data);
    case launcher_action::report:
      return class_report(data, report_form::table);
    case launcher_action::csv:
      return class_report(data, report_form::csv);
    case launcher_action::print:
      return class_report(data, report_form::paper);
    default:
      break;
  }
  const auto layout = find_install_layout(error);
  if (!layout) return complain(error, failed);
  return start_student(options, data, *layout);
}
