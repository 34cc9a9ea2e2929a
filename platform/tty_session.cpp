#include "tty_session.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#include "cp437.h"
#include "term_caps.h"
#include "write_all.h"

volatile sig_atomic_t resize_seen = 0;
volatile sig_atomic_t end_requested = 0;

namespace {

// The signal handlers only note what happened and wake the main flow
// through this pipe; everything else is done there.
int wake_pipe[2] = {-1, -1};

void wake_main_flow() {
  const int saved = errno;
  const char byte = 0;
  const ssize_t ignored = write(wake_pipe[1], &byte, 1);
  (void)ignored;  // a full pipe wakes the main flow all the same
  errno = saved;
}

void on_resize(int) {
  resize_seen = 1;
  wake_main_flow();
}

// The child that a parent waiting for it passes a request to end on to, so
// that the running program ends as it would itself (saving what it saves on
// a hang-up) and the parent ends after it.
volatile sig_atomic_t end_forward_pid = 0;

void on_end_request(int signal_number) {
  end_requested = 1;
  if (end_forward_pid > 0) kill(end_forward_pid, signal_number);
  wake_main_flow();
}

constexpr int end_signals[] = {SIGHUP, SIGTERM, SIGINT};
constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What a crash needs to give the terminal back, made ready while the
// session runs, so that the handler only writes bytes and sets modes: no
// allocation, no locks, nothing but async-signal-safe calls.
struct crash_restore {
  volatile sig_atomic_t armed = 0;  // the terminal is raw just now
  termios found{};
  char bytes[512] = {};
  size_t length = 0;
};
crash_restore on_crash;

void restore_after_crash() {
  if (!on_crash.armed) return;
  on_crash.armed = 0;
  write_all(STDOUT_FILENO, std::string_view(on_crash.bytes, on_crash.length));
  tcsetattr(STDIN_FILENO, TCSANOW, &on_crash.found);
}

// What handled each crash signal before us (the default, or a sanitizer's
// or a fuzzer's report): it takes the signal once the terminal is back.
struct sigaction before_us[std::size(fatal_signals)];

// The terminal back as found, then the signal to whoever had it before
// (by default the signal's own end, a core dump where the system keeps one).
void on_fatal_signal(int signal_number) {
  restore_after_crash();
  for (size_t i = 0; i < std::size(fatal_signals); ++i) {
    if (fatal_signals[i] == signal_number) {
      sigaction(signal_number, &before_us[i], nullptr);
    }
  }
  raise(signal_number);
}

std::terminate_handler default_terminate = nullptr;

// An exception that nobody caught: the terminal back first, so that the
// runtime's message about it can be read.
void on_terminate() {
  restore_after_crash();
  if (default_terminate != nullptr) default_terminate();
  std::abort();
}

// A stack of its own for the crash handlers, which must run when the
// program's stack is what overflowed.
alignas(16) char crash_stack[64 * 1024];

void install_handler(int signal_number, void (*handler)(int), int flags,
                     struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, previous);
}

void install_crash_handlers() {
  stack_t stack{};
  stack.ss_sp = crash_stack;
  stack.ss_size = sizeof crash_stack;
  const bool own_stack = sigaltstack(&stack, nullptr) == 0;
  for (size_t i = 0; i < std::size(fatal_signals); ++i) {
    install_handler(fatal_signals[i], on_fatal_signal,
                    SA_RESETHAND | (own_stack ? SA_ONSTACK : 0), &before_us[i]);
  }
  default_terminate = std::set_terminate(on_terminate);
}

// What the crash handler writes: attributes off, the cursor in the
// terminal's own shape, the keypad as found and, where the shell comes next,
// the line below the screen.
void prepare_crash_restore(const terminal_state& t) {
  const term_caps& caps = t.writer->caps();
  std::string out = caps.attributes_off + caps.cursor_show +
                    caps.cursor_style_reset + caps.keypad_off;
  if (t.holds_alternate) {
    out += caps.alternate_off;
  } else if (std::getenv(screen_handoff_variable) == nullptr) {
    out += term_param(caps.move_cursor, text_rows - 1, 0) + "\r\n";
  }
  on_crash.found = t.found;
  on_crash.length = std::min(out.size(), sizeof on_crash.bytes);
  std::memcpy(on_crash.bytes, out.data(), on_crash.length);
}

bool set_modes(const termios& modes) {
  int result;
  do {
    result = tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// The rows of the text screen down to the last that holds something, as
// lines of plain text: a fatal error's lines, shown again on the shell's
// screen once the alternate screen is gone.
std::string text_screen_lines(const machine_state& m) {
  std::string lines[text_rows];
  int last = -1;
  for (int row = 0; row < text_rows; ++row) {
    std::string& line = lines[row];
    for (int col = 0; col < text_cols; ++col) {
      line += cp437_to_utf8(m.text[(row * text_cols + col) * 2]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) last = row;
  }
  std::string out;
  for (int row = 0; row <= last; ++row) out += lines[row] + "\r\n";
  return out;
}

// The xterm window operation that asks for a text area of rows x cols.
std::string size_request(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

// Who switches the terminal to its alternate screen and back: the first
// program of the session. A program that replaced it holds the screen it
// switched to; its children find the screen held by their parent.
// A program started after one that kept the screen on takes it over.
enum class alternate_screen { take, held_already, parent_holds, passed_on };

alternate_screen alternate_screen_role() {
  const char* holder = std::getenv(screen_holder_variable);
  if (holder == nullptr) return alternate_screen::take;
  const std::string pid = holder;
  if (pid == screen_passed_on) return alternate_screen::passed_on;
  if (pid == std::to_string(getpid())) return alternate_screen::held_already;
  if (pid == std::to_string(getppid())) return alternate_screen::parent_holds;
  return alternate_screen::take;  // left by a session that has ended
}

}  // namespace

void tty_finish() {
  terminal_state& t = the_terminal();
  if (!t.shows_screen() || t.released) return;
  terminal_sync();
  terminal_wait_for_answers();
  std::string out = t.writer->reset_sequence();
  // What a fatal error wrote is shown on the shell's screen, not kept.
  if (t.keeps_alternate && t.exit_status != 99) {
    terminal_write(t, out);
    tty_restore(t);
    return;
  }
  if (t.holds_alternate) {
    const term_caps& caps = t.writer->caps();
    // The window as it was found, where the session made it a row taller.
    if (const char* found = std::getenv(rows_found_variable)) {
      read_terminal_size(t);
      if (t.rows == text_rows) out += size_request(std::atoi(found), t.cols);
    }
    out += caps.title_pop;
    out += caps.alternate_off;
    // What a fatal error wrote would go with the alternate screen.
    if (t.exit_status == 99 && t.machine.mode != 4) {
      out += text_screen_lines(t.machine);
    }
  } else if (std::getenv(screen_handoff_variable) == nullptr) {
    out += t.writer->move(text_rows - 1, 0);
    out += "\r\n";  // the shell's prompt comes below the screen
  }
  terminal_write(t, out);
  tty_restore(t);
}

void terminal_keep_screen() {
  terminal_state& t = the_terminal();
  t.keeps_alternate =
      t.holds_alternate && std::getenv(screen_keep_variable) != nullptr;
}

void tty_forward_end_requests(pid_t child) {
  end_forward_pid = child;
}

sigset_t tty_handled_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : end_signals) sigaddset(&set, s);
  sigaddset(&set, SIGWINCH);
  return set;
}

bool tty_start(terminal_state& t) {
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
  }
  install_handler(SIGWINCH, on_resize, SA_RESTART);
  for (int s : end_signals) install_handler(s, on_end_request, SA_RESTART);
  install_crash_handlers();
  // A signal that came while the program that started us handed over is
  // taken now that the handlers are in place.
  const sigset_t handled = tty_handled_signals();
  sigprocmask(SIG_UNBLOCK, &handled, nullptr);

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) ||
      tcgetattr(STDIN_FILENO, &t.found) != 0) {
    return false;
  }
  auto caps = load_term_caps(nullptr, STDOUT_FILENO);
  if (!caps) return false;
  // NO_COLOR (set and not empty) asks for no colours: the screen is then
  // that of a monochrome adapter, its attributes and no graphics mode.
  if (const char* no_colour = std::getenv("NO_COLOR");
      no_colour != nullptr && *no_colour != '\0') {
    caps->colours = 0;
  }
  t.keys = key_decoder(caps->keys);
  const alternate_screen role = caps->alternate_on.empty()
                                    ? alternate_screen::parent_holds
                                    : alternate_screen_role();
  t.holds_alternate = role != alternate_screen::parent_holds;
  t.writer.emplace(std::move(*caps), screen_reader_mode());
  read_terminal_size(t);
  if (!tty_enter_raw_mode(t)) {
    t.writer.reset();  // a terminal that keeps its modes cannot play the PC
    return false;
  }
  if (role == alternate_screen::take) {
    const term_caps& caps = t.writer->caps();
    std::string out = caps.alternate_on + caps.title_push;
    // A window one row short of the screen is asked for the row; where the
    // terminal does not grant it, the screen is shown in the rows there are.
    if (caps.takes_size_requests && t.rows == text_rows - 1 &&
        t.cols >= text_cols) {
      out += size_request(text_rows, t.cols);
      setenv(rows_found_variable, std::to_string(t.rows).c_str(), 1);
    }
    terminal_write(t, out);
    setenv(screen_holder_variable, std::to_string(getpid()).c_str(), 1);
  } else if (role == alternate_screen::passed_on) {
    setenv(screen_holder_variable, std::to_string(getpid()).c_str(), 1);
  }
  std::atexit(tty_finish);
  return true;
}

bool tty_enter_raw_mode(terminal_state& t) {
  termios raw = t.found;
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  // Ctrl-C still interrupts; Ctrl-Z and Ctrl-\ are plain keys, since a
  // stopped or dumped program would leave the terminal raw.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (!set_modes(raw)) return false;
  prepare_crash_restore(t);
  on_crash.armed = 1;
  terminal_write(t, t.writer->caps().keypad_on);
  t.released = false;
  return true;
}

void tty_restore(terminal_state& t) {
  if (!t.shows_screen() || t.released) return;
  on_crash.armed = 0;
  terminal_write(t, t.writer->caps().keypad_off);
  // Nothing more can be done where the terminal refuses: it has gone.
  if (!set_modes(t.found)) t.output_failed = true;
  t.released = true;
}

int tty_wake_fd() {
  return wake_pipe[0];
}

void tty_drain_wake() {
  char buffer[64];
  while (read(wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}
