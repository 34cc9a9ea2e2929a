/*
 * Installs the build through cmake's install step, renames the resulting tree and gives the tests
 * two ways to use it. A terminal session takes its working folder and environment from here, while
 * a plain run forks the program, collects both its outputs and returns its exit status. Both ways
 * name the same data folder, so a plain run sees what a session has saved.
 */
#include "installed_suite.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

installed_suite::installed_suite(bool every_course) {
  const fs::path first = root / "installed";
  const std::string command = std::string("'") + ZEL_CMAKE_COMMAND +
                              "' --install '" + ZEL_BUILD_DIR + "' --prefix '" +
                              first.string() + "' >/dev/null";
  if (std::system(command.c_str()) != 0) {
    throw std::runtime_error("cannot install: " + command);
  }
  prefix_ = root / "moved";
  // Both names lie in the same temporary folder, so the rename moves the whole tree without
  // copying it.
  fs::rename(first, prefix_);
  if (!every_course) {
    for (const auto& entry : fs::directory_iterator(course().parent_path())) {
      if (entry.path() != course()) fs::remove_all(entry.path());
    }
  }
  xdg_ = root / "xdg";
  sleep_log_ = root / "sleeps";
}

session_options installed_suite::terminal_options() const {
  session_options options;
  options.working_dir = root.path();
  options.extra_env.push_back("XDG_DATA_HOME=" + xdg_.string());
  // The logo's five seconds and more are checked, not sat through.
  options.extra_env.push_back("ZEL_TEST_SLEEP_LOG=" + sleep_log_.string());
  return options;
}

command_result installed_suite::run(
    const std::string& program,
    const std::vector<std::string>& arguments) const {
  int out[2], err[2];
  // Close-on-exec drops the child's original pipe ends at execv, while the copies that dup2 makes
  // stay open as its output.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipe");
  }
  const std::string path = bin(program).string();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    setenv("XDG_DATA_HOME", xdg_.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : arguments) {
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  // The parent's write ends must go, or the reads below would never see the end of the output.
  close(out[1]);
  close(err[1]);
  command_result result;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  int open_pipes = 2;
  // Polling both pipes together keeps a child that fills one from blocking while the other is
  // read. Ten seconds without output end the loop.
  while (open_pipes > 0 && poll(fds, 2, 10000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips a negative descriptor, so a finished pipe is not read again.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& p : fds) {
    if (p.fd >= 0) close(p.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<long> installed_suite::sleeps() const {
  std::ifstream in(sleep_log_);
  std::vector<long> lengths;
  std::string word;
  long length = 0;
  while (in >> word >> length) lengths.push_back(length);
  return lengths;
}
