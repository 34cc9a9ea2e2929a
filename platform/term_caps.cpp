#include "term_caps.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "pc.h"

namespace {

// The key strings of the description and the key codes they stand for.
// This table comes before <term.h>, which takes the names of our key codes
// for macros of its own.
const std::pair<const char*, uint16_t> key_names[] = {
    {"kf1", key_f1},        {"kf2", key_f2},
    {"kf3", key_f3},        {"kf4", key_function(4)},
    {"kf5", key_f5},        {"kf6", key_function(6)},
    {"kf7", key_f7},        {"kf8", key_f8},
    {"kf9", key_f9},        {"kf10", key_function(10)},
    {"kcuu1", key_up},      {"kcud1", key_down},
    {"kcub1", key_left},    {"kcuf1", key_right},
    {"kbs", key_backspace}, {"kent", key_enter},
};

}  // namespace

#include <curses.h>
#include <term.h>

namespace {

// Drops the delays ("$<5>") that old terminals needed after some strings:
// they are written for tputs, which we do not use, and would show as text.
std::string without_delays(const char* s) {
  std::string out;
  for (; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = std::strchr(s, '>');
      if (end != nullptr) {
        s = end;
        continue;
      }
    }
    out += *s;
  }
  return out;
}

std::string string_cap(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return without_delays(s);
}

bool flag_cap(const char* name) {
  return tigetflag(name) > 0;
}

// Terminals of the xterm family (and those that pass for one) take an
// operating system command for the title, the title stack and size
// requests; the multiplexers take the title alone.
bool xterm_like(std::string_view name) {
  return name.starts_with("xterm") || name.starts_with("rxvt") ||
         name.starts_with("vte") || name.starts_with("gnome") ||
         name.starts_with("konsole") || name.starts_with("alacritty") ||
         name.starts_with("foot") || name.starts_with("kitty") ||
         name.starts_with("wezterm");
}
bool multiplexer(std::string_view name) {
  return name.starts_with("screen") || name.starts_with("tmux");
}

void add_title_caps(term_caps& caps, const char* name) {
  const std::string_view term = name != nullptr ? name : "";
  if (xterm_like(term) || multiplexer(term)) {
    caps.title_start = "\x1b]2;";
    caps.title_end = "\x07";
  } else if (flag_cap("hs")) {
    caps.title_start = string_cap("tsl");
    caps.title_end = string_cap("fsl");
    if (caps.title_end.empty()) caps.title_start.clear();
  }
  if (xterm_like(term)) {
    caps.title_push = "\x1b[22;2t";
    caps.title_pop = "\x1b[23;2t";
    caps.takes_size_requests = true;
  }
}

}  // namespace

std::string term_param(const std::string& format, int p1, int p2) {
  if (format.empty()) return {};
  const char* s = tiparm(format.c_str(), p1, p2);
  return s ? s : "";  // delays were taken out of the format already
}

std::optional<term_caps> load_term_caps(const char* name, int fd) {
  int error = 0;
  if (setupterm(name, fd, &error) != OK) return std::nullopt;
  term_caps caps;
  caps.move_cursor = string_cap("cup");
  if (!caps.move_cursor.empty()) {
    caps.colours = std::max(tigetnum("colors"), 0);
    caps.auto_margins = flag_cap("am");
    caps.wrap_is_delayed = flag_cap("xenl");
    caps.attributes_off = string_cap("sgr0");
    caps.bold = string_cap("bold");
    caps.reverse = string_cap("rev");
    caps.underline = string_cap("smul");
    caps.foreground = string_cap("setaf");
    caps.background = string_cap("setab");
    caps.pc_foreground = string_cap("setf");
    caps.pc_background = string_cap("setb");
    caps.cursor_hide = string_cap("civis");
    caps.cursor_show = string_cap("cnorm");
    caps.cursor_style = string_cap("Ss");
    caps.cursor_style_reset = string_cap("Se");
    caps.clear_all = string_cap("clear");
    caps.clear_below = string_cap("ed");
    caps.clear_to_eol = string_cap("el");
    caps.beep = string_cap("bel");
    caps.keypad_on = string_cap("smkx");
    caps.keypad_off = string_cap("rmkx");
    caps.margins_off = string_cap("rmam");
    caps.margins_on = string_cap("smam");
    caps.alternate_on = string_cap("smcup");
    caps.alternate_off = string_cap("rmcup");
    add_title_caps(caps, name != nullptr ? name : std::getenv("TERM"));
    for (const auto& [cap, code] : key_names) {
      std::string sequence = string_cap(cap);
      if (!sequence.empty()) caps.keys.push_back({sequence, code});
    }
  }
  // Everything needed is copied; the description itself is not kept.
  del_curterm(cur_term);
  if (caps.move_cursor.empty()) return std::nullopt;
  return caps;
}
