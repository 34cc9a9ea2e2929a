// The terminal that plays the PC: set up on first use, brought up to date at
// the sync points, and given back as it was found on every way out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "graphics_view.h"
#include "keys.h"
#include "pc.h"
#include "teletype.h"

// What the programs see of the PC.
struct machine_state {
  std::array<uint8_t, text_bytes> text{};
  std::array<uint8_t, graphics_bytes> picture{};
  text_grid grid{};
  std::string marks;  // of the picture, for character art
  int mode = 0;       // 0 while no terminal shows the screen
  int text_mode = 0;  // the terminal's text mode: 3 or 7, 0 without one
  teletype_cursor cursor;
  int cursor_start = 6;  // scan lines of the cursor shape
  int cursor_end = 7;
  int bells = 0;  // rung at the next sync
  attention_point attention;  // of the screen-reader mode
  bool attention_named = false;  // since the last sync
};

// The PC, with the terminal set up on the first call.
machine_state& machine();

// Brings the terminal up to date with the machine.
void terminal_sync();
// The same, but only once the machine is set up: a program that shows no
// screen (the launcher printing a report) leaves its terminal as it is.
void terminal_sync_if_started();

// Syncs, then waits until a key is queued or the monotonic clock reaches
// `deadline_ms` (no deadline: for ever). True when a key is queued. Handles
// resizes meanwhile, and ends the program on a hangup. Without `sync`, the
// terminal keeps what it shows (a child's last screen) until the next sync.
bool terminal_wait_for_key(std::optional<uint64_t> deadline_ms,
                           bool sync = true);
key_decoder& terminal_keys();

// Syncs, then sleeps until the monotonic clock reaches `deadline_ms`,
// leaving keys unread.
void terminal_sleep_until(uint64_t deadline_ms);
// The clock's test seam (clock.cpp): true when the sleep asked for at
// `asked_ms` until `deadline_ms` is not to be waited for; the clock has then
// been moved on to the deadline.
bool clock_skip_sleep(uint64_t asked_ms, uint64_t deadline_ms);

// Gives the terminal back as found (another program is about to use it),
// and takes it again afterwards; `redraw` when that program drew on it.
void terminal_release();
void terminal_reclaim(bool redraw);

// What the terminal can show of mode 4 is asked once, at start-up, without
// waiting: the answers come in among the keys while the text screen is
// drawn and used. terminal_wait_for_answers waits for what is still to come,
// keys typed meanwhile kept, until the terminal's time to answer is up; it
// is waited for only where the answer is needed (a picture, the question
// whether one can be shown) and where the terminal is handed on (to a
// program started from here, or to the shell at the end), so that no answer
// reaches another program as typed keys.
void terminal_ask_graphics();
void terminal_wait_for_answers();
// Whether mode 4 can be shown here: waits for the answer.
bool terminal_graphics_available();

// Mode 4 in and out. Entering fails where the terminal can show no picture.
bool terminal_enter_graphics();
void terminal_leave_graphics();

void terminal_set_hangup_handler(void (*handler)());

// Set in the environment of a program we start: it hands the screen back to
// its parent when it ends, instead of moving below it for the shell.
constexpr const char* screen_handoff_variable = "ZEL_SCREEN_HANDOFF";

// The process that switched the terminal to its alternate screen, which the
// programs it starts or becomes keep using; it switches back at its end.
constexpr const char* screen_holder_variable = "ZEL_SCREEN_HOLDER";

// The holder's value for a program that the launcher starts after another
// program that kept the alternate screen on at its end: it holds the screen
// from there, without switching to it again.
constexpr const char* screen_passed_on = "passed-on";

// Set by the launcher in the environment of a program after which it starts
// another on the same screen: terminal_keep_screen then keeps the alternate
// screen on at the program's end, so that the shell's screen does not show
// between the two.
constexpr const char* screen_keep_variable = "ZEL_SCREEN_KEEP";

// The rows of a window that the session asked to grow, for its end.
constexpr const char* rows_found_variable = "ZEL_ROWS_FOUND";

// At an orderly end, leaves the alternate screen on for the program the
// launcher starts next, where the launcher asked for it.
void terminal_keep_screen();

// Syncs, gives the terminal back and ends the process.
[[noreturn]] void terminal_exit(int status);
