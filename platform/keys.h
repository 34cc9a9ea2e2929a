// Turns the bytes a terminal sends for key presses into the PC's 16-bit key
// codes (scan code high, character low).
//
// Escape sequences come from the terminal's own description (the terminfo key
// strings) and from the built-in forms of xterm and its relatives, the Linux
// console, rxvt, screen and tmux, with or without modifier parameters. An ESC
// that no sequence follows is the ESC key; since the terminal cannot tell the
// two apart, the caller decides when enough time has passed and says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "key_codes.h"

// A sequence that the terminal description names, and its key code.
struct key_binding {
  std::string sequence;
  uint16_t code;
};

class key_decoder {
 public:
  explicit key_decoder(std::vector<key_binding> terminal_keys = {});

  // Takes bytes read from the terminal; complete keys join the queue.
  void feed(const char* bytes, size_t length);
  void feed(const std::string& bytes) { feed(bytes.data(), bytes.size()); }

  // True while the bytes seen so far may be the start of a longer sequence:
  // the caller waits a short time for the rest, then calls escape_timeout().
  bool incomplete() const { return !pending_.empty(); }
  // No more bytes of the pending sequence are coming: a lone ESC becomes the
  // ESC key, and what followed it is taken as typed.
  void escape_timeout();

  bool has_key() const { return !queue_.empty(); }
  uint16_t take_key();

  bool has_answer() const { return !answers_.empty(); }
  std::string take_answer();

 private:
  enum class match { none, partial, complete };

  void decode_pending();
  // Tries to decode one key at the start of pending_: returns the number of
  // bytes used, 0 when more bytes are needed.
  size_t decode_one(bool final_bytes);
  size_t decode_escape(bool final_bytes);
  // An answer of the terminal at the start of pending_: its length, or 0
  // when pending_ starts with no answer. `more` is set where the bytes may
  // be the start of one that is still coming.
  size_t decode_answer(bool final_bytes, bool& more);
  size_t decode_utf8(bool final_bytes);
  match match_terminal_key(size_t& length, uint16_t& code) const;
  void push(uint16_t code) { queue_.push_back(code); }

  std::vector<key_binding> terminal_keys_;
  std::string pending_;
  // Inside a sequence too long to be a key: its remaining bytes are skipped.
  bool skipping_ = false;
  std::deque<uint16_t> queue_;
  std::deque<std::string> answers_;
};

// How long, in milliseconds, an ESC with nothing after it waits before it is
// the ESC key: `setting` is the ESCDELAY variable of the environment, read as
// ncurses reads it (a whole number of milliseconds, 0 or more); 10 where it
// is unset or not such a number. A terminal sends a key's sequence in one
// write, so its bytes arrive together well within that.
int escape_delay_ms(const char* setting);

// The key code of a single byte typed outside any sequence (ASCII or a
// control character), 0 for a byte that is no key.
uint16_t key_code_for_byte(uint8_t byte);

// The key code of the key `code` (a Unicode code point below 128) with the
// modifiers of xterm's and kitty's parameter (1 Shift, 2 Alt, 4 Ctrl; their
// sum), as the PC gives it; 0 for a key the PC has no code for.
uint16_t character_key(int code, int modifiers);
