/*
 * Opens a file by name, checks on the open descriptor that it is a regular file within the limit,
 * and reads it whole into `bytes`. The path form hands its work to the folder form with AT_FDCWD.
 * A failure returns false with its reason in `problem`; `bytes` is cleared only after the checks
 * pass, so an earlier refusal leaves the caller's old contents there.
 */
#include "plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool read_plain_file(const std::filesystem::path& path,
                     plain_file_links link_rule, std::string_view what,
                     std::string& bytes, std::string& problem, off_t limit) {
  return read_plain_file_at(AT_FDCWD, path.string(), link_rule, what, bytes,
                            problem, limit);
}

bool read_plain_file_at(int folder, const std::string& name,
                        plain_file_links link_rule, std::string_view what,
                        std::string& bytes, std::string& problem,
                        off_t limit, struct stat* opened) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (link_rule != plain_file_links::follow) flags |= O_NOFOLLOW;
  const int fd = ::openat(folder, name.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) {
      problem = "no " + std::string(what);
    } else if (errno == ELOOP && link_rule != plain_file_links::follow) {
      problem = "the " + std::string(what) + " is a link, not the " +
                (link_rule == plain_file_links::refuse ? "student's own"
                                                       : "course's own file");
    } else {
      problem = "the " + std::string(what) +
                " cannot be opened: " + std::strerror(errno);
    }
    return false;
  }
  struct stat info {};
  bool read = false;
  // Asked of the descriptor, not the name, so the answer holds for the very file that is read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "the " + std::string(what) + " is not a plain file";
  } else if (info.st_size > limit) {
    problem = "the " + std::string(what) + " is too large to be one";
  } else {
    bytes.clear();
    char block[4096];
    for (;;) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        problem = "the " + std::string(what) +
                  " cannot be read: " + std::strerror(errno);
        break;
      }
      if (got == 0) {
        read = true;
        break;
      }
      bytes.append(block, static_cast<size_t>(got));
      // The file may grow after fstat, so the bytes received are counted too. With a limit of
      // 65536, exactly 65536 bytes pass and one more is refused.
      if (bytes.size() > static_cast<size_t>(limit)) {
        problem = "the " + std::string(what) + " is too large to be one";
        break;
      }
    }
  }
  ::close(fd);
  if (opened != nullptr) *opened = info;
  return read;
}
