/*
 * Runs the common start-up in a fixed order, taking what differs between programs from the fields
 * of `program` and its `own_windows` callback.
 */
#include "question_program.h"

#include "course_texts.h"
#include "figures.h"
#include "help.h"
#include "pc.h"
#include "run_buffers.h"
#include "screen.h"

void start_question_program(const question_program& program) {
  cursor_shape(0, 0);
  graphics_probe();
  check_display_mode();
  read_course_texts();
  take_figures(program.figure_table, program.last_figure,
               program.trailing_blank);
  allocate_buffers(true);
  clear_screen();
  cursor_xy(0, 0);
  make_window(frame_window, program.frame_title, 0, 0, 24, 78, 1);
  make_window(help_window, "", 1, program.help_left, 23, 77, 1);
  program.own_windows();
  make_window(figure_save_window, "", 0, 0, 24, 78, 0);
  window_open(frame_window);
  // A help file that cannot be loaded ends the program here, with the frame already open.
  help_file(help->lines, program.help_file);
}
