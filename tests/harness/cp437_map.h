// The character bytes of the PC's text screen (code page 437) and the Unicode
// characters a terminal shows for them, read in the direction a screen check
// needs: from what the terminal holds back to the byte the program wrote.
#pragma once

#include <cstdint>

// The code point shown for `cp437`. Byte 0 shows as a blank.
char32_t cp437_code_point(uint8_t cp437);

// The byte whose glyph is `code_point`; 32 for an empty cell (code point 0).
// 0 when the PC has no such character, so that a stray glyph never passes for
// one the program meant.
uint8_t cp437_from_code_point(char32_t code_point);
