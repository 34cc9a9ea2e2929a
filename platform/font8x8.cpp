/*
 * Answers every character code with the same eight empty rows.
 */
#include "platform/font8x8.h"

namespace {

const uint8_t blank[8] = {};

}  // namespace

const uint8_t* font8x8_glyph(uint8_t) { return blank; }
