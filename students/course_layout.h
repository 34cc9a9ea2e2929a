// Courses side by side: the installed ones, and each student's progress in
// each. A student's folder holds the student's lock and settings; the
// progress in a course lives in its own folder under it,
//   <data>/<student>/courses/<id>/   score file, the programs' own files
//                                    beside it, and links to the course
// so that the programs, which read and write their current folder, keep
// every course apart. A folder of the one-course layout (score file and
// course links in the student's folder itself) is moved into
// courses/<the bundled course's id>/ at the first start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class student_folder;

constexpr const char* student_courses_folder = "courses";
// The id of the course the suite ships with; a student folder of the
// one-course layout holds its progress in it.
inline constexpr const char* bundled_course_id = ZEL_BUNDLED_COURSE;

struct course_entry {
  std::string id;
  std::string title;
  std::filesystem::path folder;  // the built course
};

// What the built course in `folder` calls itself, from its zel_crs.dat;
// nothing, with `problem` set, when the file is missing or damaged.
std::optional<course_entry> course_in_folder(
    const std::filesystem::path& folder, std::string& problem);

// The courses installed under `courses` (one folder each), by id. Folders
// without a readable course file are no courses.
std::vector<course_entry> installed_courses(
    const std::filesystem::path& courses);

// True when the student's folder is of the one-course layout.
bool has_one_course_layout(int student);

// Moves a one-course folder's own files (every plain file but the lock, the
// settings and the launcher's temporaries; the score file last) into
// courses/`id`/ with rename, which keeps each byte, and drops the old links
// to the course. A start killed half way goes on where it stopped. Empty on
// success; else what failed.
std::string move_to_course_layout(const student_folder& student,
                                  const std::string& id);

// Where the student's progress in course `id` lives, made where missing
// (mode 0700) and opened as the student's folder is. Empty on success.
std::string open_course_folder(const student_folder& student,
                               const std::string& id, student_folder& out);

// The student's progress folders: (course id, folder) for each course the
// student has a folder for, by id; a folder of the one-course layout is one
// course, `one_course_id`.
struct student_course {
  std::string id;
  std::filesystem::path folder;
};
std::vector<student_course> student_courses(
    const std::filesystem::path& student, const std::string& one_course_id);
