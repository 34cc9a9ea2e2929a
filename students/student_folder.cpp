#include "student_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "plain_file.h"
#include "scores.h"

namespace fs = std::filesystem;

namespace {

std::string failure(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// Each missing folder on the way is made private, as the XDG rules ask.
std::string make_folders(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    struct stat info {};
    if (::stat(p.c_str(), &info) == 0) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
    if (::mkdir(p->c_str(), 0700) != 0 && errno != EEXIST) {
      return failure("cannot make the folder", *p, errno);
    }
  }
  return {};
}

// Whether someone other than this user (or root) can rename the entries of
// a folder with these owner and mode bits. The sticky bit leaves renaming
// an entry to its owner and the folder's.
bool others_can_rename(const struct stat& info) {
  if (info.st_mode & S_ISVTX) return false;
  if (info.st_mode & (S_IWGRP | S_IWOTH)) return true;
  return info.st_uid != ::geteuid() && info.st_uid != 0;
}

// The names of the launcher's temporaries: ".sm_zel.dat." and six letters
// or digits, as mkstemp makes them, and ".NAME.link".
constexpr std::string_view score_temporary_prefix = ".sm_zel.dat.";
constexpr std::size_t temporary_letters = 6;
constexpr std::string_view link_temporary_suffix = ".link";

bool is_score_temporary(std::string_view name) {
  if (!name.starts_with(score_temporary_prefix) ||
      name.size() != score_temporary_prefix.size() + temporary_letters) {
    return false;
  }
  for (const char c : name.substr(score_temporary_prefix.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool is_link_temporary(std::string_view name) {
  return name.size() > 1 + link_temporary_suffix.size() &&
         name.front() == '.' && name.ends_with(link_temporary_suffix);
}

std::string link_temporary(const std::string& name) {
  return "." + name + std::string(link_temporary_suffix);
}

// A temporary score file of its own in the folder, open for writing; -1
// with errno set when none can be made.
int make_score_temporary(int folder, std::string& name) {
  constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char noise[temporary_letters];
    if (::getrandom(noise, sizeof noise, 0) !=
        static_cast<ssize_t>(sizeof noise)) {
      return -1;
    }
    name = score_temporary_prefix;
    for (const unsigned char n : noise) name += letters[n % letters.size()];
    const int fd = ::openat(folder, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool write_all(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The link `name` in the folder pointing at `target`, put in place in one
// step so that the folder never lacks the file.
std::string place_link(const student_folder& folder, const std::string& name,
                       const fs::path& target) {
  const int fd = folder.fd();
  char held[4096];
  const ssize_t length = ::readlinkat(fd, name.c_str(), held, sizeof held);
  if (length >= 0 && fs::path(std::string(held, length)) == target) return {};
  struct stat info {};
  if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(info.st_mode)) {
    return (folder.path() / name).string() +
           " is a folder where the course has a file";
  }
  const std::string temporary = link_temporary(name);
  ::unlinkat(fd, temporary.c_str(), 0);
  if (::symlinkat(target.c_str(), fd, temporary.c_str()) != 0) {
    return failure("cannot link", folder.path() / temporary, errno);
  }
  if (::renameat(fd, temporary.c_str(), fd, name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(fd, temporary.c_str(), 0);
    return failure("cannot link", folder.path() / name, error);
  }
  return {};
}

// The course's fresh score file as the student's own, written beside and
// linked in, so that a score file that appeared meanwhile is kept.
std::string give_score_file(const student_folder& folder,
                            const fs::path& course) {
  const int fd = folder.fd();
  const fs::path own = folder.path() / score_file_name;
  struct stat info {};
  if (::fstatat(fd, score_file_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
    return {};
  }
  std::string bytes, problem;
  if (!read_plain_file(course / score_file_name, plain_file_links::follow,
                       "course's score file", bytes, problem)) {
    return (course / score_file_name).string() + ": " + problem;
  }
  std::string temporary;
  const int out = make_score_temporary(fd, temporary);
  if (out < 0) return failure("cannot write in", folder.path(), errno);
  bool written = write_all(out, bytes) && ::fsync(out) == 0;
  int error = errno;
  if (::close(out) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::linkat(fd, temporary.c_str(), fd, score_file_name, 0) != 0 &&
      errno != EEXIST) {
    written = false;
    error = errno;
  }
  ::unlinkat(fd, temporary.c_str(), 0);
  if (!written) return failure("cannot write", own, error);
  return {};
}

}  // namespace

student_folder::~student_folder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string student_folder::open(const fs::path& data,
                                 const std::string& student, mode_t mode) {
  path_ = data / student;
  if (std::string problem = make_folders(data); !problem.empty()) {
    return problem;
  }
  // A class folder lets students make a folder and enter it, not list the
  // others: the data folder is only passed through.
  const int parent = ::open(data.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return failure("cannot use the folder", data, errno);
  struct stat info {};
  if (::fstat(parent, &info) != 0) {
    const int error = errno;
    ::close(parent);
    return failure("cannot use the folder", data, error);
  }
  if (others_can_rename(info)) {
    ::close(parent);
    return data.string() +
           " lets other users rename the students' folders in it; a folder "
           "that students share needs the sticky bit (chmod +t " +
           data.string() + ")";
  }
  std::string problem = open_child(parent, student, mode);
  ::close(parent);
  return problem;
}

std::string student_folder::open_inside(const student_folder& parent,
                                        const std::string& name) {
  path_ = parent.path() / name;
  // A class folder's students keep their courses readable as they keep
  // their own folder.
  struct stat info {};
  if (::fstat(parent.fd(), &info) != 0) {
    return failure("cannot use", parent.path(), errno);
  }
  return open_child(parent.fd(), name, info.st_mode & 0750);
}

std::string student_folder::open_child(int parent, const std::string& name,
                                       mode_t mode) {
  struct stat info {};
  if (::mkdirat(parent, name.c_str(), mode) != 0 && errno != EEXIST) {
    return failure("cannot make the folder", path_, errno);
  }
  const int fd = ::openat(parent, name.c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int error = errno;
  if (fd < 0) {
    if (error == ELOOP || error == ENOTDIR) {
      return path_.string() + " is not a folder";
    }
    return failure("cannot use", path_, error);
  }
  // In a folder others can write to, the name may have been taken by
  // someone else's folder.
  if (::fstat(fd, &info) != 0) {
    const int stat_error = errno;
    ::close(fd);
    return failure("cannot use", path_, stat_error);
  }
  if (info.st_uid != ::geteuid()) {
    ::close(fd);
    return path_.string() + " belongs to another user";
  }
  if (info.st_mode & (S_IWGRP | S_IWOTH)) {
    ::close(fd);
    return path_.string() + " can be changed by other users (chmod go-w " +
           path_.string() + ")";
  }
  fd_ = fd;
  return {};
}

void clear_launcher_temporaries(const student_folder& folder) {
  const int listing =
      ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const bool score = is_score_temporary(name);
    if (!score && !is_link_temporary(name)) continue;
    struct stat info {};
    if (::fstatat(folder.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
      continue;
    }
    // A temporary score file is a plain file, a temporary link a link.
    if (score ? S_ISREG(info.st_mode) : S_ISLNK(info.st_mode)) {
      leftovers.emplace_back(name);
    }
  }
  ::closedir(dir);
  for (const std::string& name : leftovers) {
    ::unlinkat(folder.fd(), name.c_str(), 0);
  }
}

std::string furnish_student_folder(const student_folder& folder,
                                   const fs::path& course) {
  std::error_code error;
  const fs::path source = fs::canonical(course, error);
  if (error)
    return "cannot use the course " + course.string() + ": " + error.message();
  for (const fs::directory_entry& entry :
       fs::directory_iterator(source, error)) {
    const std::string name = entry.path().filename().string();
    std::error_code type_error;
    if (name == score_file_name || name.starts_with(".") ||
        !entry.is_regular_file(type_error)) {
      continue;
    }
    if (std::string problem = place_link(folder, name, entry.path());
        !problem.empty()) {
      return problem;
    }
  }
  if (error)
    return "cannot read the course " + course.string() + ": " + error.message();
  return give_score_file(folder, source);
}
