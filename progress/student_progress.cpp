// Reading each student's folder for the report of every student.
#include "student_progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "answer_key.h"
#include "dos_text.h"
#include "plain_file.h"
#include "score_text.h"
#include "scores.h"
#include "student_settings.h"
#include "students.h"
#include "test_allowance.h"

namespace {

bool status_written_by_a_program(int status) {
  return status >= 0 && status < static_cast<int>(course_status_texts.size()) &&
         course_status_texts[status] != " ";
}

// The score file's fields, or the reason they cannot be shown: a file the
// programs would read with gaps is reported rather than shown as figures.
bool take_score_file(const std::string& bytes, int allowed,
                     score_fields& fields, std::string& problem) {
  const score_reach reach = take_scores(dos_text(bytes), fields);
  if (!reach.name_line) {
    problem = "the score file is empty";
  } else if (reach.numbers < 4) {
    problem = "the score file is damaged: it ends before the answer codes";
  } else if (reach.codes < question_count) {
    problem = "the score file is damaged: it holds " +
              std::to_string(reach.codes) + " of the 60 answer codes";
  } else if (!status_written_by_a_program(fields.course_status)) {
    problem = "the score file is damaged: its course status " +
              std::to_string(fields.course_status) + " is unknown";
  } else if (fields.time_left < 0 || fields.time_left > allowed) {
    problem = "the score file is damaged: its time left of " +
              std::to_string(fields.time_left) + " seconds is impossible";
  } else {
    return true;
  }
  return false;
}

}  // namespace

student_progress read_student_progress(const std::filesystem::path& data_folder,
                                       const std::string& folder) {
  student_progress row;
  row.folder = folder;
  const std::filesystem::path student = data_folder / folder;

  std::string bytes;
  score_fields fields;
  // A damaged settings file counts as none here; the launcher tells it.
  std::string settings_problem;
  row.time_allowed =
      60 * settings_minutes(read_student_settings(student, settings_problem))
               .value_or(designed_minutes);
  // The score file is the student's own; the answer key is a link to the
  // course.
  if (!read_plain_file(student / score_file_name, plain_file_links::refuse,
                       "score file", bytes, row.problem) ||
      !take_score_file(bytes, row.time_allowed, fields, row.problem)) {
    return row;
  }
  answer_key_table key{};
  if (!read_plain_file(student / answer_key_file_name, plain_file_links::follow,
                       "answer key of the course", bytes, row.problem)) {
    return row;
  }
  if (!take_answer_key(dos_text(bytes), key)) {
    row.problem = "the answer key of the course is empty";
    return row;
  }

  row.name = shown_name(fields);
  row.course_status = fields.course_status;
  row.time_used = row.time_allowed - fields.time_left;
  row.answered = static_cast<int>(
      std::count_if(fields.answers.begin(), fields.answers.end(),
                    [](int code) { return code >= 1 && code <= 5; }));
  row.answers = fields.answers;
  row.tallies = tally_scores(fields.answers, key);
  // The score file's time alone: a link is not followed.
  struct stat info {};
  if (::lstat((student / score_file_name).c_str(), &info) == 0) {
    row.last_change = info.st_mtime;
  }
  return row;
}

bool read_class_progress(const std::filesystem::path& data_folder,
                         std::vector<student_progress>& students,
                         std::string& problem) {
  // The students are the folders the list shows; the data folder must be
  // there to hold any.
  std::error_code error;
  std::filesystem::directory_iterator readable(data_folder, error);
  if (error) {
    problem = data_folder.string() + ": " + error.message();
    return false;
  }
  students.clear();
  for (const student_entry& entry : find_students(data_folder)) {
    students.push_back(read_student_progress(data_folder, entry.student));
  }
  return true;
}
