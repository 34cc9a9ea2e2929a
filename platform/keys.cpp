#include "keys.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "cp437.h"
#include "pc.h"

namespace {

constexpr char esc = 0x1B;

// Longer than any key sequence: bytes that never form one are dropped
// rather than kept waiting.
constexpr size_t longest_sequence = 32;
// A terminal's answer may be longer than a key (xterm names a dozen
// features in its device attributes); beyond this it is no answer either.
constexpr size_t longest_answer = 512;

uint16_t with_scan(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

// Scan codes of the US keyboard: each string lists the keys of one row, from
// the scan code given, unshifted and shifted.
struct key_row {
  uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};
constexpr key_row key_rows[] = {
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

uint8_t scan_of_character(char c) {
  for (const key_row& row : key_rows) {
    size_t at = row.plain.find(c);
    if (at == std::string_view::npos) at = row.shifted.find(c);
    if (at != std::string_view::npos) {
      return static_cast<uint8_t>(row.first_scan + at);
    }
  }
  return 0;
}

uint16_t cursor_key(char final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':  // rxvt: with Shift or Ctrl
      return key_up;
    case 'B':
    case 'b':
      return key_down;
    case 'C':
    case 'c':
      return key_right;
    case 'D':
    case 'd':
      return key_left;
    case 'H':
      return key_home;
    case 'F':
      return key_end;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return key_function(final_byte - 'P' + 1);
    default:
      return 0;
  }
}

// ESC [ n ~ and the rxvt forms ending in ^, $ or @ (with Ctrl, Shift, both).
uint16_t numbered_key(int n) {
  if (n >= 11 && n <= 15) return key_function(n - 10);
  if (n >= 17 && n <= 21) return key_function(n - 11);
  switch (n) {
    case 1:
    case 7:
      return key_home;
    case 2:
      return key_insert;
    case 3:
      return key_delete;
    case 4:
    case 8:
      return key_end;
    case 5:
      return key_page_up;
    case 6:
      return key_page_down;
    default:
      return 0;
  }
}

// ESC O x in application keypad mode: the numeric keypad and its Enter.
uint16_t keypad_key(char final_byte) {
  if (final_byte == 'M') return key_enter;
  if (final_byte >= 'p' && final_byte <= 'y') {
    return key_code_for_byte(static_cast<uint8_t>('0' + final_byte - 'p'));
  }
  constexpr std::string_view finals = "jkmnoX";
  constexpr std::string_view characters = "*+-./=";
  size_t at = finals.find(final_byte);
  if (at == std::string_view::npos) return 0;
  return key_code_for_byte(static_cast<uint8_t>(characters[at]));
}

bool is_parameter(char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool is_intermediate(char c) {
  return c >= 0x20 && c <= 0x2F && c != '$';
}
bool is_final(char c) {
  return c == '$' || (c >= 0x40 && c <= 0x7E);
}

// The numbers of a parameter string "n;m;k", in order (0 where empty).
std::vector<int> parameter_numbers(std::string_view parameters) {
  std::vector<int> numbers{0};
  for (const char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    } else {
      break;  // a colon's sub-parameters (the kitty event type) are not read
    }
  }
  return numbers;
}

// The modifier parameter of xterm and kitty: 1 + the sum of these.
constexpr int modifier_shift = 1;
constexpr int modifier_alt = 2;
constexpr int modifier_ctrl = 4;

}  // namespace

uint16_t key_code_for_byte(uint8_t byte) {
  switch (byte) {
    case 0:
      return with_scan(3, 0);  // Ctrl-2
    case 8:
    case 127:
      return key_backspace;
    case 9:
      return key_tab;
    case 10:  // some terminals send a line feed for Enter
    case 13:
      return key_enter;
    case 27:
      return key_escape;
    case 28:
      return with_scan(43, byte);
    case 29:
      return with_scan(27, byte);
    case 30:
      return with_scan(7, byte);
    case 31:
      return with_scan(12, byte);
    case 32:
      return key_space;
    default:
      break;
  }
  if (byte < 27) {
    return with_scan(scan_of_character(static_cast<char>('a' + byte - 1)),
                     byte);
  }
  if (byte < 127)
    return with_scan(scan_of_character(static_cast<char>(byte)), byte);
  return 0;
}

uint16_t character_key(int code, int modifiers) {
  if (code < 0 || code > 0x7f) return 0;
  const auto c = static_cast<uint8_t>(code);
  if (modifiers & modifier_alt) {
    return c == ' ' ? with_scan(57, 0)
                    : with_scan(scan_of_character(static_cast<char>(c)), 0);
  }
  if (modifiers & modifier_ctrl) {
    if (c == 13) return with_scan(28, 10);  // Ctrl-Enter
    if (c == 9 || c == 27 || c == 127 || c == 8) return key_code_for_byte(c);
    if (c == '@' || c == ' ' || (c >= 'a' && c <= 'z') ||
        (c >= '[' && c <= '_')) {
      return key_code_for_byte(static_cast<uint8_t>(c & 0x1f));
    }
    return 0;
  }
  if ((modifiers & modifier_shift) && c >= 'a' && c <= 'z') {
    return key_code_for_byte(static_cast<uint8_t>(c - 'a' + 'A'));
  }
  return key_code_for_byte(c);
}

int escape_delay_ms(const char* setting) {
  constexpr int default_delay_ms = 10;
  if (setting == nullptr || *setting == '\0') return default_delay_ms;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(setting, &end, 0);
  if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) {
    return default_delay_ms;
  }
  return static_cast<int>(value);
}

key_decoder::key_decoder(std::vector<key_binding> terminal_keys) {
  for (key_binding& binding : terminal_keys) {
    const std::string& s = binding.sequence;
    // Only sequences that begin with ESC, or single bytes, can be told
    // apart from typed text.
    if (s.empty() || (s.size() > 1 && s[0] != esc)) continue;
    terminal_keys_.push_back(std::move(binding));
  }
}

void key_decoder::feed(const char* bytes, size_t length) {
  pending_.append(bytes, length);
  decode_pending();
}

void key_decoder::escape_timeout() {
  while (!pending_.empty()) pending_.erase(0, decode_one(true));
}

uint16_t key_decoder::take_key() {
  uint16_t code = queue_.front();
  queue_.pop_front();
  return code;
}

std::string key_decoder::take_answer() {
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void key_decoder::decode_pending() {
  while (!pending_.empty()) {
    size_t used = decode_one(false);
    if (used == 0) break;
    pending_.erase(0, used);
  }
}

size_t key_decoder::decode_one(bool final_bytes) {
  auto byte = static_cast<uint8_t>(pending_[0]);
  if (skipping_) {
    const char c = pending_[0];
    if (is_parameter(c) || is_intermediate(c)) return 1;
    skipping_ = false;
    if (is_final(c)) return 1;
  }
  if (byte == esc) return decode_escape(final_bytes);
  if (byte >= 0x80) return decode_utf8(final_bytes);
  for (const key_binding& binding : terminal_keys_) {
    if (binding.sequence.size() == 1 && binding.sequence[0] == pending_[0]) {
      push(binding.code);
      return 1;
    }
  }
  if (uint16_t code = key_code_for_byte(byte)) push(code);
  return 1;
}

key_decoder::match key_decoder::match_terminal_key(size_t& length,
                                                   uint16_t& code) const {
  match found = match::none;
  length = 0;
  for (const key_binding& binding : terminal_keys_) {
    const std::string& s = binding.sequence;
    if (s.size() < 2) continue;
    if (s.size() > pending_.size()) {
      if (s.compare(0, pending_.size(), pending_) == 0) return match::partial;
    } else if (pending_.compare(0, s.size(), s) == 0 && s.size() > length) {
      length = s.size();
      code = binding.code;
      found = match::complete;
    }
  }
  return found;
}

size_t key_decoder::decode_answer(bool final_bytes, bool& more) {
  const std::string& p = pending_;
  more = false;
  if (p.size() < 2) {
    more = !final_bytes;
    return 0;
  }
  if (p[1] == '_') {
    // An APC string: its end is ESC \. One that does not end (an ESC and an
    // underscore typed) stays keys.
    const size_t end = p.find("\x1b\\", 2);
    if (end != std::string::npos && end + 2 <= longest_answer) {
      answers_.push_back(p.substr(0, end + 2));
      return end + 2;
    }
    more = !final_bytes && end == std::string::npos &&
           p.size() < longest_answer;
    return 0;
  }
  if (p[1] != '[') return 0;
  if (p.size() < 3) {
    more = !final_bytes;
    return 0;
  }
  if (p[2] != '?') {
    // The cell size: ESC [ 6 ; height ; width t. Other sequences here are
    // keys (ESC [ 6 ; 5 ~ is Ctrl with Page Down).
    if (!p.starts_with("\x1b[6;")) {
      more = !final_bytes && p.size() < 4 && p[2] == '6';
      return 0;
    }
    size_t i = 4;
    while (i < p.size() && i < longest_answer && is_parameter(p[i])) ++i;
    if (i == p.size()) {
      more = !final_bytes && i < longest_answer;
      return 0;
    }
    if (p[i] != 't') return 0;
    answers_.push_back(p.substr(0, i + 1));
    return i + 1;
  }
  // No key starts ESC [ ?: whatever such a sequence is, it is dropped; the
  // device attributes and the graphics size go to whoever asked.
  const auto inside = [](char c) { return c >= 0x20 && c <= 0x3F; };
  size_t i = 3;
  while (i < p.size() && i < longest_answer && inside(p[i])) ++i;
  if (i == p.size() && !final_bytes && i < longest_answer) {
    more = true;
    return 0;
  }
  if (i == p.size() || i >= longest_answer) {
    skipping_ = true;  // the rest of it, however late, is no key either
    return i;
  }
  if (p[i] < 0x40 || p[i] > 0x7E) return i;  // broken off: the rest is typed
  if (p[i] == 'c' || p[i] == 'S') answers_.push_back(p.substr(0, i + 1));
  return i + 1;
}

size_t key_decoder::decode_escape(bool final_bytes) {
  const std::string& p = pending_;
  size_t length = 0;
  uint16_t code = 0;
  match m = match_terminal_key(length, code);
  if (m == match::partial && !final_bytes) return 0;
  if (m == match::complete) {
    push(code);
    return length;
  }
  bool more = false;
  if (const size_t answer = decode_answer(final_bytes, more)) return answer;
  if (more) return 0;

  // An ESC that no sequence follows is the ESC key; what follows it is then
  // taken as typed.
  auto lone_escape = [&] {
    push(key_escape);
    return size_t{1};
  };
  auto need_more = [&] { return final_bytes ? lone_escape() : size_t{0}; };

  if (p.size() < 2) return need_more();
  // ESC and a character is ESC and that key, even where a terminal meant Alt
  // with the key: a student's ESC typed ahead of a letter arrives the same.
  if (p[1] != '[' && p[1] != 'O') return lone_escape();
  if (p.size() < 3) return need_more();

  if (p[1] == '[' && p[2] == '[') {  // Linux console: ESC [ [ A .. E
    if (p.size() < 4) return need_more();
    if (p[3] >= 'A' && p[3] <= 'E') push(key_function(p[3] - 'A' + 1));
    return 4;
  }

  size_t i = 2;
  while (i < p.size() && is_parameter(p[i])) ++i;
  while (i < p.size() && is_intermediate(p[i])) ++i;
  if (i >= longest_sequence) {
    // Too long for a key: skipped to its end, however its bytes arrive. The
    // skip takes parameter and intermediate bytes in any order, as the skip
    // of a sequence whose end is still to come does.
    while (i < p.size() && (is_parameter(p[i]) || is_intermediate(p[i]))) ++i;
    if (i == p.size()) {
      skipping_ = true;
      return i;
    }
    return is_final(p[i]) ? i + 1 : i;
  }
  if (i == p.size()) return need_more();
  char final_byte = p[i];
  if (!is_final(final_byte)) return lone_escape();
  std::string_view parameters(p.data() + 2, i - 2);

  // Cursor and function keys are the same keys with any modifier held.
  const std::vector<int> numbers = parameter_numbers(parameters);
  const int modifiers = numbers.size() > 1 ? numbers[1] - 1 : 0;
  if (p[1] == 'O') {
    code = cursor_key(final_byte);
    if (code == 0) code = keypad_key(final_byte);
  } else if (final_byte == 'u') {
    // kitty's keyboard protocol and tmux's extended keys: CSI code ; mods u
    code = character_key(numbers[0], modifiers);
  } else if (final_byte == '~' && numbers[0] == 27 && numbers.size() > 2) {
    // xterm's modifyOtherKeys: CSI 27 ; mods ; code ~
    code = character_key(numbers[2], numbers[1] - 1);
  } else if (final_byte == '~' || final_byte == '^' || final_byte == '$' ||
             final_byte == '@') {
    code = numbered_key(numbers[0]);
  } else {
    code = cursor_key(final_byte);
  }
  if (code != 0) push(code);
  return i + 1;
}

size_t key_decoder::decode_utf8(bool final_bytes) {
  const std::string& p = pending_;
  auto lead = static_cast<uint8_t>(p[0]);
  size_t length = 0;
  char32_t code_point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    return 1;  // not the start of a character
  }
  for (size_t i = 1; i < length; ++i) {
    if (i == p.size()) return final_bytes ? p.size() : 0;
    auto next = static_cast<uint8_t>(p[i]);
    if ((next & 0xC0) != 0x80) return i;  // broken: skip what came so far
    code_point = code_point << 6 | (next & 0x3F);
  }
  if (auto byte = cp437_from_unicode(code_point)) {
    push(*byte);
  } else {
    push(key_unstorable);
  }
  return length;
}
