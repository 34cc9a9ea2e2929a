// The 8 x 8 character shapes with which console text is drawn over a picture.
// Our own glyph table; rows top to bottom, the leftmost pixel in bit 7.
#pragma once

#include <cstdint>

const uint8_t* font8x8_glyph(uint8_t cp437);
