// The state of the terminal that plays the PC, shared by the parts of the
// terminal layer: the tty session, the event wait and the screen sync. Only
// those parts include this; everything else goes through terminal.h.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "keys.h"
#include "screen_writer.h"
#include "terminal.h"

struct terminal_state {
  machine_state machine;
  key_decoder keys;
  std::optional<screen_writer> writer;  // only where a terminal shows us
  termios found{};                      // the modes to give back
  bool released = true;                 // the terminal is not ours just now
  // This program switched to the alternate screen (or took it over from
  // the program it replaced) and switches back at its end.
  bool holds_alternate = false;
  // It leaves the alternate screen on at its end, for the next program.
  bool keeps_alternate = false;
  int exit_status = 0;  // set by terminal_exit
  bool output_failed = false;
  int rows = text_rows;
  int cols = text_cols;
  bool too_small_shown = false;
  bool input_ended = false;
  uint64_t escape_deadline = 0;
  // An ESC with nothing after it for this long is the ESC key.
  uint64_t escape_wait_ms = 0;
  void (*hangup_handler)() = nullptr;
  bool hangup_running = false;
  // mode 4: what the terminal shows of it
  bool frame_due = false;
  bool frame_clears = false;
  std::array<uint8_t, graphics_bytes> picture_shown{};
  text_grid grid_shown{};
  std::string marks_shown;

  bool shows_screen() const { return writer.has_value(); }
};

// The one terminal state, set up on the first call.
terminal_state& the_terminal();

// Sends bytes to the terminal; after a failed write (the terminal is gone)
// nothing more is sent.
void terminal_write(terminal_state& t, std::string_view bytes);

// Reads the terminal's size into rows and cols.
void read_terminal_size(terminal_state& t);

// Whether the window is too small to show the text screen.
bool text_screen_hidden(const terminal_state& t);
