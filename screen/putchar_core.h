// The shared body of window_putchar. `markup` off writes data literally (the
// student's name); each variant supplies whether "~" starts a symbol and the
// attribute of emphasised text.
#pragma once

#include <cstdint>

int window_putchar_core(int w, char c, int attr, bool markup, bool symbols,
                        uint8_t emphasis);

// Whether the variant knows the symbol escape "~".
extern const bool symbol_escape;
