/*
 * Runs a private print scheduler on a loopback port, with one queue whose device is a printer
 * played by a thread of this process, so that a test can read back the bytes of a job. A job goes
 * from a client to cupsd, from there through the socket backend to raw_printer, which adds its
 * bytes to printed_ when the connection ends. The thread shares its flags and results with callers
 * under mutex_, and a byte in the wake_ pipe makes it look at the flags again. print_server writes
 * its configuration into a temporary folder, starts cupsd and polls until the queue answers; the
 * failures start() detects leave a reason in unavailable_.
 */
#include "print_server.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr const char* scheduler = "/usr/sbin/cupsd";
// The queue's device is socket://, sent by this backend of the print server.
constexpr const char* socket_backend = "/usr/lib/cups/backend/socket";
// Covers the whole start, from launching the scheduler to the first answer about the queue. The
// message at the end of start() names the same 10 s.
constexpr milliseconds start_time = 10s;

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// The port in `address` is 0, so the system picks a free one, and getsockname reads back which.
// The caller owns the descriptor.
int listening_socket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    fail("listening socket");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A port on 127.0.0.1 that no one listens on just now.
int free_port() {
  int port = 0;
  // Closed again at once, so that the scheduler can bind the port itself.
  close(listening_socket(port));
  return port;
}

// Empties the wake pipe, so several wake-ups count as one. `fd` must be non-blocking: the loop
// ends when read finds nothing, where a blocking pipe would hang the thread.
void drain(int fd) {
  char bytes[64];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

// unique_ptr does not call this for a null pointer, so a failed connection needs no special case.
struct close_connection {
  void operator()(http_t* http) const { httpClose(http); }
};
using connection = std::unique_ptr<http_t, close_connection>;

connection connect_to(int port) {
  // Gives up after 1000 ms and then holds null, which callers must test for.
  return connection(httpConnect2("127.0.0.1", port, nullptr, AF_INET,
                                 HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr));
}

// Starts `argv` (a full path first) with `env`, its output into `log` (or
// nowhere); -1 when it cannot be started.
pid_t start_process(const std::vector<std::string>& argv,
                    const std::vector<std::string>& env,
                    const std::filesystem::path& log) {
  // Both lists are built before the fork and point into the caller's strings. The child of a
  // process with threads may not safely allocate before execve, and raw_printer's thread is
  // already running when the scheduler starts.
  std::vector<char*> args, envp;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = fork();
  // The parent leaves here with the child's pid, or with -1 when fork failed. A program that
  // cannot be executed shows only later, as exit status 127.
  if (pid != 0) return pid;
  // A session of its own keeps signals from the test's terminal, such as Ctrl-C, away from the
  // child.
  setsid();
  const int in = open("/dev/null", O_RDONLY);
  const int out = log.empty() ? open("/dev/null", O_WRONLY)
                              : open(log.c_str(), O_WRONLY | O_CREAT, 0644);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(out, STDERR_FILENO);
  execve(args[0], args.data(), envp.data());
  // _exit rather than exit, so the child neither runs the parent's exit handlers nor writes out
  // its copied stdio buffers.
  _exit(127);
}

// Reaps the child and folds both endings into one number, as a shell does: exit 3 gives 3, death
// by SIGKILL (9) gives 137. A wait broken off by a signal is repeated.
int wait_status(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The last 600 bytes, for an error message: of a 1000 byte log, those from offset 400 on. A file
// that cannot be opened gives an empty string, so the message can be built anyway.
std::string tail_of(const std::filesystem::path& file) {
  std::string text;
  FILE* f = std::fopen(file.c_str(), "r");
  if (f == nullptr) return "";
  char block[512];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
  std::fclose(f);
  return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

}  // namespace

// ---- raw_printer ----------------------------------------------------------

raw_printer::raw_printer() {
  // The listener and the pipe must exist before the thread starts, since serve() polls both from
  // its first round.
  listener_ = listening_socket(port_);
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) fail("pipe");
  thread_ = std::thread([this] { serve(); });
}

// The order matters: set the flag, wake the thread, join it, and only then close the descriptors
// it polls.
raw_printer::~raw_printer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The result is ignored on purpose: the write can fail because the pipe is full, and then a
  // wake-up is already waiting.
  if (write(wake_[1], "x", 1) < 0) {
  }
  thread_.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

// Stops or resumes reading without closing the connection, so a sender stalls once the socket
// buffers are full. The wake-up is needed because the thread may be in an endless poll set up with
// the old value.
void raw_printer::hold(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  if (write(wake_[1], "x", 1) < 0) {
  }
}

// Holds ended jobs only, one after another with nothing between them.
std::string raw_printer::printed() const {
  std::lock_guard lock(mutex_);
  return printed_;
}

// `jobs` is the total since the printer was made, not the number still to come: to wait for a
// second job, pass 2.
bool raw_printer::wait_for_jobs(int jobs, milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return jobs_ended_ >= jobs; });
}

// Takes one connection at a time; others wait in the listener's backlog. Both polls have no time
// limit, so a change of flag is noticed only through the wake pipe.
void raw_printer::serve() {
  auto stopping = [this] {
    std::lock_guard lock(mutex_);
    return stopping_;
  };
  auto held = [this] {
    std::lock_guard lock(mutex_);
    return held_;
  };
  while (!stopping()) {
    pollfd ready[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(ready, 2, -1) <= 0) continue;
    if (ready[1].revents & POLLIN) drain(wake_[0]);
    if (!(ready[0].revents & POLLIN)) continue;
    const int job = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (job < 0) continue;
    // Counted on accept, so a job that is held or still sending is in this count but not yet in
    // jobs_ended_.
    ++connections_;
    std::string bytes;
    bool ended = false;
    while (!ended && !stopping()) {
      // poll skips an entry with a negative descriptor, so while the printer is held neither data
      // nor a hangup on the job wakes the loop, only the pipe does.
      pollfd wait[2] = {{held() ? -1 : job, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (poll(wait, 2, -1) <= 0) continue;
      if (wait[1].revents & POLLIN) drain(wake_[0]);
      if (!(wait[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char block[4096];
      const ssize_t n = read(job, block, sizeof block);
      if (n > 0) {
        bytes.append(block, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // The sender closing the connection ends the job, and so does a read error; in both cases
        // the bytes received so far are kept.
        ended = true;
      }
    }
    close(job);
    // A job cut short by the destructor is dropped. Text and count change under one lock, so
    // whoever sees the count also finds the whole job in printed().
    if (ended) {
      std::lock_guard lock(mutex_);
      printed_ += bytes;
      ++jobs_ended_;
      changed_.notify_all();
    }
  }
}

// ---- print_server ---------------------------------------------------------

print_server::print_server(print_server_options options) {
  // This is the case of a scheduler that runs but never answered in time. If it ended by itself,
  // start() has already reaped it and set pid_ to -1.
  if (!start(options) && pid_ > 0) {
    kill(pid_, SIGKILL);
    wait_status(pid_);
    pid_ = -1;
  }
}

// Allows 100 rounds of 50 ms, about 5 s, for an orderly end before SIGKILL. The folder and the
// printer are members, so they outlast the scheduler.
print_server::~print_server() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    usleep(50'000);
  }
  kill(pid_, SIGKILL);
  wait_status(pid_);
}

bool print_server::start(const print_server_options& options) {
  if (access(scheduler, X_OK) != 0) {
    unavailable_ = std::string(scheduler) +
                   " is not installed (scripts/deps.sh installs cups-daemon)";
    return false;
  }
  // Checked up front because the scheduler runs the backend only when there is a job to send.
  if (access(socket_backend, X_OK) != 0) {
    unavailable_ = std::string(socket_backend) +
                   " is not installed (scripts/deps.sh installs cups)";
    return false;
  }
  const std::filesystem::path& dir = folder_.path();
  // Run as root, the scheduler starts the queue's backend as its own user,
  // who must reach the spooled job.
  chmod(dir.c_str(), 0755);
  for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd"}) {
    std::filesystem::create_directory(dir / sub);
  }
  port_ = free_port();
  // Refuses only the requests that create or send a job. Other requests fall to <Limit All> below,
  // so the queue still reports its state and start() succeeds.
  const std::string refuse =
      options.refuse_jobs ? "  <Limit Create-Job Print-Job Send-Document>\n"
                            "    AuthType Basic\n"
                            "    Require user nobody-at-all\n"
                            "  </Limit>\n"
                          : "";
  folder_.write_file("cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                       "\n"
                                       "LogLevel warn\n"
                                       "Browsing No\n"
                                       "BrowseLocalProtocols none\n"
                                       "DefaultAuthType None\n"
                                       "DefaultEncryption Never\n"
                                       "WebInterface No\n"
                                       "<Location />\n"
                                       "  Order allow,deny\n"
                                       "  Allow all\n"
                                       "</Location>\n"
                                       "<Policy default>\n" +
                                       refuse +
                                       "  <Limit All>\n"
                                       "    Order allow,deny\n"
                                       "    Allow all\n"
                                       "  </Limit>\n"
                                       "</Policy>\n");
  // Keeps the spool, caches and logs inside the temporary folder, apart from those of a print
  // service on the same machine.
  const std::string d = dir.string();
  std::string files = "ServerRoot " + d + "\n";
  for (const auto& [directive, place] : {std::pair{"RequestRoot", "/spool"},
                                         {"TempDir", "/tmp"},
                                         {"CacheDir", "/cache"},
                                         {"StateDir", "/state"},
                                         {"ErrorLog", "/log/error_log"},
                                         {"AccessLog", "/log/access_log"},
                                         {"PageLog", "/log/page_log"},
                                         {"Printcap", "/printcap"}}) {
    files += std::string(directive) + " " + d + place + "\n";
  }
  folder_.write_file("cups-files.conf", files);
  // Written before the start, so the queue exists from the scheduler's first moment.
  // <DefaultPrinter makes it the one a client gets without naming a printer. The device port is
  // known because printer_ is already listening.
  folder_.write_file(
      "printers.conf",
      std::string(options.default_queue ? "<DefaultPrinter " : "<Printer ") +
          queue +
          ">\nDeviceURI socket://127.0.0.1:" + std::to_string(printer_.port()) +
          "\nState Idle\nAccepting Yes\n</Printer>\n");
  // -f keeps cupsd in the foreground, so pid_ stays the scheduler's own; in the background it
  // would fork and the pid known here would end at once.
  pid_ = start_process(
      {scheduler, "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"},
      {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL=C"},
      dir / "log" / "cupsd.out");
  if (pid_ < 0) {
    unavailable_ = std::string("cannot start ") + scheduler;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + start_time;
  while (std::chrono::steady_clock::now() < deadline) {
    // Asks for the queue rather than just for an open port, so success means that a client can
    // find the printer.
    if (queue_state()) return true;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // waitpid has reaped the process, so its number may be given to another; -1 keeps the
      // constructor and destructor from signalling it.
      pid_ = -1;
      unavailable_ =
          "cupsd ended at start: " + tail_of(dir / "log" / "cupsd.out") +
          tail_of(dir / "log" / "error_log");
      return false;
    }
    usleep(50'000);
  }
  unavailable_ =
      "cupsd did not answer within 10 s: " + tail_of(dir / "log" / "error_log");
  return false;
}

// For the program under test. HOME points into the folder so that the user's own print settings
// play no part.
std::vector<std::string> print_server::client_environment() const {
  return {"CUPS_SERVER=127.0.0.1:" + std::to_string(port_),
          "HOME=" + folder_.path().string()};
}

// `program` is a bare name from /usr/sbin that takes -h and a queue. Waits for it to end and
// returns its status, 128 plus the signal number if one killed it, or -1 if fork failed.
int print_server::administer(const std::string& program) {
  const pid_t pid =
      start_process({"/usr/sbin/" + program, "-h",
                     "127.0.0.1:" + std::to_string(port_), queue},
                    {"PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                     "HOME=" + folder_.path().string(), "LC_ALL=C"},
                    {});
  return pid < 0 ? -1 : wait_status(pid);
}

// True means that the scheduler has accepted the job, not that it was printed; wait_for_jobs on
// the printer tells that. A job number of 0 means it was refused.
bool print_server::submit(const std::string& bytes) {
  const connection http = connect_to(port_);
  if (!http) return false;
  // The job's printer is named by its address on this server.
  cupsSetServer(("127.0.0.1:" + std::to_string(port_)).c_str());
  const int job = cupsCreateJob(http.get(), queue, "another job", 0, nullptr);
  if (job == 0) return false;
  // The raw format has the bytes passed on without conversion, and the final 1 marks this as the
  // job's last document.
  if (cupsStartDocument(http.get(), queue, job, "another job", CUPS_FORMAT_RAW,
                        1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  cupsWriteRequestData(http.get(), bytes.data(), bytes.size());
  return cupsFinishDocument(http.get(), queue) == IPP_STATUS_OK;
}

// Opens a new connection for each question. Empty when the server does not answer, does not know
// the queue or gives no state; start() relies on this to keep polling.
std::optional<int> print_server::queue_state() const {
  const connection http = connect_to(port_);
  if (!http) return std::nullopt;
  cups_dest_t* dest = cupsGetNamedDest(http.get(), queue, nullptr);
  if (dest == nullptr) return std::nullopt;
  const char* state =
      cupsGetOption("printer-state", dest->num_options, dest->options);
  std::optional<int> value;
  // `state` points into `dest`, so it has to be turned into a number before cupsFreeDests.
  if (state != nullptr) value = std::atoi(state);
  cupsFreeDests(1, dest);
  return value;
}

// Returns the last state seen, so a failed check shows what the queue was doing; 0 stands for no
// answer. It asks at least once, even with a timeout of zero.
int print_server::wait_for_state(int state, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const int now = queue_state().value_or(0);
    if (now == state || std::chrono::steady_clock::now() >= deadline) {
      return now;
    }
    usleep(20'000);
  }
}
