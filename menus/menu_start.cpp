/*
 * Readies the display, then loads the help and course texts before a menu draws.
 */
#include "menu_start.h"

#include <new>

#include "course_texts.h"
#include "figures.h"
#include "screen.h"

namespace {

help_buffer* help_text = nullptr;

}  // namespace

help_buffer& menu_start() {
  cursor_shape(0, 0);
  graphics_probe();
  check_display_mode();
  // A failed allocation gives null here, so error_exit can report it.
  help_text = new (std::nothrow) help_buffer[1];
  if (help_text == nullptr) error_exit(error_no_memory, "MAIN");
  help_file(*help_text, "menu1.hlp");
  read_course_texts();
  return *help_text;
}
