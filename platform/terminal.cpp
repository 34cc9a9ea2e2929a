// The terminal state and its life: set up on first use, handed to another
// program and taken back, given back at the end.
#include "terminal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal_state.h"
#include "tty_session.h"
#include "write_all.h"

namespace {

terminal_state* started = nullptr;

terminal_state* start() {
  auto* t = new terminal_state;
  started = t;
  for (int i = 0; i < text_bytes; i += 2) {
    t->machine.text[i] = ' ';
    t->machine.text[i + 1] = 7;
  }
  t->escape_wait_ms = escape_delay_ms(std::getenv("ESCDELAY"));
  if (tty_start(*t))
    t->machine.text_mode = t->machine.mode = t->writer->video_mode();
  return t;
}

}  // namespace

terminal_state& the_terminal() {
  static terminal_state* t = start();
  return *t;
}

void terminal_write(terminal_state& t, std::string_view bytes) {
  if (t.output_failed || bytes.empty()) return;
  if (!write_all(STDOUT_FILENO, bytes)) t.output_failed = true;
}

machine_state& machine() {
  return the_terminal().machine;
}

key_decoder& terminal_keys() {
  return the_terminal().keys;
}

void terminal_sync_if_started() {
  if (started != nullptr) terminal_sync();
}

void terminal_release() {
  terminal_state& t = the_terminal();
  terminal_sync();
  if (!t.shows_screen()) return;
  terminal_wait_for_answers();
  terminal_write(t, t.writer->reset_sequence());
  tty_restore(t);
}

void terminal_reclaim(bool redraw) {
  terminal_state& t = the_terminal();
  if (!t.shows_screen()) return;
  // A terminal that refuses its modes now has gone with the program that
  // had it: the session ends at the next wait, as on a hangup.
  if (!tty_enter_raw_mode(t)) t.input_ended = true;
  // The terminal may have changed size while it was away.
  const int rows = t.rows;
  const int cols = t.cols;
  read_terminal_size(t);
  if (redraw || rows != t.rows || cols != t.cols) {
    t.writer->redraw_all();
    t.too_small_shown = false;
    t.frame_due = t.frame_clears = true;
  }
}

void terminal_set_hangup_handler(void (*handler)()) {
  the_terminal().hangup_handler = handler;
}

void terminal_exit(int status) {
  the_terminal().exit_status = status;
  tty_finish();
  std::fflush(nullptr);
  std::exit(status);
}
