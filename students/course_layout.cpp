/*
 * Finds the installed courses and a student's own, and moves a student folder that holds one
 * course's files directly into a folder per course. The score file in the student folder is the
 * sign of the older layout: has_one_course_layout looks for it, move_to_course_layout moves it
 * last, and student_courses lists that folder under the id it is given. Course folders are reached
 * in two steps, first the courses folder and then the id inside it. Both lists come back sorted by
 * id.
 */
#include "course_layout.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "course_texts.h"
#include "dos_text.h"
#include "scores.h"
#include "student_folder.h"
#include "student_settings.h"

namespace fs = std::filesystem;

namespace {

// The names in an open folder, each with what lstat says of it.
struct folder_entry {
  std::string name;
  struct stat info;
};

std::vector<folder_entry> entries_of(int folder) {
  std::vector<folder_entry> entries;
  // A descriptor of its own for the listing, since closedir closes it while the caller goes on
  // using `folder`.
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return entries;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return entries;
  }
  while (const dirent* entry = ::readdir(dir)) {
    folder_entry e{entry->d_name, {}};
    if (e.name == "." || e.name == "..") continue;
    // An entry that has gone since it was read, or cannot be examined, is left out. Links are
    // described themselves, not what they point to, which the move relies on to tell them from
    // plain files.
    if (::fstatat(folder, entry->d_name, &e.info, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    entries.push_back(std::move(e));
  }
  ::closedir(dir);
  return entries;
}

// The student's own files stay where they are: the lock (and every hidden
// name), the settings and the folder of the courses.
bool belongs_to_student(const std::string& name) {
  return name.starts_with(".") || name == settings_file_name ||
         name == student_courses_folder;
}

}  // namespace

std::optional<course_entry> course_in_folder(const fs::path& folder,
                                             std::string& problem) {
  std::string text;
  const fs::path file = folder / course_texts_file;
  if (load_dos_text(file.c_str(), text) != text_read::ok) {
    problem = file.string() + " cannot be read";
    return std::nullopt;
  }
  course_texts texts;
  course_texts_problem refused;
  if (!parse_course_texts(text, texts, refused)) {
    // The message takes the form file:line: reason, so that it leads straight to the refused line.
    problem = file.string() + ":" + std::to_string(refused.line) + ": " +
              refused.reason;
    return std::nullopt;
  }
  // The id is the one declared in the course's texts; the folder's own name is not compared with
  // it.
  return course_entry{texts.id, texts.title, folder};
}

std::vector<course_entry> installed_courses(const fs::path& courses) {
  std::vector<course_entry> found;
  std::error_code error;
  // A courses folder that is missing or cannot be opened gives an empty list here, not an
  // exception.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(courses, error)) {
    std::error_code type_error;
    // This test follows links, so a link to a course folder counts as one.
    if (!entry.is_directory(type_error)) continue;
    std::string problem;
    // A folder whose texts cannot be read or parsed is left out, and its problem is dropped.
    if (auto course = course_in_folder(entry.path(), problem)) {
      found.push_back(std::move(*course));
    }
  }
  // A directory is read in no particular order; sorting makes the result steady from one start to
  // the next.
  std::sort(
      found.begin(), found.end(),
      [](const course_entry& a, const course_entry& b) { return a.id < b.id; });
  return found;
}

bool has_one_course_layout(int student) {
  struct stat info {};
  // The name alone decides: a link called that counts too, even one that points nowhere.
  return ::fstatat(student, score_file_name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string move_to_course_layout(const student_folder& student,
                                  const std::string& id) {
  // Without the score file there is nothing to move, so this can be called at each start.
  if (!has_one_course_layout(student.fd())) return {};
  student_folder courses, target;
  if (std::string p = courses.open_inside(student, student_courses_folder);
      !p.empty()) {
    return p;
  }
  if (std::string p = target.open_inside(courses, id); !p.empty()) return p;
  // The whole listing is taken before the first rename, so the moves cannot disturb the reading of
  // the folder.
  std::vector<folder_entry> entries = entries_of(student.fd());
  // The score file goes last: while it is still here the move is not done,
  // and a start killed half way takes it up again.
  std::stable_partition(
      entries.begin(), entries.end(),
      [](const folder_entry& e) { return e.name != score_file_name; });
  for (const folder_entry& e : entries) {
    if (belongs_to_student(e.name)) continue;
    if (S_ISLNK(e.info.st_mode)) {
      // A link to the course; the course folder gets its own.
      ::unlinkat(student.fd(), e.name.c_str(), 0);
      continue;
    }
    // Subfolders and special files stay in the student folder.
    if (!S_ISREG(e.info.st_mode)) continue;
    // Never over a file the course folder holds already.
    if (::renameat2(student.fd(), e.name.c_str(), target.fd(), e.name.c_str(),
                    RENAME_NOREPLACE) != 0 &&
        errno != EEXIST) {
      return "cannot move " + (student.path() / e.name).string() + " to " +
             (target.path() / e.name).string() + ": " + std::strerror(errno);
    }
  }
  // A rename changes both folders, so both are synced before success is reported.
  if (::fsync(target.fd()) != 0 || ::fsync(student.fd()) != 0) {
    return "cannot sync " + student.path().string() + ": " +
           std::strerror(errno);
  }
  return {};
}

std::string open_course_folder(const student_folder& student,
                               const std::string& id, student_folder& out) {
  // Needed only to reach the course: `out` is opened inside it, and a problem from either step is
  // returned as it came.
  student_folder courses;
  if (std::string p = courses.open_inside(student, student_courses_folder);
      !p.empty()) {
    return p;
  }
  return out.open_inside(courses, id);
}

std::vector<student_course> student_courses(const fs::path& student,
                                            const std::string& one_course_id) {
  std::vector<student_course> found;
  std::error_code error;
  // The student folder itself stands for the one course while its score file is there, under the
  // id the caller supplies.
  if (fs::exists(fs::symlink_status(student / score_file_name, error))) {
    found.push_back({one_course_id, student});
  }
  const fs::path courses = student / student_courses_folder;
  // The status is taken without following links, so a courses folder that is itself a link is not
  // searched.
  if (!fs::is_directory(fs::symlink_status(courses, error))) return found;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(courses, error)) {
    const std::string id = entry.path().filename().string();
    std::error_code type_error;
    // is_directory follows links, hence the separate link test before it.
    if (!course_id_problem(id).empty() || entry.is_symlink(type_error) ||
        !entry.is_directory(type_error)) {
      continue;
    }
    // After a move that stopped half way, the same id can be in both places. The entry for the
    // student folder, added first, is kept, as the score file is still there.
    if (std::any_of(found.begin(), found.end(),
                    [&](const student_course& c) { return c.id == id; })) {
      continue;
    }
    found.push_back({id, entry.path()});
  }
  std::sort(found.begin(), found.end(),
            [](const student_course& a, const student_course& b) {
              return a.id < b.id;
            });
  return found;
}
