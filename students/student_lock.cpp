/*
 * Takes, holds and looks at the flock on a student's ".lock" file. `take` opens the file through
 * the student's folder descriptor, gets the exclusive lock and only then writes pid, host and
 * terminal into it; when refused, it reads that text back to describe the holder.
 * `session_holding` probes with a shared lock and lets go at once, which is why `take` tries more
 * than once. Whether a session runs is decided by the lock alone, not by the text.
 */
#include "student_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <thread>

#include "student_folder.h"
#include "terminal_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* lock_file_name = ".lock";

// The holder may not have written its text yet. An empty or short file leaves the remaining fields
// "", and `describe_holder` then falls back to "a process".
lock_holder read_holder(int fd) {
  char text[512];
  const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
  lock_holder holder;
  if (length <= 0) return holder;
  std::istringstream in(std::string(text, static_cast<std::size_t>(length)));
  in >> holder.pid >> holder.host >> holder.terminal;
  return holder;
}

// `read_holder` splits this line at white space, so an unknown host becomes "-" to keep the
// terminal in third place.
std::string this_session() {
  char host[256] = "";
  if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
    std::strcpy(host, "-");
  }
  const char* terminal = ::ttyname(STDIN_FILENO);
  return std::to_string(::getpid()) + " " + host + " " +
         (terminal ? terminal : "-") + "\n";
}

// A look at the lock by `session_holding` holds it for a moment; a start at
// that moment tries again before it calls the student's folder taken.
bool lock_within_a_moment(int fd) {
  // Five tries with 20 ms between them: a real session is reported as held after about 100 ms.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The sleep may have changed errno, and `take` tells held from failed by it.
  errno = EWOULDBLOCK;
  return false;
}

}  // namespace

std::string describe_holder(const lock_holder& holder) {
  std::string text = holder.pid.empty() ? "a process" : "process " + holder.pid;
  if (!holder.terminal.empty() && holder.terminal != "-") {
    text += " on " + holder.terminal;
  }
  if (!holder.host.empty() && holder.host != "-") text += " at " + holder.host;
  // The lock file's writer could have put anything there.
  return terminal_text(text);
}

student_lock::~student_lock() {
  if (fd_ < 0) return;
  // The text would only mislead once the session is over; the lock itself
  // goes with the descriptor.
  const bool emptied = ::ftruncate(fd_, 0) == 0;
  static_cast<void>(emptied);
  ::close(fd_);
}

student_lock::outcome student_lock::take(const student_folder& folder,
                                         lock_holder& holder,
                                         std::string& error) {
  const fs::path path = folder.path() / lock_file_name;
  const int fd =
      ::openat(folder.fd(), lock_file_name,
               O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return outcome::failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = path.string() + " is not a plain file";
    return outcome::failed;
  }
  if (!lock_within_a_moment(fd)) {
    const int failure = errno;
    if (failure == EWOULDBLOCK) {
      holder = read_holder(fd);
      ::close(fd);
      return outcome::held;
    }
    ::close(fd);
    error = "cannot lock " + path.string() + ": " + std::strerror(failure);
    return outcome::failed;
  }
  // The text is only information: the lock counts, written or not.
  const std::string text = this_session();
  const bool written =
      ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) ==
                                     static_cast<ssize_t>(text.size());
  static_cast<void>(written);
  fd_ = fd;
  return outcome::taken;
}

std::optional<lock_holder> session_holding(const fs::path& folder) {
  const fs::path path = folder / lock_file_name;
  // O_NONBLOCK keeps the open from waiting for a writer should the name be a FIFO.
  const int fd = ::open(
      path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<lock_holder> holder;
  // Shared, so that two looks at once do not take each other for a session; only an exclusive lock
  // refuses it.
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
  } else if (errno == EWOULDBLOCK) {
    holder = read_holder(fd);
  }
  ::close(fd);
  return holder;
}
