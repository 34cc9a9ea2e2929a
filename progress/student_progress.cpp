// Reading each student's folder for the report of every student.
#include "student_progress.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "answer_key.h"
#include "attempt_history.h"
#include "class_setup.h"
#include "course_layout.h"
#include "course_texts.h"
#include "dos_text.h"
#include "drill_record.h"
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

// The student's history of attempts in the open folder `student`.
void read_history(int student, attempt_history& history,
                  student_progress& row) {
  std::string bytes;
  read_history_at(student, history, bytes, row.history_problem);
  // The last attempt kept and the last drill answer count as activity.
  for (const char* name : {history_file_name, drill_record_name}) {
    struct stat info {};
    if (::fstatat(student, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      row.last_activity = std::max(row.last_activity, info.st_mtime);
    }
  }
}

void sum_up_attempts(const attempt_history& history, student_progress& row) {
  auto count = [&row](std::optional<int> correct) {
    ++row.attempts;
    if (correct) {
      row.best_correct = std::max(row.best_correct.value_or(0), *correct);
    }
    row.latest_correct = correct;
  };
  for (const kept_attempt& attempt : history.attempts) count(attempt.correct);
  if (std::any_of(row.answers.begin(), row.answers.end(),
                  [](int code) { return code != 0; })) {
    count(row.tallies.correct);
  }
  row.last_activity = std::max(row.last_activity, row.last_change);
}

// The settings of the student's folder open as `student`, the score file and
// the answer key of the progress folder open as `progress` (the same folder
// in the one-course layout), which belong to `owner`: a score file of anyone
// else (a hard link to another's file) is not the student's.
void read_student_files(int student, int progress, uid_t owner,
                        const course_key_lookup& keys, student_progress& row) {
  std::string bytes;
  score_fields fields;
  attempt_history history;
  read_history(progress, history, row);
  // The time the score file's attempt was given when it began, or else the
  // student's setting now. A damaged settings file counts as none here; the
  // launcher tells it.
  std::string settings_problem;
  row.time_allowed = history.current_start
                         ? history.current_start->allowed
                         : 60 * settings_minutes(read_student_settings(
                                                     student, settings_problem))
                                    .value_or(designed_minutes);
  struct stat info {};
  if (!read_plain_file_at(progress, score_file_name, plain_file_links::refuse,
                          "score file", bytes, row.problem, plain_file_limit,
                          &info)) {
    return;
  }
  if (info.st_uid != owner) {
    row.problem = "the score file belongs to " + login_name_of(info.st_uid) +
                  ", not to the folder's owner: not read";
    return;
  }
  if (!take_score_file(bytes, row.time_allowed, fields, row.problem)) return;
  // The course's own key: what stands in the student's folder in its place
  // is the student's to replace.
  answer_key_table key{};
  if (!keys(row.course, key, row.problem)) return;
  row.name = shown_name(fields);
  row.course_status = fields.course_status;
  row.time_used = row.time_allowed - fields.time_left;
  row.answered = static_cast<int>(
      std::count_if(fields.answers.begin(), fields.answers.end(),
                    [](int code) { return code >= 1 && code <= 5; }));
  row.answers = fields.answers;
  row.tallies = tally_scores(fields.answers, key);
  row.last_change = info.st_mtime;
  sum_up_attempts(history, row);
}

}  // namespace

namespace {

// The ids of the course folders under courses/ of the student's folder.
std::vector<std::string> course_ids(int courses) {
  std::vector<std::string> ids;
  DIR* listing = ::fdopendir(::dup(courses));
  if (listing == nullptr) return ids;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat info {};
    if (course_id_problem(entry->d_name).empty() &&
        ::fstatat(courses, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(info.st_mode)) {
      ids.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The student's rows, one per course begun, each folder opened relative to
// the student's and never through a link. A folder with no course begun has
// one row, which tells why it has no figures.
void read_courses_of(int student, uid_t owner, const course_key_lookup& keys,
                     student_progress& first,
                     const std::optional<std::string>& only,
                     std::vector<student_progress>& rows) {
  struct stat info {};
  if (::fstatat(student, score_file_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      (!only || *only == bundled_course_id)) {
    student_progress row = first;
    row.course = bundled_course_id;
    read_student_files(student, student, owner, keys, row);
    rows.push_back(std::move(row));
  }
  const int courses = ::openat(student, student_courses_folder,
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (courses >= 0) {
    for (const std::string& id : course_ids(courses)) {
      if ((only && id != *only) ||
          std::any_of(rows.begin(), rows.end(), [&](const student_progress& r) {
            return r.course == id;
          })) {
        continue;
      }
      student_progress row = first;
      row.course = id;
      const int progress = ::openat(
          courses, id.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (progress < 0) {
        row.problem = std::string("the course's folder cannot be opened: ") +
                      std::strerror(errno);
      } else {
        read_student_files(student, progress, owner, keys, row);
        ::close(progress);
      }
      rows.push_back(std::move(row));
    }
    ::close(courses);
  }
  if (rows.empty() && !only) {
    first.course = "-";
    read_student_files(student, student, owner, keys, first);
    rows.push_back(std::move(first));
  }
}

// The student `folder` of the data folder open as `data`: the folder opened
// once, never through a link, and every file read relative to it, so that
// no folder swapped in meanwhile sends a read out of the class. One row per
// course begun (`only` alone, where given).
std::vector<student_progress> read_open_student(
    int data, const std::string& folder, bool in_class,
    const course_key_lookup& keys,
    const std::optional<std::string>& only = {}) {
  std::vector<student_progress> rows;
  student_progress row;
  row.folder = folder;
  row.course = "-";
  const int student =
      ::openat(data, folder.c_str(),
               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (student < 0) {
    row.problem = errno == ELOOP || errno == ENOTDIR
                      ? "a link or a file, not a student's folder: not read"
                      : std::string("the folder cannot be opened: ") +
                            std::strerror(errno);
    if (!only) rows.push_back(std::move(row));
    return rows;
  }
  struct stat owner {};
  bool refused = true;
  if (::fstat(student, &owner) != 0) {
    row.problem =
        std::string("the folder cannot be opened: ") + std::strerror(errno);
  } else if (in_class && login_name_of(owner.st_uid) != folder) {
    // In a class the folder is named after its student's login: one made
    // in another's name is not that student's.
    row.problem = "made by " + login_name_of(owner.st_uid) +
                  ", not by the student " + folder + ": not read";
  } else {
    refused = false;
    read_courses_of(student, owner.st_uid, keys, row, only, rows);
  }
  if (refused && !only) rows.push_back(std::move(row));
  ::close(student);
  return rows;
}

}  // namespace

student_progress read_student_progress(const std::filesystem::path& data_folder,
                                       const std::string& folder,
                                       const course_key_lookup& keys) {
  const int data =
      ::open(data_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (data < 0) {
    student_progress row;
    row.folder = folder;
    row.problem = std::string("the data folder cannot be opened: ") +
                  std::strerror(errno);
    return row;
  }
  std::vector<student_progress> rows =
      read_open_student(data, folder, is_class_folder(data), keys);
  ::close(data);
  return rows.front();
}

bool read_class_progress(const std::filesystem::path& data_folder,
                         const course_key_lookup& keys,
                         std::vector<student_progress>& students,
                         std::string& problem,
                         const std::optional<std::string>& only_course) {
  const int data =
      ::open(data_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = data >= 0 ? ::fdopendir(::dup(data)) : nullptr;
  if (listing == nullptr) {
    problem = data_folder.string() + ": " + std::strerror(errno);
    if (data >= 0) ::close(data);
    return false;
  }
  // The students are the folders the list shows, and any link standing
  // where a student's folder would: it is told, not followed.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    if (!student_name_problem(entry->d_name).empty()) continue;
    struct stat info {};
    if (::fstatat(data, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode))) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  const bool in_class = is_class_folder(data);
  students.clear();
  for (const std::string& name : names) {
    for (student_progress& row :
         read_open_student(data, name, in_class, keys, only_course)) {
      students.push_back(std::move(row));
    }
  }
  ::close(data);
  return true;
}
