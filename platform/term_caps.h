// What the terminal description (terminfo) says about the terminal: the
// strings that move the cursor, set colours and attributes, and the strings
// that its keys send.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "keys.h"

struct term_caps {
  int colours = 0;
  bool auto_margins = false;     // am: writing the last column wraps
  bool wrap_is_delayed = false;  // xenl: ... but only at the next character
  std::string move_cursor;       // cup, two parameters
  std::string attributes_off;    // sgr0
  std::string bold, reverse, underline;
  std::string foreground, background;        // setaf / setab, ANSI order
  std::string pc_foreground, pc_background;  // setf / setb, PC order
  std::string cursor_hide, cursor_show;
  std::string cursor_style, cursor_style_reset;  // Ss (one parameter), Se
  std::string clear_all;                         // clears and homes
  std::string clear_below;                       // ed: to the screen's end
  std::string clear_to_eol;                      // el: to the line's end
  std::string beep;
  std::string keypad_on, keypad_off;
  std::string margins_off, margins_on;  // rmam / smam
  // smcup / rmcup: the alternate screen, which keeps the shell's lines
  std::string alternate_on, alternate_off;
  // The terminal's (window's) title: what goes before and after it; empty
  // where it has none. The title is kept on the terminal's stack of titles
  // while a session runs, and taken back from it at the end.
  std::string title_start, title_end;
  std::string title_push, title_pop;
  // CSI 8 ; rows ; cols t: asks an xterm-like terminal for a size.
  bool takes_size_requests = false;
  std::vector<key_binding> keys;
};

// Reads the description of terminal `name` (nullptr: the one $TERM names)
// for the terminal on `fd`. Nothing when there is no description or it
// cannot address the cursor.
std::optional<term_caps> load_term_caps(const char* name, int fd);

// A parameterised terminfo string with its parameters filled in.
std::string term_param(const std::string& format, int p1, int p2 = 0);
