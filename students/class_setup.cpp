/*
 * Turns a folder into one that a whole class shares, recognises such a folder later, and settles
 * which student folder a start opens in it. init_class sets group and mode before it writes the
 * marker, and is_class_folder wants the mode bits and the marker together, so a first setup that
 * stops early does not count as a class. choose_student_folder builds on that test and takes the
 * name from the login. Folders and files are changed through open descriptors, and failures come
 * back as text.
 */
#include "class_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "replace_file.h"
#include "students.h"

namespace fs = std::filesystem;

namespace {

std::string failure(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// The names in the open folder `folder`.
std::vector<std::string> entry_names(int folder) {
  std::vector<std::string> names;
  // Opening "." anew gives the listing its own descriptor and read position: closedir closes that
  // one, and the caller's `folder` stays open. A folder that cannot be listed yields an empty
  // list.
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (dir == nullptr) {
    if (listing >= 0) ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(dir))
    names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

// A folder of a student already in the class: its group the teachers', its
// mode 2750, each plain file in it readable by the group. Links are left as
// they are: they are the course's.
int open_student_folder(int data, const std::string& name, gid_t teachers) {
  const int fd =
      ::openat(data, name.c_str(),
               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  // A plain file, a link or a folder that cannot be opened counts as 0 and is not reported.
  if (fd < 0) return 0;
  struct stat info {};
  int opened = 0;
  // Folders owned by root are passed over. The -1 keeps the owner, so only the group changes. The
  // setgid bit is added by hand because fchmod sets exactly the bits given: 02000 with 0750 makes
  // 02750.
  if (::fstat(fd, &info) == 0 && info.st_uid != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), teachers) == 0 &&
      ::fchmod(fd, 02000 | class_student_folder_mode) == 0) {
    opened = 1;
    // Each file is opened, never through a link, and changed through its
    // descriptor: the student cannot swap in a link to a file of root's
    // between the look and the change.
    for (const std::string& file : entry_names(fd)) {
      const int f_fd =
          ::openat(fd, file.c_str(),
                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (f_fd < 0) continue;
      struct stat f {};
      // The regular-file test also drops "." and "..", which entry_names returns. The owner keeps
      // their bits, the owner's read bit is copied to the group, and others lose everything: 0644
      // becomes 0640, 0600 becomes 0640, 0200 stays 0200.
      if (::fstat(f_fd, &f) == 0 && S_ISREG(f.st_mode) &&
          f.st_uid == info.st_uid &&
          ::fchown(f_fd, static_cast<uid_t>(-1), teachers) == 0) {
        ::fchmod(f_fd, (f.st_mode & 0700) | ((f.st_mode & 0400) >> 3));
      }
      ::close(f_fd);
    }
  }
  ::close(fd);
  // Tells that the folder itself was changed; a file that could not be changed does not lower it.
  return opened;
}

}  // namespace

bool is_class_folder(int data) {
  struct stat folder {
  }, marker{};
  if (::fstat(data, &folder) != 0 || (folder.st_mode & S_ISGID) == 0 ||
      (folder.st_mode & S_ISVTX) == 0) {
    return false;
  }
  const int fd = ::openat(data, class_marker_name,
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // A marker of mode 0644 passes, one of 0664 does not, since its group could rewrite it.
  const bool own = ::fstat(fd, &marker) == 0 && S_ISREG(marker.st_mode) &&
                   (marker.st_uid == folder.st_uid || marker.st_uid == 0) &&
                   (marker.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  ::close(fd);
  return own;
}

std::string login_name_of(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  // A login that would not do as a student's folder name gets the same fallback as a missing one,
  // for example "uid 1001".
  if (entry != nullptr && entry->pw_name != nullptr &&
      student_name_problem(entry->pw_name).empty()) {
    return entry->pw_name;
  }
  return "uid " + std::to_string(uid);
}

std::string login_name() {
  return login_name_of(::geteuid());
}

student_folder_choice choose_student_folder(
    const fs::path& data, const std::optional<std::string>& student) {
  student_folder_choice choice;
  choice.student = student.value_or("default");
  // A data folder that is not there yet is no class's.
  const int fd = ::open(data.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // The descriptor is opened with O_PATH, which needs no read permission on the folder: students
  // may enter a class folder but not list it.
  const bool in_class = fd >= 0 && is_class_folder(fd);
  if (fd >= 0) ::close(fd);
  if (!in_class) return choice;
  choice.student = login_name();
  // Giving one's own login explicitly is accepted. On any other name the umask is left alone.
  if (student && *student != choice.student) {
    choice.problem = data.string() +
                     " is a class folder, where each student's folder is "
                     "named after the login: " +
                     choice.student;
    return choice;
  }
  // The umask applies to the whole process from here on: a file created with 0666 gets 0640, and a
  // folder made with 0750 keeps it.
  choice.mode = class_student_folder_mode;
  ::umask(class_umask);
  return choice;
}

std::string init_class(const fs::path& dir, const std::string& teachers,
                       std::string& done) {
  const group* entry = ::getgrnam(teachers.c_str());
  if (entry == nullptr) return "there is no group " + teachers;
  const gid_t gid = entry->gr_gid;
  // An existing folder is taken as it is, so the setup can be repeated. A new one starts at 0700,
  // closed to others until its group and mode are set below.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return failure("cannot make the folder", dir, errno);
  }
  const int fd =
      ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR)
      return dir.string() + " is not a folder";
    return failure("cannot use the folder", dir, errno);
  }
  struct stat info {};
  std::string problem;
  // Each step runs only when those before it succeeded, and the first failure is the one told.
  // Root may set up a folder of any owner, others only their own.
  if (::fstat(fd, &info) != 0) {
    problem = failure("cannot use the folder", dir, errno);
  } else if (info.st_uid != ::geteuid() && ::geteuid() != 0) {
    problem = dir.string() + " belongs to another user";
  } else if (::fchown(fd, static_cast<uid_t>(-1), gid) != 0) {
    problem = failure("cannot give the group " + teachers + " to", dir, errno);
  } else if (::fchmod(fd, class_folder_mode) != 0) {
    problem = failure("cannot set the mode of", dir, errno);
  } else {
    // With this umask a file created with 0666 gets 0644, which meets the write test in
    // is_class_folder whatever umask the caller had. The old one is put back afterwards.
    const mode_t mask = ::umask(022);
    int error = 0;
    if (replace_file_at(fd, class_marker_name, "teachers " + teachers + "\n",
                        error) != replace_outcome::done) {
      problem = failure("cannot write", dir / class_marker_name, error);
    }
    ::umask(mask);
  }
  int opened = 0;
  // Only root can change folders that belong to other users, so a teacher's own run skips this.
  if (problem.empty() && ::geteuid() == 0) {
    for (const std::string& student : entry_names(fd)) {
      if (student_name_problem(student).empty()) {
        opened += open_student_folder(fd, student, gid);
      }
    }
  }
  ::close(fd);
  // `done` is filled in only on success.
  if (!problem.empty()) return problem;
  done = dir.string() + " is a class folder: each student's folder is made " +
         "in it at the student's first start, named after the login, and " +
         "only the student and the group " + teachers +
         " can read it; students cannot list the class folder";
  if (opened > 0) {
    done += "; " + std::to_string(opened) + " student folder" +
            (opened == 1 ? " is" : "s are") + " now open to " + teachers;
  }
  return {};
}
