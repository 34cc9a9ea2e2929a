// Printer 0 and the DOS printer device, played by the system's default print
// queue. The print system is asked through its own client programs at fixed
// absolute paths, with fixed arguments and no shell: nothing from the student's
// files or folder ever reaches a command.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"

extern char** environ;

namespace {

constexpr uint8_t printer_not_busy = 0x80;
constexpr uint8_t printer_selected = 0x10;

constexpr const char* lpstat_program = "/usr/bin/lpstat";
constexpr const char* lp_program = "/usr/bin/lp";
// A print system that does not answer within this time has no printer to
// offer.
constexpr int lpstat_timeout_ms = 5000;

// The children answer in the C locale, so that their words can be read.
class child_environment {
 public:
  child_environment() {
    entries_.push_back(const_cast<char*>("LC_ALL=C"));
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::strncmp(*entry, "LC_ALL=", 7) != 0) entries_.push_back(*entry);
    }
    entries_.push_back(nullptr);
  }
  char** get() { return entries_.data(); }

 private:
  std::vector<char*> entries_;
};

// posix_spawn's file actions: the child's standard input from `input` (or
// /dev/null), its standard output into `output` (or /dev/null), its errors to
// /dev/null, so that nothing it says lands on the student's screen.
class child_files {
 public:
  child_files(int input, int output) {
    posix_spawn_file_actions_init(&actions_);
    connect(input, STDIN_FILENO, O_RDONLY);
    connect(output, STDOUT_FILENO, O_WRONLY);
    connect(-1, STDERR_FILENO, O_WRONLY);
  }
  ~child_files() { posix_spawn_file_actions_destroy(&actions_); }
  child_files(const child_files&) = delete;
  child_files& operator=(const child_files&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  void connect(int fd, int target, int mode) {
    if (fd >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, fd, target);
    } else {
      posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", mode, 0);
    }
  }
  posix_spawn_file_actions_t actions_;
};

// Starts `program` with its fixed argument vector; -1 when it cannot start.
pid_t start_child(const char* program, std::vector<const char*> args, int input,
                  int output) {
  args.push_back(nullptr);
  child_files files(input, output);
  child_environment environment;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with the default handlers, not with ours.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, program, files.get(), &attributes,
                  const_cast<char* const*>(args.data()), environment.get());
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

void reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// What "lpstat -d -p" writes, or nothing when it cannot be run or does not
// finish in time.
std::optional<std::string> lpstat_output() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid =
      start_child(lpstat_program, {"lpstat", "-d", "-p"}, -1, out[1]);
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  const uint64_t deadline = clock_milliseconds() + lpstat_timeout_ms;
  bool finished = false;
  for (;;) {
    const uint64_t now = clock_milliseconds();
    if (now >= deadline) break;
    pollfd ready{out[0], POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(deadline - now));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    char block[512];
    const ssize_t got = read(out[0], block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      finished = got == 0;
      break;
    }
    text.append(block, static_cast<size_t>(got));
  }
  close(out[0]);
  if (!finished) kill(pid, SIGKILL);
  reap(pid);
  if (!finished) return std::nullopt;
  return text;
}

// The rest of the line of `text` that starts with `prefix`, if one does.
std::optional<std::string_view> line_after(std::string_view text,
                                           std::string_view prefix) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    if (line.starts_with(prefix)) return line.substr(prefix.size());
    at = end + 1;
  }
  return std::nullopt;
}

struct printer_device {
  int fd = -1;
  pid_t pid = -1;
  struct sigaction old_broken_pipe {};
};
printer_device device;

}  // namespace

uint8_t printer_status_of(std::string_view lpstat_output) {
  const auto named = line_after(lpstat_output, "system default destination: ");
  if (!named) return printer_not_busy;
  // An instance ("queue/instance") prints on its queue.
  std::string_view queue = named->substr(0, named->find_first_of("/ \r"));
  if (queue.empty()) return printer_not_busy;
  const auto state =
      line_after(lpstat_output, "printer " + std::string(queue) + " ");
  // A destination the server lists no printer for (a class, a remote queue)
  // takes jobs as it comes.
  if (!state || state->starts_with("is idle")) {
    return printer_not_busy | printer_selected;
  }
  if (state->starts_with("now printing")) return printer_selected;
  return printer_not_busy;
}

uint8_t bios_printer_status() {
  if (access(lp_program, X_OK) != 0) return printer_not_busy;
  const auto answer = lpstat_output();
  return answer ? printer_status_of(*answer) : printer_not_busy;
}

void printer_open() {
  if (device.pid >= 0) return;
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  // A queue client that gives up must not end the program: a write into its
  // closed pipe fails instead.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &device.old_broken_pipe);
  device.pid = start_child(lp_program, {"lp", "-s"}, in[0], -1);
  close(in[0]);
  if (device.pid < 0) {
    close(in[1]);
    sigaction(SIGPIPE, &device.old_broken_pipe, nullptr);
    return;
  }
  device.fd = in[1];
}

void printer_write(std::string_view line) {
  size_t done = 0;
  while (device.fd >= 0 && done < line.size()) {
    const ssize_t wrote =
        write(device.fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // The job has gone; the rest of the lines are not noticed missing.
      close(device.fd);
      device.fd = -1;
      return;
    }
    done += static_cast<size_t>(wrote);
  }
}

void printer_close() {
  if (device.pid < 0) return;
  if (device.fd >= 0) close(device.fd);
  reap(device.pid);
  sigaction(SIGPIPE, &device.old_broken_pipe, nullptr);
  device = printer_device{};
}
