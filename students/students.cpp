/*
 * Finds the data folder, lists the student folders in it, and reads the score record or the
 * attempt history from one of them. The listing applies student_name_problem to each folder name,
 * so it shows no folder whose name that check refuses. The readers return nothing or false on
 * failure and put one line of text in the caller's string. A data folder that cannot be opened
 * counts as one without students. Nothing is kept between calls.
 */
#include "students.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "dos_text.h"
#include "plain_file.h"
#include "scores.h"

namespace fs = std::filesystem;

fs::path data_folder(const std::optional<std::string>& home,
                     std::string& error) {
  if (home) return fs::absolute(*home);
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "zel-math";
  const char* user_home = std::getenv("HOME");
  // An unset or relative HOME falls back to the user's entry in the password database. That entry
  // may be missing or hold no absolute path either, so the same test is made again below.
  if (!user_home || user_home[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    user_home = entry ? entry->pw_dir : nullptr;
  }
  if (!user_home || user_home[0] != '/') {
    error = "no home folder: set HOME or XDG_DATA_HOME, or give --home";
    return {};
  }
  return fs::path(user_home) / ".local/share/zel-math";
}

std::vector<student_entry> find_students(const fs::path& data) {
  std::vector<student_entry> students;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields the end iterator instead of
  // an exception, so the list comes back empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(data, error)) {
    const std::string name = entry.path().filename().string();
    if (!student_name_problem(name).empty()) continue;
    std::error_code type_error;
    // is_directory follows links, so a link to a folder passes it; is_symlink is what turns the
    // link away.
    if (!entry.is_directory(type_error) || entry.is_symlink(type_error)) {
      continue;
    }
    students.push_back({name, entry.path()});
  }
  // Directory order is unspecified. The comparison is by bytes, so "B" comes before "a".
  std::sort(students.begin(), students.end(),
            [](const student_entry& a, const student_entry& b) {
              return a.student < b.student;
            });
  return students;
}

std::optional<score_fields> read_score_record(const fs::path& folder,
                                              std::string& problem) {
  std::string bytes;
  if (!read_plain_file(folder / score_file_name, plain_file_links::refuse,
                       "score file", bytes, problem)) {
    return std::nullopt;
  }
  score_fields fields;
  if (!take_scores(dos_text(bytes), fields).name_line) {
    problem = "the score file is empty";
    return std::nullopt;
  }
  return fields;
}

bool read_student_history(const fs::path& folder, attempt_history& history,
                          std::string& problem) {
  // O_NOFOLLOW guards only the last part of the path; links in the folders above it are still
  // followed.
  const int fd =
      ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    problem = "the folder cannot be opened";
    return false;
  }
  std::string bytes;
  // The result is held until the descriptor is closed, so a failed read does not leak it.
  const bool read = read_history_at(fd, history, bytes, problem);
  ::close(fd);
  return read;
}

std::string shown_name(const score_fields& fields) {
  std::string name = fields.student_name;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
    name.pop_back();
  }
  return name;
}

std::string status_description(int course_status) {
  // The range is tested before the table is indexed. A text of one blank marks a code without a
  // text, so it falls through to the number as -1 does, which gives "status -1".
  if (course_status >= 0 &&
      course_status < static_cast<int>(course_status_texts.size()) &&
      course_status_texts[course_status] != " ") {
    return std::string(course_status_texts[course_status]);
  }
  return "status " + std::to_string(course_status);
}

namespace {
constexpr std::size_t student_name_limit = 64;  // bytes
}  // namespace

std::string student_name_problem(const std::string& name) {
  if (name.empty()) return "a student name cannot be empty";
  if (name.size() > student_name_limit) {
    return "a student name is at most 64 bytes long";
  }
  if (name.find('/') != std::string::npos) {
    return "a student name cannot hold \"/\"";
  }
  if (name.find("..") != std::string::npos) {
    return "a student name cannot hold \"..\"";
  }
  // A leading dot would hide the folder, and "." is the data folder itself.
  if (name.front() == '.') return "a student name cannot start with \".\"";
  for (const char c : name) {
    // Plain char may be signed. Without the cast the bytes of a UTF-8 letter, 0x80 and up, would
    // be negative, fall below 0x20 and be refused as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      return "a student name cannot hold control characters";
    }
  }
  return {};
}
