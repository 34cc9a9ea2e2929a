// The PC's key codes, one set for the whole suite: the keyboard's scan code
// in the high byte, the character in the low byte (0 for a function or cursor
// key). The programs dispatch on the character byte, or on the scan code when
// the character byte is 0.
#pragma once

#include <cstdint>

// Character bytes of the keys the programs act on.
constexpr char char_backspace = 8;
constexpr char char_enter = 13;
constexpr char char_escape = 27;

// Keys with a character byte.
constexpr uint16_t key_backspace = 0x0E08;
constexpr uint16_t key_tab = 0x0F09;
constexpr uint16_t key_enter = 0x1C0D;
constexpr uint16_t key_escape = 0x011B;
constexpr uint16_t key_space = 0x3920;

// Function key F`n` (1 to 10): scan codes 59 to 68.
constexpr uint16_t key_function(int n) {
  return static_cast<uint16_t>((58 + n) << 8);
}
constexpr uint16_t key_f1 = key_function(1);
constexpr uint16_t key_f2 = key_function(2);
constexpr uint16_t key_f3 = key_function(3);
constexpr uint16_t key_f5 = key_function(5);
constexpr uint16_t key_f7 = key_function(7);
constexpr uint16_t key_f8 = key_function(8);
constexpr uint16_t key_f9 = key_function(9);

// The cursor and editing keys of the keypad.
constexpr uint16_t key_home = 71 << 8;
constexpr uint16_t key_up = 72 << 8;
constexpr uint16_t key_page_up = 73 << 8;
constexpr uint16_t key_left = 75 << 8;
constexpr uint16_t key_right = 77 << 8;
constexpr uint16_t key_end = 79 << 8;
constexpr uint16_t key_down = 80 << 8;
constexpr uint16_t key_page_down = 81 << 8;
constexpr uint16_t key_insert = 82 << 8;
constexpr uint16_t key_delete = 83 << 8;

// A character typed that the PC's character set lacks (an L with stroke and
// the like): no key of the PC, but a key all the same, so that a field that
// takes text can say that it cannot keep it.
constexpr uint16_t key_unstorable = 0xFF00;
