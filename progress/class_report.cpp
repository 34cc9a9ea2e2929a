// The report of every student, out through the chosen form.
#include "class_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "class_page.h"
#include "course_layout.h"
#include "course_questions.h"
#include "pc.h"
#include "progress_table.h"
#include "student_progress.h"

namespace {

constexpr int failed = 1;

// Printer 0's status bits, as the score report reads them.
constexpr uint8_t printer_not_busy = 0x80;
constexpr uint8_t printer_selected = 0x10;

int complain(const std::string& message) {
  std::fprintf(stderr, "zel-math: %s\n", message.c_str());
  return failed;
}

// The table on paper, as the score report prints: one line feed after each
// line, no other control code.
int print_table(const std::vector<std::string>& table) {
  const uint8_t status = bios_printer_status();
  if ((status & printer_not_busy) == 0) {
    return complain(
        "printer busy: the default print queue is printing; "
        "try again when it is done");
  }
  if ((status & printer_selected) == 0) {
    return complain(
        "printer not selected: there is no default print queue, "
        "or it takes no jobs");
  }
  std::vector<std::string> lines;
  for (const std::string& line : table) lines.push_back(line + "\n");
  if (!printer_print(lines)) {
    return complain("the default print queue refused the report");
  }
  return 0;
}

// The page is written beside its place and put there whole, so that a
// browser or a copy never meets half a page.
int write_page(const std::filesystem::path& page, const std::string& text) {
  const std::filesystem::path folder =
      page.has_parent_path() ? page.parent_path() : ".";
  std::string temporary =
      (folder / ("." + page.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    return complain("cannot write in " + folder.string() + ": " +
                    std::strerror(errno));
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(fd, 0666 & ~mask) == 0;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), page.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return complain("cannot write the page " + page.string() + ": " +
                    std::strerror(error));
  }
  return 0;
}

// The answer key of each course the report meets, read once from the
// course's own folder: the built course the report was given where its id
// is that course's (or it names none), else the installed course of that
// id.
class course_keys {
 public:
  explicit course_keys(const report_request& request) : request_(request) {}

  course_key_lookup lookup() const {
    return [this](const std::string& id, answer_key_table& key,
                  std::string& problem) {
      auto found = read_.find(id);
      if (found == read_.end()) found = read_.emplace(id, read(id)).first;
      key = found->second.key;
      problem = found->second.problem;
      return problem.empty();
    };
  }

 private:
  struct entry {
    answer_key_table key{};
    std::string problem;
  };

  entry read(const std::string& id) const {
    entry e;
    std::optional<std::filesystem::path> folder;
    std::string ignored;
    if (!request_.course.empty()) {
      const auto given = course_in_folder(request_.course, ignored);
      // A built course that does not name itself counts for every course.
      if (!given || given->id == id) folder = request_.course;
    }
    if (!folder) {
      for (const course_entry& course : installed_courses(request_.courses)) {
        if (course.id == id) folder = course.folder;
      }
    }
    if (!folder) {
      e.problem = "the course " + id + " is not installed";
    } else if (!read_course_key(*folder, e.key, e.problem)) {
      e.problem = "the course " + id + ": " + e.problem;
    }
    return e;
  }

  const report_request& request_;
  mutable std::map<std::string, entry> read_;
};

}  // namespace

int class_report(const report_request& request, report_form form) {
  const std::filesystem::path& data = request.data;
  std::vector<student_progress> students;
  std::string problem;
  std::error_code missing;
  const bool not_made_yet = request.data_is_default &&
                            !std::filesystem::exists(data, missing) && !missing;
  const course_keys keys(request);
  if (!not_made_yet && !read_class_progress(data, keys.lookup(), students,
                                            problem, request.only_course)) {
    return complain("cannot read the data folder " + problem);
  }
  const table_layout layout =
      request.wide ? table_layout::wide : table_layout::fitted;
  course_questions course;
  if ((form == report_form::question_csv || form == report_form::page) &&
      !read_course_questions(request.course, course, problem)) {
    return complain("cannot use the course " + request.course.string() + ": " +
                    problem);
  }
  switch (form) {
    case report_form::page:
      return write_page(request.page, class_page(data.string(), students,
                                                 course, std::time(nullptr)));
    case report_form::question_csv:
      std::fputs(question_csv(count_questions(students, course)).c_str(),
                 stdout);
      break;
    case report_form::csv:
      std::fputs(progress_csv(students).c_str(), stdout);
      // The table says so in a line of its own; the spreadsheet's file
      // holds records alone.
      if (students.empty()) {
        std::fprintf(stderr, "zel-math: no student folders in %s yet\n",
                     data.c_str());
      }
      break;
    case report_form::table:
      for (const std::string& line :
           progress_table(data.string(), students, layout)) {
        std::printf("%s\n", line.c_str());
      }
      break;
    case report_form::paper:
      return print_table(progress_table(data.string(), students, layout));
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout)
             ? 0
             : complain("the report could not be written out");
}
