// Writing a file beside the old one and renaming it into its place.
#include "replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "write_all.h"

namespace {

constexpr int temp_letters = 6;

// A temporary of the writer's own pattern: the file's name, a dot and six
// letters or digits.
bool is_temporary_of(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + 1 + temp_letters ||
      !entry.starts_with(name) || entry[name.size()] != '.') {
    return false;
  }
  for (const char c : entry.substr(name.size() + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A new temporary for `name` in `folder`, open for writing and made by this
// call alone; -1 with errno set when none can be made.
int make_temporary(int folder, const std::string& name, std::string& temp) {
  static constexpr char letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[temp_letters];
    if (::getrandom(random, sizeof random, 0) != sizeof random) return -1;
    temp = name + ".";
    for (const unsigned char r : random) temp += letters[r % 62];
    const int fd = ::openat(folder, temp.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Removes the temporaries that writers killed midway left behind. A writer
// holds a lock on its temporary until it is renamed, so one that can be
// locked here has no writer any more.
void remove_stale_temporaries(int folder, const std::string& name) {
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (!is_temporary_of(entry->d_name, name)) continue;
    const int fd = ::openat(listed, entry->d_name,
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(listed, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(entries);
}

// The rename reaches the disk only with the folder: without this a power
// loss may bring the old file back. A file system that cannot sync a folder
// (EINVAL) keeps its names by other means.
bool sync_folder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  return ::close(fd) == 0 && synced;
}

}  // namespace

replace_outcome replace_file_at(int folder, const std::string& name,
                                std::string_view bytes, int& error) {
  std::string temp;
  const int fd = make_temporary(folder, name, temp);
  if (fd < 0) {
    error = errno;
    return replace_outcome::cannot_create;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const bool written =
      ::flock(fd, LOCK_EX) == 0 && ::fchmod(fd, 0666 & ~mask) == 0 &&
      write_all(fd, bytes) && ::fsync(fd) == 0 &&
      ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
  if (!written) {
    error = errno;
    ::close(fd);
    ::unlinkat(folder, temp.c_str(), 0);
    return replace_outcome::io_error;
  }
  // The lock goes with the descriptor, after the rename: until then the
  // temporary is this writer's.
  const bool closed = ::close(fd) == 0;
  if (!closed || !sync_folder(folder)) {
    error = errno;
    return replace_outcome::io_error;
  }
  remove_stale_temporaries(folder, name);
  return replace_outcome::done;
}

replace_outcome replace_file(const std::string& path, std::string_view bytes,
                             int& error) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return replace_file_at(AT_FDCWD, path, bytes, error);
  }
  const std::string folder_path = slash == 0 ? "/" : path.substr(0, slash);
  const int folder =
      ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    error = errno;
    return replace_outcome::cannot_create;
  }
  const replace_outcome outcome =
      replace_file_at(folder, path.substr(slash + 1), bytes, error);
  ::close(folder);
  return outcome;
}
