// Code page 437, the character set of the PC's text screen, and its Unicode
// equivalents: how a character byte reaches a UTF-8 terminal and how a UTF-8
// key comes back as a character byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The UTF-8 bytes that show `cp437` on the terminal. 0 and 32 are blanks.
std::string_view cp437_to_utf8(uint8_t cp437);

// The code page 437 byte (128 to 255) for a Unicode code point typed at the
// keyboard; nothing for a code point the PC cannot show.
std::optional<uint8_t> cp437_from_unicode(char32_t code_point);
