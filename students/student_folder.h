// A student's own folder: the student's score file, and a link to every
// other file of the course, so that the course can be updated for everyone
// and changed by no one.
//
// The folder is opened once and checked on its descriptor; every later step
// (the lock, the links, the score file, the menu's current folder) is taken
// relative to that descriptor. Whoever can rename entries of the data folder
// cannot send a later step elsewhere by swapping the student's folder for a
// link or a folder of their own.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class student_folder {
 public:
  student_folder() = default;
  ~student_folder();
  student_folder(const student_folder&) = delete;
  student_folder& operator=(const student_folder&) = delete;

  // Makes the data folder where it is missing (each missing folder on the
  // way mode 0700) and the student's folder `student` in it (`mode`, 0700
  // but in a class folder), then opens the student's folder. Empty when the
  // folder is the user's own, written by no one else, in a data folder where
  // no one else can rename it; else what is wrong.
  std::string open(const std::filesystem::path& data,
                   const std::string& student, mode_t mode = 0700);
  // Makes the folder `name` inside the open folder `parent` where it is
  // missing (with the parent's mode, at most 0750) and opens it with the
  // same checks.
  std::string open_inside(const student_folder& parent,
                          const std::string& name);

  // The open folder (closed on exec), and its path for messages.
  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  // Makes `name` in the open folder `parent` and opens it; `path_` is set.
  std::string open_child(int parent, const std::string& name, mode_t mode);

  int fd_ = -1;
  std::filesystem::path path_;
};

// Removes what a start killed half way left in the folder: the launcher's
// own temporary score files and links, by their names alone. Call it with
// the student's lock held, so that no other start is making them.
void clear_launcher_temporaries(const student_folder& folder);

// Links every course file but the score file into the folder, replacing
// links that are missing or point elsewhere, and gives the student the
// course's fresh score file where the folder has none. A score file that is
// there is never touched. Empty on success; else what failed.
std::string furnish_student_folder(const student_folder& folder,
                                   const std::filesystem::path& course);
