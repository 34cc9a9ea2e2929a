// A data folder set up for a class on a shared server, where every student
// logs in as themselves: students make their own folder in it and nothing
// more, the teachers' group reads every student's files, and no student can
// list the class or enter another student's folder.
//
// The class folder belongs to root (or to the teacher who set it up), its
// group is the teachers', and its mode 3753: setgid, so that every folder
// made in it belongs to the teachers' group; sticky, so that only its owner
// can remove or rename a folder; the group may list and enter; others (the
// students) may make a folder and enter one by its name, never list. A
// student's folder is made 2750 and its files 0640: the student writes, the
// teachers read, the other students cannot even enter.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

constexpr const char* class_marker_name = ".zel-class";
constexpr mode_t class_folder_mode = 03753;
constexpr mode_t class_student_folder_mode = 0750;  // setgid comes by itself
constexpr mode_t class_umask = 027;

// Whether the data folder open as `data` is a class folder: setgid and
// sticky, with the marker that --init-class writes, a plain file of the
// folder's owner (or root) that no one else can change. A marker that a
// student made is not one.
bool is_class_folder(int data);

// The login name of the user running, as the class names students' folders
// after it; "uid N" for a user without one.
std::string login_name();
std::string login_name_of(uid_t uid);

// The folder a start in `data` opens: `student` (or "default"), made 0700;
// in a class folder the student's login names it (another name is a
// problem), and the folder and what the session writes get modes that let
// the teachers read: the umask is set to 027 for the session.
struct student_folder_choice {
  std::string student;
  mode_t mode = 0700;
  std::string problem;  // empty when the start may go on
};
student_folder_choice choose_student_folder(
    const std::filesystem::path& data,
    const std::optional<std::string>& student);

// zel-math --init-class DIR --teachers GROUP: makes DIR where it is missing
// (its parent must be there), gives it the group and the mode above and the
// marker, and, when run by root, opens the folders of students already in
// it to the teachers' group. Empty on success, with what was done in `done`;
// else what is wrong.
std::string init_class(const std::filesystem::path& dir,
                       const std::string& teachers, std::string& done);
