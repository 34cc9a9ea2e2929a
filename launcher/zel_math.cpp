// zel-math: the one command a student types. It gives each student a folder
// of their own, with their own score file and links to the installed
// course, and starts the main menu there, one session per student at a time.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "class_report.h"
#include "class_setup.h"
#include "course_checker.h"
#include "course_layout.h"
#include "course_texts.h"
#include "dos_text.h"
#include "history_report.h"
#include "install_layout.h"
#include "options.h"
#include "plain_file.h"
#include "progress_table.h"
#include "replace_file.h"
#include "run_menu.h"
#include "score_text.h"
#include "student_folder.h"
#include "student_lock.h"
#include "student_settings.h"
#include "students.h"
#include "term_caps.h"
#include "terminal.h"
#include "terminal_check.h"
#include "terminal_text.h"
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

// One line per student and course: the student, the course, the folder of
// the progress, the name and the status the score file holds.
int list_students(const fs::path& data,
                  const std::optional<std::string>& only) {
  for (const student_entry& entry : find_students(data)) {
    const auto holder = session_holding(entry.folder);
    auto courses = student_courses(entry.folder, bundled_course_id);
    // A student with no course begun is listed once, with the reason.
    if (courses.empty() && !only) courses.push_back({"-", entry.folder});
    for (const student_course& course : courses) {
      if (only && course.id != *only) continue;
      std::string problem;
      const auto record = read_score_record(course.folder, problem);
      // The name as the menu shows it, every byte a character of the PC's
      // set: whatever the score file holds, no byte steers the terminal.
      std::string line = entry.student + "\t" + course.id + "\t" +
                         terminal_text(course.folder.string()) + "\t";
      line += record ? name_in_utf8(shown_name(*record)) + "\t" +
                           status_description(record->course_status)
                     : "(" + problem + ")\t-";
      if (holder) line += "\topen (" + describe_holder(*holder) + ")";
      attempt_history history;
      if (std::string history_problem;
          !read_student_history(course.folder, history, history_problem) ||
          !history_problem.empty()) {
        line += "\t(" + history_problem + ")";
      }
      std::printf("%s\n", line.c_str());
    }
  }
  return 0;
}

int list_courses(const install_layout& layout) {
  for (const course_entry& course : installed_courses(layout.courses)) {
    std::printf("%s\t%s\t%s\n", course.id.c_str(), course.title.c_str(),
                course.folder.string().c_str());
  }
  return 0;
}

// The student's status in a course, for the chooser.
std::string status_in(const student_folder& student, const std::string& id) {
  const fs::path folder = student.path() / student_courses_folder / id;
  std::error_code error;
  if (!fs::exists(folder / score_file_name, error)) return "Not started";
  std::string problem;
  const auto record = read_score_record(folder, problem);
  return record ? status_description(record->course_status) : problem;
}

// The course chooser in the student's folder: the installed course the
// student picks, or nothing when the student leaves it.
std::optional<course_entry> choose_course(
    const install_layout& layout, const std::vector<course_entry>& courses,
    const student_folder& student, const std::string& name,
    const std::vector<program_variable>& environment, std::string& error) {
  std::vector<std::string> arguments = {"zel_chs", name};
  for (const course_entry& course : courses) {
    arguments.push_back(course.title);
    arguments.push_back(status_in(student, course.id));
  }
  // A course chosen, the chooser leaves its screen on for the menu.
  std::vector<program_variable> chooser_environment = environment;
  chooser_environment.push_back({screen_keep_variable, "1"});
  const int chosen = run_program(layout.programs / "zel_chs", arguments,
                                 student.fd(), chooser_environment, error);
  if (chosen >= 1 && chosen <= static_cast<int>(courses.size())) {
    return courses[chosen - 1];
  }
  if (chosen >= 0 && error.empty() && chosen != 157) {
    error = "the course chooser ended with status " + std::to_string(chosen);
  }
  return std::nullopt;
}

// The menu after the chooser holds the screen the chooser left on, and
// gives back at its end the window's rows as the launcher found them.
std::vector<program_variable> passed_on_screen(
    std::vector<program_variable> environment, int rows_found) {
  environment.push_back({screen_holder_variable, screen_passed_on});
  if (rows_found == text_rows - 1) {
    environment.push_back({rows_found_variable, std::to_string(rows_found)});
  }
  return environment;
}

// The shell's screen back, where the chooser left the alternate screen on
// and no menu follows to give it back.
int give_back_screen(int status) {
  if (const auto caps = load_term_caps(nullptr, STDOUT_FILENO)) {
    const std::string out = caps->title_pop + caps->alternate_off;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  return status;
}

// The course --course names: an installed course's id, else a built course
// folder, checked first (its problems printed). Nothing, with the reason in
// `error` and the exit status in `status`, when it cannot be used.
std::optional<course_entry> named_course(const std::string& given,
                                         const install_layout& layout,
                                         std::string& error, int& status) {
  if (course_id_problem(given).empty()) {
    for (course_entry& course : installed_courses(layout.courses)) {
      if (course.id == given) return course;
    }
  }
  const fs::path folder = fs::absolute(given);
  std::error_code failure;
  const fs::file_status type = fs::status(folder, failure);
  if (!fs::exists(type) &&
      (!failure || failure == std::errc::no_such_file_or_directory)) {
    // A name that is neither: a mistake on the command line.
    error = "no installed course and no course folder " + given +
            " (see zel-math --list-courses)";
    status = 2;
    return std::nullopt;
  }
  if (failure || !fs::is_directory(type)) {
    // A link loop, a file, a folder that cannot be looked into.
    error = "cannot use the course folder " + given + ": " +
            (failure ? failure.message() : "not a folder");
    status = 1;
    return std::nullopt;
  }
  const problem_list problems = check_course(folder.string());
  if (!problems.empty()) {
    problems.print(stderr);
    error = given + " is not a course the suite can run";
    status = 1;
    return std::nullopt;
  }
  std::string problem;
  auto course = course_in_folder(folder, problem);
  if (!course) {
    error = problem;
    status = 1;
  }
  return course;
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
  std::optional<course_entry> course;
  std::vector<course_entry> courses;
  if (options.course) {
    std::string problem;
    int status = failed;
    course = named_course(*options.course, layout, problem, status);
    if (!course) return complain(problem, status);
  } else if (!options.minutes) {
    courses = installed_courses(layout.courses);
    if (courses.empty()) {
      return complain("no course is installed in " + layout.courses.string(),
                      failed);
    }
    if (courses.size() == 1) course = courses.front();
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
  const std::string& student_name = choice.student;
  student_folder student;
  if (std::string problem = student.open(data, student_name, choice.mode);
      !problem.empty()) {
    return complain(problem, failed);
  }
  student_lock lock;
  lock_holder holder;
  std::string error;
  switch (lock.take(student, holder, error)) {
    case student_lock::outcome::taken:
      break;
    case student_lock::outcome::held:
      return complain("student \"" + student_name +
                          "\" is already open in another terminal (" +
                          describe_holder(holder) + ")",
                      bad_input);
    case student_lock::outcome::failed:
      return complain(error, failed);
  }
  clear_launcher_temporaries(student);
  if (std::string problem = move_to_course_layout(student, bundled_course_id);
      !problem.empty()) {
    return complain(problem, failed);
  }
  student_settings settings = settings_of(student);
  if (options.screen_reader) {
    settings.set(screen_reader_key, *options.screen_reader ? "1" : "0");
    if (std::string problem = write_student_settings(student.fd(), settings);
        !problem.empty()) {
      return complain(student.path().string() + ": " + problem, failed);
    }
  }
  if (options.minutes) {
    student_settings changed = settings;
    changed.set(minutes_key, *options.minutes);
    if (std::string problem = write_student_settings(student.fd(), changed);
        !problem.empty()) {
      return complain(student.path().string() + ": " + problem, failed);
    }
    // The bundled course is made ready as a first start makes it; it and
    // every other course not yet begun are given the time at once.
    {
      student_folder bundled;
      if (std::string problem =
              open_course_folder(student, bundled_course_id, bundled);
          !problem.empty()) {
        return complain(problem, failed);
      }
      clear_launcher_temporaries(bundled);
      if (std::string problem = furnish_student_folder(bundled, layout.course);
          !problem.empty()) {
        return complain(problem, failed);
      }
    }
    for (const student_course& begun :
         student_courses(student.path(), bundled_course_id)) {
      student_folder folder;
      if (std::string problem = open_course_folder(student, begun.id, folder);
          !problem.empty()) {
        return complain(problem, failed);
      }
      if (std::string problem =
              give_time_allowed(folder, *minutes_value(*options.minutes));
          !problem.empty()) {
        return complain(problem, failed);
      }
    }
    std::printf("%s: %s minutes for the test\n", student_name.c_str(),
                options.minutes->c_str());
    return 0;
  }
  std::vector<program_variable> menu_environment =
      program_environment(settings);
  bool screen_left_on = false;
  if (!course) {
    winsize size{};
    const int rows_found =
        ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
    course = choose_course(layout, courses, student, student_name,
                           menu_environment, error);
    if (!course) return error.empty() ? 0 : complain(error, failed);
    menu_environment = passed_on_screen(menu_environment, rows_found);
    screen_left_on = true;
  }
  // A failure before the menu starts is told on the shell's screen.
  const auto fail = [&](const std::string& problem) {
    const int status = complain(problem, failed);
    return screen_left_on ? give_back_screen(status) : status;
  };
  student_folder folder;
  if (std::string problem = open_course_folder(student, course->id, folder);
      !problem.empty()) {
    return fail(problem);
  }
  clear_launcher_temporaries(folder);
  struct stat score_info {};
  const bool had_score_file = ::fstatat(folder.fd(), score_file_name,
                                        &score_info, AT_SYMLINK_NOFOLLOW) == 0;
  if (std::string problem = furnish_student_folder(folder, course->folder);
      !problem.empty()) {
    return fail(problem);
  }
  if (const auto minutes = settings_minutes(settings);
      minutes && !had_score_file) {
    if (std::string problem = give_time_allowed(folder, *minutes);
        !problem.empty()) {
      return fail(problem);
    }
  }
  const int status =
      run_menu(layout.programs / (options.quick ? "zel_ret" : "zel_menu"),
               folder.fd(), menu_environment, error);
  if (status < 0) return fail(error);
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
    if (std::string problem =
            init_class(*options.class_folder, *options.teachers, done);
        !problem.empty()) {
      return complain(problem, failed);
    }
    std::printf("%s\n", done.c_str());
    return 0;
  }
  if (options.action == launcher_action::list_courses) {
    const auto layout = find_install_layout(error);
    if (!layout) return complain(error, failed);
    return list_courses(*layout);
  }
  const fs::path data = data_folder(options.home, error);
  if (data.empty()) return complain(error, bad_input);
  if (options.action == launcher_action::list) {
    return list_students(data, options.course);
  }
  if (options.action == launcher_action::history) {
    return history_report(data, options.student, options.course);
  }
  std::optional<install_layout> layout;
  if (!options.course || options.action == launcher_action::start) {
    layout = find_install_layout(error);
    if (!layout) return complain(error, failed);
  }
  if (options.action == launcher_action::start) {
    return start_student(options, data, *layout);
  }
  if (!layout) layout = find_install_layout(error);
  // Every report counts each course's answers against that course's own
  // answer key, never against what a student's folder holds.
  report_request report;
  report.data = data;
  report.wide = options.wide;
  report.data_is_default = !options.home;
  if (layout) report.courses = layout->courses;
  const bool of_one_course =
      options.action == launcher_action::html || options.questions;
  if (options.course && !of_one_course &&
      course_id_problem(*options.course).empty()) {
    // The tables name an installed course by its id.
    report.only_course = *options.course;
  } else if (options.course || of_one_course) {
    // A built course: the tables count its id's answers against its key,
    // and the page and the questions are of it alone.
    report.course =
        options.course ? fs::absolute(*options.course) : layout->course;
    std::string problem;
    const auto course = course_in_folder(report.course, problem);
    if (course && of_one_course) report.only_course = course->id;
  }
  switch (options.action) {
    case launcher_action::report:
      return class_report(report, report_form::table);
    case launcher_action::csv:
      return class_report(report, options.questions ? report_form::question_csv
                                                    : report_form::csv);
    case launcher_action::print:
      return class_report(report, report_form::paper);
    default:
      break;
  }
  report.page = *options.page;
  return class_report(report, report_form::page);
}
