// The tty session: the terminal's modes (raw while a program runs, as found
// otherwise), the signals that end or resize the session, and the way back
// to the modes found on every kind of end, a crash included.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include "terminal_state.h"

// Set by the signal handlers, acted on by the main flow.
extern volatile sig_atomic_t resize_seen;
extern volatile sig_atomic_t end_requested;

// Installs the handlers and takes the terminal, when standard input and
// output are one with a description. False when no terminal shows us.
bool tty_start(terminal_state& t);

// Raw mode, and the keypad in application mode. False when the terminal
// refused the modes.
bool tty_enter_raw_mode(terminal_state& t);
// The modes found, and the keypad as found.
void tty_restore(terminal_state& t);

// At the end of the program: the last screen shown, then the terminal as
// found, with the shell's prompt below the screen. Runs at exit as well.
void tty_finish();

// The descriptor that a signal makes readable, to wake a wait; and taking
// what it holds.
int tty_wake_fd();
void tty_drain_wake();

// While `child` runs (0: none), a hang-up or a request to end is passed on
// to it as well as noted here. Set with the handled signals blocked.
void tty_forward_end_requests(pid_t child);

// The signals the session handles; blocked across the start of another
// program, which unblocks them once its own handlers are in place.
sigset_t tty_handled_signals();
