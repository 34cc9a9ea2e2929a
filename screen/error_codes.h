// The fatal errors of the suite: each code is the index of its message in
// error_messages (message 0 is never used). Apart from screen.h, so that
// readers of course files can say which error a file earns without the
// screen library's fatal exit.
#pragma once

enum error_code : int {
  error_too_many_windows = 1,   // "too many windows"
  error_range = 2,              // "range error"
  error_window_wont_fit = 3,    // "window won't fit"
  error_no_memory = 4,          // "can't allocate enough memory to run program"
  error_not_text_mode = 5,      // "video must be in 80 column text mode"
  error_window_not_active = 6,  // "window not active"
  error_cannot_open = 7,        // "can't open file"
  error_io = 8,                 // "I/O error"
};

// What a loader refuses a file with: the fatal error a program ends with
// when the file is its own, and the tag it shows (the loader's name).
struct load_failure {
  error_code code;
  const char* tag;
};
