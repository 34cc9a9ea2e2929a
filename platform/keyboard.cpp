// BIOS keyboard services over the terminal's key queue.
#include <algorithm>

#include "pc.h"
#include "terminal.h"

uint16_t bios_read_key() {
  while (!terminal_wait_for_key(std::nullopt)) {
  }
  return terminal_keys().take_key();
}

uint16_t bios_read_key_keeping_screen() {
  key_decoder& keys = terminal_keys();
  // Keys typed before the screen came are no answer to it.
  while (keys.has_key()) keys.take_key();
  while (!terminal_wait_for_key(std::nullopt, false)) {
  }
  return keys.take_key();
}

bool bios_key_waiting() {
  return terminal_wait_for_key(clock_milliseconds());
}

bool bios_wait_key(int timeout_ms) {
  return terminal_wait_for_key(clock_milliseconds() +
                               static_cast<uint64_t>(std::max(timeout_ms, 0)));
}
