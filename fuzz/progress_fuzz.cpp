// The report of every student over one student's folder: whatever the score
// file and the answer key hold, the row either says what is wrong or holds
// figures a test could give, and the table, the CSV and the teacher's page
// are made whole, the page with no markup from the files.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "class_page.h"
#include "utf8_text.h"
#include "course_questions.h"
#include "fuzz_support.h"
#include "progress_table.h"
#include "student_progress.h"

namespace {

// The CSV's fields, as a spreadsheet reads them; a record that is not
// every field in quotes is a finding.
std::vector<std::vector<std::string>> csv_records(const std::string& csv) {
  std::vector<std::vector<std::string>> records;
  size_t at = 0;
  while (at < csv.size()) {
    std::vector<std::string> fields;
    for (;;) {
      if (csv[at] != '"') finding("a field without its quotes");
      std::string field;
      for (++at;; ++at) {
        if (at >= csv.size()) finding("a field without its closing quote");
        if (csv[at] != '"') {
          field += csv[at];
        } else if (at + 1 < csv.size() && csv[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          break;
        }
      }
      fields.push_back(field);
      ++at;
      if (csv.compare(at, 2, "\r\n") == 0) break;
      if (at >= csv.size() || csv[at] != ',') finding("a field ends badly");
      ++at;
    }
    at += 2;
    records.push_back(fields);
  }
  return records;
}

void check_figures(const student_progress& row) {
  const score_tallies& t = row.tallies;
  constexpr int written[] = {0, 1, 4, 5, 8};
  if (std::find(std::begin(written), std::end(written), row.course_status) ==
      std::end(written)) {
    finding("figures for a status no program writes");
  }
  if (row.time_used < 0 || row.time_used > 3600) finding("time beyond 60:00");
  if (row.answered < 0 || row.answered > 60) finding("more than 60 answered");
  if (t.correct < 0 || t.correct > row.answered) {
    finding("more correct than answered");
  }
  int questions = 0;
  for (int k = 1; k <= topic_count; ++k) {
    if (t.topic_correct[k] < 0 || t.topic_correct[k] > t.topic_questions[k]) {
      finding("a topic with more correct than questions");
    }
    questions += t.topic_questions[k];
  }
  if (questions > 60) finding("more than 60 questions in the topics");
}

}  // namespace

// The first two bytes are the length of the score file; then its bytes,
// then the answer key's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  enter_scratch_folder();
  const std::string_view rest = bytes_of(data + 2, size - 2);
  const size_t score_size =
      std::min<size_t>(data[0] | data[1] << 8, rest.size());
  namespace fs = std::filesystem;
  fs::create_directory("s");
  write_bytes("s/sm_zel.dat", rest.substr(0, score_size));
  write_bytes("s/am_zel.dat", rest.substr(score_size));

  // The same bytes as the course's answer key: a key that cannot be taken
  // counts nothing correct.
  answer_key_table key{};
  std::string key_problem;
  read_course_key("s", key, key_problem);
  const student_progress row =
      read_student_progress(fs::current_path(), "s",
                            [&](const std::string&, answer_key_table& k,
                                std::string&) {
                              k = key;
                              return true;
                            });
  if (row.problem.empty()) check_figures(row);
  const std::vector<student_progress> students = {row};
  // In either layout, a line of the table begins with the student's folder.
  for (const table_layout layout : {table_layout::fitted, table_layout::wide}) {
    const std::vector<std::string> table =
        progress_table("class", students, layout);
    if (std::none_of(table.begin(), table.end(), [](const std::string& line) {
          return line.starts_with("s ");
        })) {
      finding("the student's row is missing");
    }
  }
  const auto records = csv_records(progress_csv(students));
  if (records.size() != 2) finding("not one record after the header");
  if (records[1].size() != records[0].size()) finding("fields missing");
  if (records[1][0] != "s") finding("the folder changed");
  if (records[1].back() != row.problem) finding("the problem changed");

  // The same bytes as the course's answer key and as a bank.
  course_questions course;
  std::string problem;
  if (read_course_questions("s", course, problem)) {
    const std::string page = class_page("class", students, course, 0);
    if (!page.ends_with("</html>\n")) finding("the page is not whole");
  }
  bank_letter_sets(std::string(rest));
  for (const std::string& text : {row.name, row.problem, std::string(rest)}) {
    const std::string html = html_text(text);
    if (html.find_first_of("<>\"'") != std::string::npos) {
      finding("markup left in a text of the page");
    }
  }
  return 0;
}
