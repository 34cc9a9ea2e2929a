// The report of every student, out through the chosen form.
#include "class_report.h"

#include <cstdio>
#include <string>
#include <vector>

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

}  // namespace

int class_report(const std::filesystem::path& data, report_form form) {
  std::vector<student_progress> students;
  std::string problem;
  if (!read_class_progress(data, students, problem)) {
    return complain("cannot read the data folder " + problem);
  }
  switch (form) {
    case report_form::csv:
      std::fputs(progress_csv(students).c_str(), stdout);
      break;
    case report_form::table:
      for (const std::string& line : progress_table(data.string(), students)) {
        std::printf("%s\n", line.c_str());
      }
      break;
    case report_form::paper:
      return print_table(progress_table(data.string(), students));
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout)
             ? 0
             : complain("the report could not be written out");
}
