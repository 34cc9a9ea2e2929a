/*
 * Runs a program on a pseudo-terminal and plays the terminal's part for it. Bytes the program
 * writes are read by take_output and passed to feed, which logs them, scans them for sixel
 * pictures and hands them to libvterm; replies from libvterm come back through vterm_hooks and are
 * written to the program or held. Nothing is read in the background: the screen moves on only
 * while one of the waits, or a write the program is slow to take, calls take_output. The wait
 * functions therefore double as the pump that keeps the program from blocking on a full terminal.
 */
#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

using clock_type = std::chrono::steady_clock;

namespace {

// libvterm's own reply to a primary attributes request. vterm_hooks::output compares whole replies
// with it, so it must match to the byte for the sixel answer to take its place.
constexpr std::string_view libvterm_primary_attributes = "\x1b[?1;2c";
// VT340-like: level 2 with sixel graphics (4) and colour (22).
constexpr std::string_view sixel_primary_attributes = "\x1b[?62;4;22c";
// XTSMGRAPHICS: the sixel graphics size asked, and xterm's answer.
constexpr std::string_view graphics_size_query = "\x1b[?2;1;0S";
constexpr std::string_view xterm_graphics_size = "\x1b[?2;0;1000;800S";

// The environment is built from nothing, so apart from PATH and HOME no variable of the test
// runner reaches the program unless the options name it.
std::vector<std::string> child_environment(const session_options& options) {
  std::vector<std::string> env;
  // The test's own values of these replace the inherited ones.
  auto given = [&options](std::string_view name) {
    for (const std::string& entry : options.extra_env) {
      // Asking for the "=" keeps a longer name such as PATHEXT from counting as PATH. An entry
      // "HOME=" with no value does count, and so hides the inherited one.
      if (entry.size() > name.size() && entry.starts_with(name) &&
          entry[name.size()] == '=') {
        return true;
      }
    }
    return false;
  };
  for (const char* name : {"PATH", "HOME"}) {
    if (given(name)) continue;
    if (const char* value = std::getenv(name)) {
      env.push_back(std::string(name) + "=" + value);
    }
  }
  if (options.term) env.push_back("TERM=" + *options.term);
  env.insert(env.end(), options.extra_env.begin(), options.extra_env.end());
  return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve; the
// null at the end is what marks the end of argv and envp.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Takes its reason from errno, so nothing that may change errno should come between the failed
// call and this one.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

struct vterm_hooks {
  // libvterm calls this from inside vterm_input_write whenever the emulated terminal has something
  // to say to the program.
  static void output(const char* bytes, std::size_t length, void* user) {
    auto* session = static_cast<terminal_session*>(user);
    std::string_view reply(bytes, length);
    switch (session->answers_) {
      case terminal_answers::nothing:
        return;
      case terminal_answers::as_sixel_terminal:
      case terminal_answers::as_xterm_sixel:
        if (reply == libvterm_primary_attributes) {
          reply = sixel_primary_attributes;
        }
        break;
      case terminal_answers::as_libvterm:
        break;
    }
    session->answer(reply);
  }

  static int term_prop(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<terminal_session*>(user)->cursor_visible_ = value->boolean;
    }
    return 1;
  }
};

namespace {

// Only property changes are followed as they happen; cell contents are fetched from libvterm when
// asked for. libvterm keeps the pointer to this table, so it must outlive every session.
const VTermScreenCallbacks screen_callbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = vterm_hooks::term_prop,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

}  // namespace

std::filesystem::path program_path(std::string_view name) {
  return std::filesystem::path(ZEL_BIN_DIR) / name;
}

terminal_session::terminal_session(const std::filesystem::path& executable,
                                   std::vector<std::string> arguments,
                                   const session_options& options)
    : rows_(options.rows),
      cols_(options.cols),
      answers_(options.answers),
      answers_held_(options.answers_held),
      grants_size_requests_(options.grants_size_requests) {
  if (rows_ < 1 || cols_ < 1 || rows_ > 500 || cols_ > 500) {
    throw std::invalid_argument("terminal size out of range");
  }
  // An empty argument list would leave the program without argv[0]; a list that is given must
  // already include it.
  if (arguments.empty()) arguments.push_back(executable.string());
  std::vector<std::string> env = child_environment(options);
  std::string path = executable.string();
  std::string dir = options.working_dir.string();
  // These arrays are made before the fork because the child may not allocate memory.
  std::vector<char*> argv = c_strings(arguments);
  std::vector<char*> envp = c_strings(env);

  // The child reports a failed start through this pipe; a successful exec
  // closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) fail("pipe2");

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    close(report[0]);
    close(report[1]);
    fail("forkpty");
  }
  if (pid_ == 0) {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    // An ignored signal stays ignored across exec, so without this the program would inherit the
    // test runner's choice.
    signal(SIGPIPE, SIG_DFL);
    int error = 0;
    // The folder changes before the exec, so a relative executable path is looked up from the
    // working folder.
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
      error = errno;
    } else {
      execve(path.c_str(), argv.data(), envp.data());
      error = errno;
    }
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    // Unlike exit, this runs no exit handlers and flushes no stdio buffers copied from the test
    // process.
    _exit(127);
  }
  // The parent's copy of the write end must go first, or the read below would never see end of
  // file after a successful exec. That read also means the constructor returns only once the
  // program is running.
  close(report[1]);
  int child_error = 0;
  ssize_t got;
  do {
    got = read(report[0], &child_error, sizeof child_error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got > 0) {
    // A throwing constructor gets no destructor call, so the child and the terminal are cleaned up
    // here. errno is set afterwards because both steps can change it.
    reap(0);
    close(master_);
    master_ = -1;
    errno = child_error;
    fail("cannot start " + path);
  }
  // Without this, the reads in take_output would block once the terminal is drained, and write_all
  // could not stop at its deadline.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  vterm_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, vterm_hooks::output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &screen_callbacks, this);
  vterm_screen_reset(screen_, 1);
  // Counting from the start makes a first wait_settled wait its full quiet time, even if the
  // program has written nothing yet.
  last_output_ = last_input_ = clock_type::now();
}

terminal_session::~terminal_session() {
  if (!reaped_) {
    // forkpty made the child leader of its own session and process group, so the negative number
    // also reaches children that stayed in that group. After reaping, the number may belong to
    // someone else, hence the check.
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    reap(0);
  }
  if (master_ >= 0) close(master_);
  if (vterm_) vterm_free(vterm_);
}

// With WNOHANG this looks once and returns false while the program runs; with 0 it blocks until
// the end. The exit status and peak memory are recorded a single time, and later calls just return
// true.
bool terminal_session::reap(int flags) {
  if (reaped_) return true;
  int raw = 0;
  rusage usage{};
  pid_t got;
  do {
    got = wait4(pid_, &raw, flags, &usage);
  } while (got < 0 && errno == EINTR);
  if (got != pid_) return false;
  reaped_ = true;
  peak_rss_kib_ = usage.ru_maxrss;
  if (WIFEXITED(raw)) {
    status_ = {exit_status::how::exited, WEXITSTATUS(raw)};
  } else {
    status_ = {exit_status::how::signalled, WTERMSIG(raw)};
  }
  return true;
}

void terminal_session::write_all(std::string_view bytes) {
  // The limit keeps a program that never reads its input from hanging the test; what is still
  // unwritten then is dropped.
  auto deadline = clock_type::now() + milliseconds(2000);
  while (!bytes.empty() && master_ >= 0 && clock_type::now() < deadline) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      // The program is not reading yet. Outside a reply, take in what it
      // writes meanwhile so that neither side waits on the other; a reply is
      // written from inside libvterm, which must not be fed again then.
      if (feeding_) {
        pollfd watch{master_, POLLOUT, 0};
        poll(&watch, 1, 10);
      } else {
        take_output(milliseconds(10));
      }
    } else if (written < 0 && errno != EINTR) {
      return;  // the terminal has hung up: the bytes have nowhere to go
    }
  }
}

void terminal_session::answer(std::string_view reply) {
  if (answers_held_) {
    held_answers_ += reply;
  } else {
    write_all(reply);
  }
}

void terminal_session::let_answers_go() {
  // The flag must fall before the write. write_all may take in output and so cause new answers; if
  // they were still held, they would be appended to the very string being written, and then
  // cleared unsent.
  answers_held_ = false;
  write_all(held_answers_);
  held_answers_.clear();
}

void terminal_session::feed(const char* bytes, std::size_t length) {
  output_.append(bytes, length);
  last_output_ = clock_type::now();
  sixels_.scan({bytes, length});
  // libvterm knows no graphics size; the answer goes before whatever
  // libvterm answers of the same bytes, as a terminal answers in order.
  if (answers_ == terminal_answers::as_xterm_sixel &&
      std::string_view(bytes, length).find(graphics_size_query) !=
          std::string_view::npos) {
    answer(xterm_graphics_size);
  }
  feeding_ = true;
  vterm_input_write(vterm_, bytes, length);
  feeding_ = false;
  if (!grants_size_requests_) return;
  // A request in one piece, as a program writes it.
  const std::string_view text(bytes, length);
  for (size_t at = text.find("\x1b[8;"); at != std::string_view::npos;
       at = text.find("\x1b[8;", at + 1)) {
    int rows = 0, cols = 0;
    char end = 0;
    // sscanf needs a terminated string, so a short piece is copied out. For "\x1b[8;30;100t" it
    // holds "30;100t", giving 30 rows, 100 columns and the closing 't'; rows come first here but
    // second in resize.
    const std::string request(text.substr(at + 4, 12));
    if (std::sscanf(request.c_str(), "%d;%d%c", &rows, &cols, &end) == 3 &&
        end == 't') {
      resize(cols, rows);
    }
  }
}

// Waits up to `timeout` for the first bytes, then reads what is there without waiting again. True
// means that something was read, even if the hang-up was found in the same call.
bool terminal_session::take_output(milliseconds timeout) {
  if (master_ < 0 || hung_up_) return false;
  pollfd watch{master_, POLLIN, 0};
  if (poll(&watch, 1, static_cast<int>(timeout.count())) <= 0) return false;
  bool took = false;
  char buffer[65536];
  // A program that never stops writing must not keep a wait from its
  // timeout: take at most this much before the caller looks again.
  for (std::size_t taken = 0; taken < (1u << 20);) {
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      feed(buffer, static_cast<std::size_t>(got));
      taken += static_cast<std::size_t>(got);
      took = true;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      // EIO (or end of file): every holder of the other side has gone, and
      // all it wrote has been read.
      if (got == 0 || errno != EAGAIN) hung_up_ = true;
      return took;
    }
  }
  return took;
}

bool terminal_session::wait_until(const std::function<bool()>& done,
                                  milliseconds timeout) {
  auto deadline = clock_type::now() + timeout;
  for (;;) {
    // The condition is tested before the time and the hang-up, so a zero timeout still gets one
    // look and the last output before a hang-up is still judged.
    if (done()) return true;
    auto left =
        std::chrono::duration_cast<milliseconds>(deadline - clock_type::now());
    if (left.count() <= 0) return false;
    if (master_ < 0 || hung_up_) {
      // The screen can no longer change.
      return false;
    }
    // Slices of at most 51 ms let a condition that depends on something other than output, such as
    // a file, be tested again while the program is silent.
    take_output(std::min(left, milliseconds(50)) + milliseconds(1));
  }
}

bool terminal_session::wait_for_text(std::string_view text,
                                     milliseconds timeout) {
  // The match is made within one row at a time and against code page 437 bytes, so text that wraps
  // to the next row is not found.
  return wait_until([&] { return find(text).has_value(); }, timeout);
}

bool terminal_session::wait_settled(milliseconds quiet, milliseconds timeout) {
  auto deadline = clock_type::now() + timeout;
  for (;;) {
    auto now = clock_type::now();
    // Input counts as activity too. If the last output was 200 ms ago and a key has just been
    // sent, a quiet time of 50 ms starts at the key; otherwise the wait would end before the
    // program could react.
    auto last = std::max(last_output_, last_input_);
    if (master_ < 0 || hung_up_ || now - last >= quiet) return true;
    if (now >= deadline) return false;
    auto until = std::min(last + quiet, deadline);
    // Rounding down would turn the last fraction of a millisecond into a zero timeout and spin;
    // 0.4 ms becomes 1 ms instead.
    take_output(std::chrono::ceil<milliseconds>(until - now));
  }
}

exit_status terminal_session::wait_exit(milliseconds timeout) {
  auto deadline = clock_type::now() + timeout;
  while (!reap(WNOHANG)) {
    // On a timeout the program is left running and status_ is returned without an exit recorded in
    // it.
    if (clock_type::now() >= deadline) return status_;
    // Reading keeps a program that writes a lot from blocking; once the
    // terminal has hung up, a short sleep stands in for the wait.
    if (master_ < 0 || hung_up_) {
      usleep(1000);
    } else {
      take_output(milliseconds(5));
    }
  }
  // What the program wrote before it ended is all in the terminal by now;
  // children it left behind may go on writing, so take only a short look.
  auto look_until = clock_type::now() + milliseconds(100);
  while (clock_type::now() < look_until && take_output(milliseconds(0))) {
  }
  return status_;
}

void terminal_session::send_text(std::string_view bytes) {
  last_input_ = clock_type::now();
  write_all(bytes);
}

std::string terminal_session::key_bytes(key k, cursor_keys mode) {
  static constexpr std::string_view function_keys[] = {
      "\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",   "\x1b[15~",
      "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  // Indexed by distance from key::up, so the order is up, down, left, right, which puts 'D' before
  // 'C'. Left in application mode is index 2 and gives ESC O D.
  static constexpr char cursor_finals[] = {'A', 'B', 'D', 'C'};
  switch (k) {
    case key::enter:
      return "\r";
    case key::escape:
      return "\x1b";
    case key::space:
      return " ";
    case key::backspace:
      return "\x7f";
    case key::ctrl_h:
      return "\b";
    case key::up:
    case key::down:
    case key::left:
    case key::right:
      return std::string(mode == cursor_keys::application ? "\x1bO" : "\x1b[") +
             cursor_finals[static_cast<int>(k) - static_cast<int>(key::up)];
    // Whatever has no case above is taken as a function key counted from f1, so a new key needs
    // its own case or it would index outside the table.
    default:
      return std::string(
          function_keys[static_cast<int>(k) - static_cast<int>(key::f1)]);
  }
}

void terminal_session::send_key(key k, cursor_keys mode) {
  send_text(key_bytes(k, mode));
}

void terminal_session::send_signal(int signal) {
  // Goes to the program alone, not its group, and not at all once reaped, when the process number
  // may have been reused.
  if (!reaped_) kill(pid_, signal);
}

// Closing this side hangs up the program's terminal. The -1 makes later waits and writes stop at
// once, while the last screen can still be read because libvterm's state is kept.
void terminal_session::close_terminal() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

// On Linux the master side reports the settings the program made on its own side. After
// close_terminal there is no descriptor to ask, and this throws.
termios terminal_session::modes() const {
  termios modes{};
  if (tcgetattr(master_, &modes) != 0) fail("tcgetattr");
  return modes;
}

void terminal_session::resize(int cols, int rows) {
  if (rows < 1 || cols < 1 || rows > 500 || cols > 500) {
    throw std::invalid_argument("terminal size out of range");
  }
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vterm_, rows, cols);
  if (master_ >= 0) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // The kernel signals SIGWINCH to the terminal's foreground group when the size changes.
    // libvterm already has the new size by then, so the redraw is laid out on the right screen.
    ioctl(master_, TIOCSWINSZ, &size);
  }
}
