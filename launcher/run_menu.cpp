#include "run_menu.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The statuses of the menu's orderly ends: ESC in the menu and ESC at the
// title screen.
constexpr int menu_left = 157;
constexpr int title_left = 168;

volatile sig_atomic_t menu_pid = 0;
volatile sig_atomic_t passed_on = 0;  // the last signal passed on

// A hang-up or a request to end is the menu's to answer: it passes it on to
// the program it runs, which saves as it does on a hang-up, and ends after
// it; the launcher ends after the menu.
void pass_on(int signal_number) {
  if (menu_pid > 0) ::kill(menu_pid, signal_number);
  passed_on = signal_number;
}

[[noreturn]] void become_menu(const std::filesystem::path& menu,
                              const std::vector<std::string>& arguments,
                              int folder,
                              const std::vector<program_variable>& environment,
                              pid_t launcher, int report) {
  // Should the launcher die, the menu hears of it as of a hang-up rather
  // than going on without the lock.
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (::getppid() != launcher) ::_exit(129);
  // A hang-up or a request to end stays blocked until the menu has its own
  // handlers in place, which unblock it.
  for (int s : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) ::signal(s, SIG_DFL);
  for (const program_variable& variable : environment) {
    if (variable.value) {
      ::setenv(variable.name, variable.value->c_str(), 1);
    } else {
      ::unsetenv(variable.name);
    }
  }
  int error = 0;
  if (::fchdir(folder) != 0) {
    error = errno;
  } else {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(menu.c_str(), argv.data());
    error = errno;
  }
  const ssize_t sent = ::write(report, &error, sizeof error);
  static_cast<void>(sent);
  ::_exit(127);
}

}  // namespace

int run_menu(const std::filesystem::path& menu, int folder,
             const std::vector<program_variable>& environment,
             std::string& error) {
  const int code =
      run_program(menu, {menu.filename().string()}, folder, environment, error);
  return code == menu_left || code == title_left ? 0 : code;
}

int run_program(const std::filesystem::path& menu,
                const std::vector<std::string>& arguments, int folder,
                const std::vector<program_variable>& environment,
                std::string& error) {
  const std::string name = menu.filename().string();
  // The child reports a failed start through a pipe that a successful exec
  // closes.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    error = "cannot start " + name + ": " + std::strerror(errno);
    return -1;
  }
  struct sigaction ignore {
  }, forward{}, old_int{}, old_quit{}, old_hup{}, old_term{};
  ignore.sa_handler = SIG_IGN;
  forward.sa_handler = pass_on;
  sigemptyset(&ignore.sa_mask);
  sigemptyset(&forward.sa_mask);
  // The interactive signals reach the menu from the terminal directly.
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  sigaction(SIGHUP, &forward, &old_hup);
  sigaction(SIGTERM, &forward, &old_term);

  // Blocked until the menu's number is known, so that none comes to nothing.
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  sigprocmask(SIG_BLOCK, &ending, &before);
  passed_on = 0;
  const pid_t launcher = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    become_menu(menu, arguments, folder, environment, launcher, report[1]);
  }
  if (pid > 0) menu_pid = pid;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  ::close(report[1]);
  int status = 0;
  int result = -1;
  if (pid < 0) {
    error = "cannot start " + name + ": " + std::strerror(errno);
  } else {
    int start_error = 0;
    ssize_t got;
    do {
      got = ::read(report[0], &start_error, sizeof start_error);
    } while (got < 0 && errno == EINTR);
    // The menu stays unreaped until nothing passes signals on to it: its
    // number cannot be another process's meanwhile.
    siginfo_t ended{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) <
               0 &&
           errno == EINTR) {
    }
    menu_pid = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == sizeof start_error) {
      error =
          "cannot start " + menu.string() + ": " + std::strerror(start_error);
    } else if (passed_on != 0) {
      // The session was ended from outside: the status says by what.
      result = 128 + passed_on;
    } else if (WIFSIGNALED(status)) {
      result = 128 + WTERMSIG(status);
    } else {
      result = WEXITSTATUS(status);
    }
  }
  ::close(report[0]);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  sigaction(SIGHUP, &old_hup, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  return result;
}
