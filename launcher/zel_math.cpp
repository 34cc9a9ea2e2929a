// zel-math: the one command a student types. It gives each student a folder
// of their own, with their own score file and links to the installed
// course, and starts the main menu there, one session per student at a time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <cstdio>
#include <string>
#include <vector>

#include "class_report.h"
#include "class_setup.h"
#include "course_checker.h"
#include "dos_text.h"
#include "install_layout.h"
#include "options.h"
#include "plain_file.h"
#include "replace_file.h"
#include "run_menu.h"
#include "score_text.h"
#include "student_folder.h"
#include "student_lock.h"
#include "student_settings.h"
#include "students.h"
#include "terminal_check.h"
#include "test_allowance.h"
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

// A score file in which no test has begun (status 0, no answer code) is given
// the student's time allowed, so that the clock starts from it.
std::string give_time_allowed(const student_folder& folder, int minutes) {
  std::string bytes, problem;
  score_fields fields;
  std::optional<score_fields> record;
  if (read_plain_file_at(folder.fd(), score_file_name, plain_file_links::refuse,
                         "score file", bytes, problem) &&
      take_scores(dos_text(bytes), fields).codes == question_count) {
    record = fields;
  }
  if (!record || record->course_status != 0 ||
      record->time_left == minutes * 60 ||
      std::any_of(record->answers.begin(), record->answers.end(),
                  [](int code) { return code != 0; })) {
    return {};
  }
  record->time_left = minutes * 60;
  int error = 0;
  const fs::path path = folder.path() / score_file_name;
  if (replace_file_at(folder.fd(), score_file_name, score_file_text(*record),
                      error) != replace_outcome::done) {
    return "cannot write " + path.string() + ": " + std::strerror(error);
  }
  return {};
}

// The student's settings, with a damaged settings file told in one line.
student_settings settings_of(const student_folder& folder) {
  std::string problem;
  student_settings settings = read_student_settings(folder.fd(), problem);
  if (!problem.empty()) complain(folder.path().string() + ": " + problem, 0);
  return settings;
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
  // made, not even the data folder. Setting the time allowed starts none.
  if (const std::string problem = options.minutes ? "" : terminal_problem();
      !problem.empty()) {
    std::fprintf(stderr, "zel-math needs a terminal; %s\n", problem.c_str());
    return bad_input;
  }
  const student_folder_choice choice =
      choose_student_folder(data, options.student);
  if (!choice.problem.empty()) return complain(choice.problem, bad_input);
  const std::string& student = choice.student;
  student_folder folder;
  if (std::string problem = folder.open(data, student, choice.mode);
      !problem.empty()) {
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
  struct stat score_info {};
  const bool had_score_file =
      ::fstatat(folder.fd(), score_file_name, &score_info,
                AT_SYMLINK_NOFOLLOW) == 0;
  if (std::string problem = furnish_student_folder(folder, course);
      !problem.empty()) {
    return complain(problem, failed);
  }
  student_settings settings = settings_of(folder);
  if (options.screen_reader) {
    settings.set(screen_reader_key, *options.screen_reader ? "1" : "0");
    if (std::string problem = write_student_settings(folder.fd(), settings);
        !problem.empty()) {
      return complain(folder.path().string() + ": " + problem, failed);
    }
  }
  if (options.minutes) {
    student_settings changed = settings;
    changed.set(minutes_key, *options.minutes);
    if (std::string problem = write_student_settings(folder.fd(), changed);
        !problem.empty()) {
      return complain(folder.path().string() + ": " + problem, failed);
    }
    if (std::string problem =
            give_time_allowed(folder, *minutes_value(*options.minutes));
        !problem.empty()) {
      return complain(problem, failed);
    }
    std::printf("%s: %s minutes for the test\n", student.c_str(),
                options.minutes->c_str());
    return 0;
  }
  if (const auto minutes = settings_minutes(settings);
      minutes && !had_score_file) {
    if (std::string problem = give_time_allowed(folder, *minutes);
        !problem.empty()) {
      return complain(problem, failed);
    }
  }
  const int status = run_menu(layout.programs / "zel_menu", folder.fd(),
                              program_environment(settings), error);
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
  if (options.action == launcher_action::init_class) {
    std::string done;
    if (std::string problem = init_class(*options.class_folder,
                                         *options.teachers, done);
        !problem.empty()) {
      return complain(problem, failed);
    }
    std::printf("%s\n", done.c_str());
    return 0;
  }
  const fs::path data = data_folder(options.home, error);
  if (data.empty()) return complain(error, bad_input);
  report_request report{data, {}, {}};
  switch (options.action) {
    case launcher_action::list:
      return list_students(data);
    case launcher_action::report:
      return class_report(report, report_form::table);
    case launcher_action::csv:
      if (!options.questions) return class_report(report, report_form::csv);
      break;
    case launcher_action::print:
      return class_report(report, report_form::paper);
    default:
      break;
  }
  std::optional<install_layout> layout;
  if (!options.course || options.action == launcher_action::start) {
    layout = find_install_layout(error);
    if (!layout) return complain(error, failed);
  }
  if (options.action == launcher_action::start) {
    return start_student(options, data, *layout);
  }
  // The page and the questions are counted against the course itself.
  report.course = options.course ? fs::absolute(*options.course) : layout->course;
  if (options.action == launcher_action::html) {
    report.page = *options.page;
    return class_report(report, report_form::page);
  }
  return class_report(report, report_form::question_csv);
}
