#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/graphics_mode.h"
#include "platform/screen_writer.h"
#include "platform/term_caps.h"

namespace {

constexpr std::string_view too_small_text =
    "ZEL Math needs a window of at least 80 columns by 25 rows: please "
    "enlarge it.";

// The request broken between words to fit a terminal `cols` wide.
std::string wrapped(std::string_view text, int cols) {
  std::string out;
  int line = 0;
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    const int length = static_cast<int>(word.size());
    if (line > 0 && line + 1 + length > cols) {
      out += "\r\n";
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += length;
    text.remove_prefix(blank == std::string_view::npos ? text.size()
                                                       : blank + 1);
  }
  return out;
}

// The signal handlers only note what happened and wake the main flow
// through this pipe; everything else is done there.
int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t resize_seen = 0;
volatile sig_atomic_t end_requested = 0;

void wake_main_flow() {
  int saved = errno;
  char byte = 0;
  ssize_t ignored = write(wake_pipe[1], &byte, 1);
  (void)ignored;  // a full pipe wakes the main flow all the same
  errno = saved;
}

void on_resize(int) {
  resize_seen = 1;
  wake_main_flow();
}

void on_end_request(int) {
  end_requested = 1;
  wake_main_flow();
}

struct session {
  machine_state machine;
  key_decoder keys;
  std::optional<screen_writer> writer;  // only where a terminal shows us
  termios found{};
  bool released = true;
  bool output_failed = false;
  int rows = text_rows;
  int cols = text_cols;
  bool too_small_shown = false;
  bool input_ended = false;
  uint64_t escape_deadline = 0;
  // An ESC with nothing after it for this long is the ESC key.
  uint64_t escape_wait_ms = escape_delay_ms(std::getenv("ESCDELAY"));
  void (*hangup_handler)() = nullptr;
  bool hangup_running = false;
  // mode 4: what the terminal shows of it
  bool frame_due = false;
  bool frame_clears = false;
  std::array<uint8_t, graphics_bytes> picture_shown{};
  text_grid grid_shown{};
};

session* current = nullptr;

bool shows_screen() {
  return current->writer.has_value();
}

void write_out(std::string_view bytes) {
  session& s = *current;
  while (!bytes.empty() && !s.output_failed) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      poll(&p, 1, -1);
    } else {
      s.output_failed = true;  // the terminal is gone
    }
  }
}

void read_size() {
  session& s = *current;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      size.ws_row > 0) {
    s.rows = size.ws_row;
    s.cols = size.ws_col;
  }
}

void enter_raw_mode() {
  session& s = *current;
  termios raw = s.found;
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  // Ctrl-C still interrupts; Ctrl-Z and Ctrl-\ are plain keys, since a
  // stopped or dumped program would leave the terminal raw.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  write_out(s.writer->caps().keypad_on);
  s.released = false;
}

void restore_terminal() {
  session& s = *current;
  if (!shows_screen() || s.released) return;
  write_out(s.writer->caps().keypad_off);
  tcsetattr(STDIN_FILENO, TCSANOW, &s.found);
  s.released = true;
}

void finish() {
  if (current == nullptr || !shows_screen() || current->released) return;
  terminal_sync();
  session& s = *current;
  std::string out = s.writer->reset_sequence();
  if (std::getenv(screen_handoff_variable) == nullptr) {
    out += s.writer->move(text_rows - 1, 0);
    out += "\r\n";  // the shell's prompt comes below the screen
  }
  write_out(out);
  restore_terminal();
}

void install_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

session* start() {
  auto* s = new session;
  current = s;
  for (int i = 0; i < text_bytes; i += 2) {
    s->machine.text[i] = ' ';
    s->machine.text[i + 1] = 7;
  }
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
  }
  install_handler(SIGWINCH, on_resize);
  install_handler(SIGHUP, on_end_request);
  install_handler(SIGTERM, on_end_request);
  install_handler(SIGINT, on_end_request);

  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
      tcgetattr(STDIN_FILENO, &s->found) == 0) {
    if (auto caps = load_term_caps(nullptr, STDOUT_FILENO)) {
      s->keys = key_decoder(caps->keys);
      s->writer.emplace(std::move(*caps));
      s->machine.text_mode = s->machine.mode = s->writer->video_mode();
      read_size();
      enter_raw_mode();
      std::atexit(finish);
    }
  }
  return s;
}

session& state() {
  static session* s = start();
  return *s;
}

cursor_view cursor_of(const machine_state& m) {
  cursor_view view;
  view.row = m.cursor.row;
  view.col = m.cursor.col;
  view.visible = (m.cursor_start & 0x20) == 0;
  view.block =
      m.cursor_start <= m.cursor_end && m.cursor_end - m.cursor_start >= 3;
  return view;
}

void sync_graphics(std::string& out) {
  session& s = state();
  const machine_state& m = s.machine;
  bool changed = s.picture_shown != m.picture ||
                 std::memcmp(s.grid_shown, m.grid, sizeof m.grid) != 0;
  if (!s.frame_due && !changed) return;
  const term_caps& caps = s.writer->caps();
  if (s.frame_clears) {
    out += caps.attributes_off;
    out += caps.cursor_hide;
    out += caps.clear_all;
    s.frame_clears = false;
  }
  out += s.writer->move(0, 0);
  out += graphics_mode_frame(m.picture.data(), m.grid, s.cols, s.rows);
  s.picture_shown = m.picture;
  std::memcpy(s.grid_shown, m.grid, sizeof m.grid);
  s.frame_due = false;
}

void drain_wake_pipe() {
  char buffer[64];
  while (read(wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

[[noreturn]] void hang_up() {
  session& s = state();
  // A handler that waits again finds the hangup still there and ends here.
  if (!s.hangup_running && s.hangup_handler != nullptr) {
    s.hangup_running = true;
    s.hangup_handler();
  }
  terminal_exit(-99);
}

// What the signal handlers noted: a new terminal size is shown at once, an
// end request ends the program.
bool text_screen_hidden(const session& s) {
  return s.machine.mode != 4 && (s.rows < text_rows || s.cols < text_cols);
}

void handle_signals() {
  if (end_requested) hang_up();
  if (resize_seen) terminal_sync();
}

void read_keys() {
  session& s = state();
  char buffer[256];
  ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    s.keys.feed(buffer, static_cast<size_t>(n));
    if (s.keys.incomplete())
      s.escape_deadline = clock_milliseconds() + s.escape_wait_ms;
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    s.input_ended = true;
  }
}

}  // namespace

machine_state& machine() {
  return state().machine;
}

key_decoder& terminal_keys() {
  return state().keys;
}

void terminal_sync() {
  session& s = state();
  if (!shows_screen() || s.released) return;
  machine_state& m = s.machine;
  std::string out;
  if (resize_seen) {
    resize_seen = 0;
    read_size();
    s.writer->redraw_all();
    s.too_small_shown = false;
    s.frame_due = s.frame_clears = true;
  }
  for (; m.bells > 0; --m.bells) out += s.writer->caps().beep;
  if (m.mode == 4) {
    sync_graphics(out);
  } else if (text_screen_hidden(s)) {
    if (!s.too_small_shown) {
      const term_caps& caps = s.writer->caps();
      out += caps.attributes_off;
      out += caps.clear_all;
      out += s.writer->move(0, 0);
      out += wrapped(too_small_text, s.cols);
      s.writer->redraw_all();
      s.too_small_shown = true;
    }
  } else {
    out += s.writer->update(m.text.data(), cursor_of(m), s.rows);
  }
  write_out(out);
}

bool terminal_wait_for_key(std::optional<uint64_t> deadline_ms) {
  session& s = state();
  terminal_sync();
  bool last_look = false;
  for (;;) {
    handle_signals();
    // While the window is too small to show the text screen, keys are held
    // until it is shown again: the student never acts on a screen unseen.
    if (s.keys.has_key() && !text_screen_hidden(s)) return true;
    // Keys that came before the end of the input are still taken.
    if (s.input_ended) hang_up();
    uint64_t now = clock_milliseconds();
    if (s.keys.incomplete() && now >= s.escape_deadline) {
      s.keys.escape_timeout();
      continue;
    }
    int timeout = -1;
    if (deadline_ms && now >= *deadline_ms) {
      // One look at what has arrived meanwhile, then the answer.
      if (last_look) return false;
      last_look = true;
      timeout = 0;
    } else if (deadline_ms) {
      timeout =
          static_cast<int>(std::min<uint64_t>(*deadline_ms - now, 1 << 30));
    }
    if (s.keys.incomplete()) {
      int left = static_cast<int>(s.escape_deadline - now);
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, 2, timeout) <= 0) continue;
    if (fds[0].revents & POLLIN) drain_wake_pipe();
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) read_keys();
    if (fds[1].revents & POLLNVAL) s.input_ended = true;
  }
}

void terminal_sleep_until(uint64_t deadline_ms) {
  terminal_sync();
  for (;;) {
    handle_signals();
    uint64_t now = clock_milliseconds();
    if (now >= deadline_ms) return;
    pollfd wake{wake_pipe[0], POLLIN, 0};
    int timeout =
        static_cast<int>(std::min<uint64_t>(deadline_ms - now, 1 << 30));
    if (poll(&wake, 1, timeout) > 0) drain_wake_pipe();
  }
}

void terminal_release() {
  session& s = state();
  terminal_sync();
  if (!shows_screen()) return;
  write_out(s.writer->reset_sequence());
  restore_terminal();
}

void terminal_reclaim(bool redraw) {
  session& s = state();
  if (!shows_screen()) return;
  enter_raw_mode();
  // The terminal may have changed size while it was away.
  int rows = s.rows;
  int cols = s.cols;
  read_size();
  if (redraw || rows != s.rows || cols != s.cols) {
    s.writer->redraw_all();
    s.too_small_shown = false;
    s.frame_due = s.frame_clears = true;
  }
}

bool terminal_enter_graphics() {
  session& s = state();
  if (!shows_screen()) return false;
  if (!graphics_mode_available(STDIN_FILENO, STDOUT_FILENO,
                               s.machine.text_mode == 3, s.keys)) {
    return false;
  }
  machine_state& m = s.machine;
  m.picture.fill(0);
  std::memset(m.grid, 0, sizeof m.grid);
  m.mode = 4;
  m.cursor = {};
  s.frame_due = s.frame_clears = true;
  // The terminal no longer shows the text screen.
  s.writer->redraw_all();
  return true;
}

void terminal_leave_graphics() {
  session& s = state();
  write_out(graphics_mode_leave());
  s.machine.mode = s.machine.text_mode;
  s.writer->redraw_all();
}

void terminal_set_hangup_handler(void (*handler)()) {
  state().hangup_handler = handler;
}

void terminal_exit(int status) {
  state();
  finish();
  std::fflush(nullptr);
  std::exit(status);
}
