// The start-up that every question program (the test, the explanation mode,
// the tutorial and the drills) makes, in one order: the cursor, the graphics
// probe, the display mode, the course's texts and the program's figures, the
// buffers held for the run, the cleared screen, the window table (the frame,
// the help window, the program's own windows, the save of the text screen
// during a figure), the frame opened and the help file read. What comes
// after (the score file, the first help page, the bank) is the program's.
#pragma once

struct question_program {
  const char* frame_title;  // window 0's title
  int help_left;            // the help window's left column
  // The figure table the program shows: its file, the last figure it
  // reaches, and whether its continue line keeps a trailing blank.
  const char* figure_table;
  int last_figure;
  bool trailing_blank;
  const char* help_file;
  // Describes the program's own windows.
  void (*own_windows)();
};

void start_question_program(const question_program& program);
