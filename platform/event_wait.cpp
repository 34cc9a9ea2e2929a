// The event wait: keys, signals and deadlines, met by sleeping in the
// kernel until one of them comes.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "graphics_mode.h"
#include "terminal.h"
#include "terminal_state.h"
#include "tty_session.h"

namespace {

[[noreturn]] void hang_up() {
  terminal_state& t = the_terminal();
  // A handler that waits again finds the hangup still there and ends here.
  if (!t.hangup_running && t.hangup_handler != nullptr) {
    t.hangup_running = true;
    t.hangup_handler();
  }
  terminal_exit(-99);
}

// What the signal handlers noted: a new terminal size is shown at once, an
// end request ends the program.
void handle_signals() {
  if (end_requested) hang_up();
  if (resize_seen) terminal_sync();
}

// The terminal's answers among the keys go to the question they answer.
void pass_answers(terminal_state& t) {
  while (t.keys.has_answer()) graphics_mode_take_answer(t.keys.take_answer());
}

void read_keys(terminal_state& t) {
  char buffer[256];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    t.keys.feed(buffer, static_cast<size_t>(n));
    pass_answers(t);
    if (t.keys.incomplete())
      t.escape_deadline = clock_milliseconds() + t.escape_wait_ms;
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    t.input_ended = true;
  }
}

int poll_timeout(uint64_t deadline_ms, uint64_t now) {
  return static_cast<int>(std::min<uint64_t>(deadline_ms - now, 1 << 30));
}

}  // namespace

bool terminal_wait_for_key(std::optional<uint64_t> deadline_ms, bool sync) {
  terminal_state& t = the_terminal();
  if (sync) terminal_sync();
  bool last_look = false;
  for (;;) {
    handle_signals();
    // While the window is too small to show the text screen, keys are held
    // until it is shown again: the student never acts on a screen unseen.
    if (t.keys.has_key() && !text_screen_hidden(t)) return true;
    // Keys that came before the end of the input are still taken.
    if (t.input_ended) hang_up();
    const uint64_t now = clock_milliseconds();
    if (t.keys.incomplete() && now >= t.escape_deadline) {
      t.keys.escape_timeout();
      pass_answers(t);
      continue;
    }
    int timeout = -1;
    if (deadline_ms && now >= *deadline_ms) {
      // One look at what has arrived meanwhile, then the answer.
      if (last_look) return false;
      last_look = true;
      timeout = 0;
    } else if (deadline_ms) {
      timeout = poll_timeout(*deadline_ms, now);
    }
    if (t.keys.incomplete()) {
      const int left = poll_timeout(t.escape_deadline, now);
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    pollfd fds[2] = {{tty_wake_fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, 2, timeout) <= 0) continue;
    if (fds[0].revents & POLLIN) tty_drain_wake();
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) read_keys(t);
    if (fds[1].revents & POLLNVAL) t.input_ended = true;
  }
}

void terminal_wait_for_answers() {
  terminal_state& t = the_terminal();
  while (const std::optional<uint64_t> deadline = graphics_mode_waiting()) {
    const uint64_t now = clock_milliseconds();
    if (now >= *deadline || t.input_ended || !t.shows_screen() || t.released) {
      break;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, poll_timeout(*deadline, now)) <= 0) continue;
    if (input.revents & (POLLIN | POLLHUP | POLLERR)) read_keys(t);
    if (input.revents & POLLNVAL) t.input_ended = true;
  }
  graphics_mode_settle();
}

void terminal_sleep_until(uint64_t deadline_ms) {
  const uint64_t asked = clock_milliseconds();
  terminal_sync();
  if (clock_skip_sleep(asked, deadline_ms)) {
    handle_signals();
    return;
  }
  for (;;) {
    handle_signals();
    const uint64_t now = clock_milliseconds();
    if (now >= deadline_ms) return;
    pollfd wake{tty_wake_fd(), POLLIN, 0};
    if (poll(&wake, 1, poll_timeout(deadline_ms, now)) > 0) tty_drain_wake();
  }
}
