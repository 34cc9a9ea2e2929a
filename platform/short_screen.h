// The 25-row text screen in a terminal of 24 rows: the row that carries
// least is left out, so that everything a student reads or acts on is
// shown. On a window screen that is the top border, whose title then goes
// to the terminal's title instead.
#pragma once

#include <cstdint>
#include <string>

#include "pc.h"

struct short_screen {
  int left_out = text_rows - 1;  // the screen row not shown
  std::string title;  // the left-out border's title, code page 437; or empty
};

// The layout for `cells` (text_bytes of character and attribute).
short_screen short_screen_layout(const uint8_t* cells);
