// MS-DOS processes: the sibling programs of the suite, started as children
// or in place of the running one, and the end of the program.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "pc.h"
#include "terminal.h"
#include "tty_session.h"

namespace {

// The executable for a DOS program name: "ZEL_TST.EXE" is the file zel_tst
// beside the running program. Nothing is looked up in PATH or in the current
// directory, where a student's files lie.
std::optional<std::string> sibling_program(const std::string& name) {
  std::string file;
  for (char c : name) {
    file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  constexpr std::string_view extension = ".exe";
  if (file.ends_with(extension)) file.resize(file.size() - extension.size());
  if (file.empty() || file == "." || file == ".." ||
      file.find('/') != std::string::npos ||
      file.find('\0') != std::string::npos) {
    errno = ENOENT;
    return std::nullopt;
  }
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::nullopt;
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + file;
}

// execv's argument vector; a program always gets at least its own name.
std::vector<char*> argument_vector(const std::string& path,
                                   const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  if (argv.empty()) argv.push_back(const_cast<char*>(path.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The interactive signals go to the child alone while the parent waits.
class signals_for_child {
 public:
  signals_for_child() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~signals_for_child() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  signals_for_child(const signals_for_child&) = delete;
  signals_for_child& operator=(const signals_for_child&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// The signals the session handles stay blocked from before a program is
// started until it has its own handlers in place (it unblocks them then):
// one that comes meanwhile waits for them instead of ending the program
// half started. Given back as they were when the start fails.
class signals_held {
 public:
  signals_held() {
    const sigset_t handled = tty_handled_signals();
    sigprocmask(SIG_BLOCK, &handled, &before_);
  }
  ~signals_held() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;

 private:
  sigset_t before_{};
};

[[noreturn]] void run_child(const std::string& path, char* const* argv,
                            int report_fd) {
  // The handlers are ours and the ignored signals the waiting parent's: the
  // child starts with neither, the handled signals still blocked.
  for (int s : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGWINCH}) signal(s, SIG_DFL);
  // The child hands the screen back to us when it ends: it must not move on
  // below it as a program does that gives the terminal back to the shell.
  setenv(screen_handoff_variable, "1", 1);
  execv(path.c_str(), argv);
  int error = errno;
  ssize_t ignored = write(report_fd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

int dos_spawn_wait(const std::string& name,
                   const std::vector<std::string>& args) {
  machine();
  auto path = sibling_program(name);
  if (!path) return -1;
  std::vector<char*> argv = argument_vector(*path, args);

  // The child's failure to start comes back through this pipe; a successful
  // exec closes it empty.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  terminal_release();
  std::fflush(nullptr);
  int result = -1;
  int error = 0;
  {
    signals_for_child guard;
    pid_t child;
    {
      signals_held held;
      // A program asked to end starts nothing more: it ends at its next
      // wait.
      if (end_requested) {
        child = -1;
        errno = EINTR;
      } else {
        child = fork();
        if (child == 0) run_child(*path, argv.data(), report[1]);
        if (child > 0) tty_forward_end_requests(child);
      }
    }
    close(report[1]);
    if (child < 0) {
      error = errno;
    } else {
      int exec_error = 0;
      ssize_t n;
      do {
        n = read(report[0], &exec_error, sizeof exec_error);
      } while (n < 0 && errno == EINTR);
      // The child stays unreaped until nothing passes signals on to it: its
      // number cannot be another process's meanwhile.
      siginfo_t ended{};
      while (waitid(P_PID, static_cast<id_t>(child), &ended,
                    WEXITED | WNOWAIT) < 0 &&
             errno == EINTR) {
      }
      tty_forward_end_requests(0);
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      if (n == static_cast<ssize_t>(sizeof exec_error)) {
        error = exec_error;
      } else if (WIFEXITED(status)) {
        result = WEXITSTATUS(status);
      } else {
        result = 128 + WTERMSIG(status);
      }
    }
    close(report[0]);
  }
  terminal_reclaim(error == 0);
  if (error != 0) errno = error;
  return result;
}

void dos_exec_replace(const std::string& name,
                      const std::vector<std::string>& args) {
  machine();
  auto path = sibling_program(name);
  if (!path) return;
  std::vector<char*> argv = argument_vector(*path, args);
  int error;
  {
    signals_held held;
    terminal_release();
    std::fflush(nullptr);
    execv(path->c_str(), argv.data());
    error = errno;
  }
  terminal_reclaim(false);
  errno = error;
}

void dos_exit(int status) {
  terminal_exit(status);
}

void set_hangup_handler(void (*handler)()) {
  terminal_set_hangup_handler(handler);
}
