// The question variant: "~" starts a mathematical symbol, emphasis is light
// red.
#include "putchar_core.h"
#include "screen.h"

const bool symbol_escape = true;
const uint8_t attr_emphasis = attr_light_red;

int window_putchar(int w, char c, int attr) {
  return window_putchar_core(w, c, attr, true, true, attr_emphasis);
}
