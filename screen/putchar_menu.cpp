// The menu variant: "~" is an ordinary character, emphasis is yellow.
#include "putchar_core.h"
#include "screen.h"

const bool symbol_escape = false;
const uint8_t attr_emphasis = attr_yellow;

int window_putchar(int w, char c, int attr) {
  return window_putchar_core(w, c, attr, true, false, attr_emphasis);
}
