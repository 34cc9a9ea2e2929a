#include "terminal_probe.h"

#include <chafa.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pc.h"
#include "write_all.h"

extern char** environ;

namespace {

constexpr int probe_budget_ms = 100;

// The kitty query asks about a one-pixel image that is never stored; the
// device attributes request after it is answered by every terminal, so a
// terminal that ignores the kitty query still ends the wait early.
constexpr std::string_view kitty_query =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view cell_size_query = "\x1b[16t";
constexpr std::string_view device_attributes_query = "\x1b[c";
// The current sixel graphics geometry (XTSMGRAPHICS read): asked only of a
// terminal that said it speaks sixel, since a terminal that knows no
// private marker could take the sequence for a scroll.
constexpr std::string_view graphics_size_query = "\x1b[?2;1;0S";

struct probe_answers {
  bool device_attributes = false;  // the terminal answered ESC [ c
  bool sixel = false;              // ... with parameter 4
  bool kitty = false;              // the kitty query was answered OK
  int cell_width_px = 0;
  int cell_height_px = 0;
  int graphics_width_px = 0;  // the geometry answer, 0 without one
  int graphics_height_px = 0;
  bool incomplete = false;  // the bytes end inside what may be an answer
  std::string unclaimed;
};

bool is_final_byte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// The numeric parameters of a control sequence, "62;4;22" -> {62, 4, 22}.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9' && values.back() < 100000) {
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

// A CSI sequence at `at`: returns its length, 0 when the bytes end inside
// it. Answers are taken into `answers`; any other sequence (a cursor key)
// is left to the caller as input.
size_t scan_csi(std::string_view bytes, size_t at, probe_answers& answers,
                bool& is_answer) {
  size_t end = at + 2;
  while (end < bytes.size() && !is_final_byte(bytes[end])) ++end;
  if (end >= bytes.size()) return 0;
  std::string_view body = bytes.substr(at + 2, end - at - 2);
  char final_byte = bytes[end];
  is_answer = false;
  if (final_byte == 'c' && body.starts_with('?')) {
    is_answer = true;
    answers.device_attributes = true;
    std::vector<int> values = parameters(body.substr(1));
    // The first parameter is the device class; 4 after it is sixel.
    answers.sixel =
        std::find(values.begin() + 1, values.end(), 4) != values.end();
  } else if (final_byte == 't' && body.starts_with("6;")) {
    is_answer = true;
    std::vector<int> values = parameters(body);
    if (values.size() == 3 && values[1] > 0 && values[2] > 0) {
      answers.cell_height_px = values[1];
      answers.cell_width_px = values[2];
    }
  } else if (final_byte == 'S' && body.starts_with("?2;")) {
    // ESC [ ? 2 ; status ; width ; height S, status 0 for success.
    is_answer = true;
    std::vector<int> values = parameters(body.substr(1));
    if (values.size() == 4 && values[1] == 0 && values[2] > 0 &&
        values[3] > 0) {
      answers.graphics_width_px = values[2];
      answers.graphics_height_px = values[3];
    }
  }
  return end - at + 1;
}

// An APC string at `at` (ESC _ ... ESC \): its length, 0 when unfinished.
size_t scan_apc(std::string_view bytes, size_t at, probe_answers& answers) {
  size_t end = bytes.find("\x1b\\", at + 2);
  if (end == std::string_view::npos) return 0;
  std::string_view body = bytes.substr(at + 2, end - at - 2);
  if (body.starts_with('G') && body.find(";OK") != std::string_view::npos) {
    answers.kitty = true;
  }
  return end - at + 2;
}

// Sorts what the terminal sent into answers and typed input.
probe_answers scan_answers(std::string_view bytes) {
  probe_answers answers;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] != '\x1b') {
      answers.unclaimed += bytes[at++];
      continue;
    }
    if (at + 1 >= bytes.size()) {
      answers.incomplete = true;
      answers.unclaimed += bytes.substr(at);
      break;
    }
    size_t length = 0;
    bool is_answer = true;
    if (bytes[at + 1] == '[') {
      length = scan_csi(bytes, at, answers, is_answer);
    } else if (bytes[at + 1] == '_') {
      length = scan_apc(bytes, at, answers);
    } else {
      answers.unclaimed += bytes[at++];  // the ESC key, or Alt with a key
      continue;
    }
    if (length == 0) {
      answers.incomplete = true;
      answers.unclaimed += bytes.substr(at);
      break;
    }
    if (!is_answer) answers.unclaimed += bytes.substr(at, length);
    at += length;
  }
  return answers;
}

// Reads until the device attributes answer is complete or the budget is
// spent.
std::string read_answers(int in_fd) {
  std::string bytes;
  const uint64_t deadline = clock_milliseconds() + probe_budget_ms;
  for (;;) {
    const int64_t left = static_cast<int64_t>(deadline - clock_milliseconds());
    if (left <= 0) break;
    pollfd p{in_fd, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (p.revents & POLLIN) == 0) break;
    char buffer[256];
    ssize_t n = read(in_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    probe_answers so_far = scan_answers(bytes);
    if (so_far.device_attributes && !so_far.incomplete) break;
  }
  return bytes;
}

// What the terminal database of libchafa makes of the environment.
struct environment_modes {
  bool sixel = false, kitty = false, iterm = false;
};

environment_modes modes_from_environment() {
  environment_modes modes;
  ChafaTermInfo* info =
      chafa_term_db_detect(chafa_term_db_get_default(), environ);
  if (info == nullptr) return modes;
  modes.sixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  modes.kitty = chafa_term_info_have_seq(
      info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  modes.iterm =
      chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE);
  chafa_term_info_unref(info);
  return modes;
}

// The Linux console names itself so in TERM.
bool on_linux_console() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with("linux");
}

// The characters of the console font on `fd`, from the kernel's map of
// Unicode to the font; nothing where `fd` is not a console of this machine
// (a console reached through ssh, say).
std::optional<std::vector<char32_t>> console_font_characters(int fd) {
  std::vector<unipair> pairs(1024);
  for (int attempt = 0; attempt < 2; ++attempt) {
    unimapdesc map{};
    map.entry_ct = static_cast<unsigned short>(pairs.size());
    map.entries = pairs.data();
    if (ioctl(fd, GIO_UNIMAP, &map) == 0) {
      std::vector<char32_t> characters;
      for (unsigned i = 0; i < map.entry_ct; ++i) {
        characters.push_back(pairs[i].unicode);
      }
      return characters;
    }
    // Too small a table: the kernel says how many entries it holds.
    if (errno != ENOMEM || map.entry_ct <= pairs.size()) break;
    pairs.resize(map.entry_ct);
  }
  return std::nullopt;
}

// A terminal's own answers outrank its environment, which may have been
// inherited through a multiplexer that shows no pictures. Only a terminal
// that did not answer at all is judged by its environment alone.
graphics_path choose_path(const probe_answers& answers,
                          const environment_modes& environment, int out_fd) {
  if (answers.kitty) return graphics_path::kitty;
  if (answers.sixel) return graphics_path::sixel;
  if (environment.iterm) return graphics_path::iterm;
  if (!answers.device_attributes) {
    if (environment.kitty) return graphics_path::kitty;
    if (environment.sixel) return graphics_path::sixel;
  }
  return on_linux_console() ? console_art_path(console_font_characters(out_fd))
                            : graphics_path::symbols;
}

// tmux and screen take the kitty query's APC string for a title or a status
// line; both tell the programs inside them where they are.
bool inside_multiplexer() {
  const char* term = std::getenv("TERM");
  const std::string_view name = term != nullptr ? term : "";
  return std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr ||
         name.starts_with("screen") || name.starts_with("tmux");
}

constexpr std::string_view path_names[] = {
    "none", "sixel", "kitty", "iterm", "symbols", "half_blocks", "cells"};

// The terminal behind `fd`, by its device number; 0 when it has none.
unsigned long long terminal_device(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return 0;
  return static_cast<unsigned long long>(status.st_rdev);
}

// The second round, for a sixel terminal: the largest picture it draws,
// or the safe size where it does not say. The device attributes request
// after the question ends the wait early again.
// An answer that came early, with the first round's, counts as well.
void ask_graphics_size(int in_fd, int out_fd, const probe_answers& first,
                       graphics_probe_result& result) {
  result.graphics_width_px = safe_graphics_width_px;
  result.graphics_height_px = safe_graphics_height_px;
  probe_answers answers;
  std::string queries(graphics_size_query);
  queries += device_attributes_query;
  if (write_all(out_fd, queries)) answers = scan_answers(read_answers(in_fd));
  result.unclaimed_input += answers.unclaimed;
  for (const probe_answers* a :
       {&first, static_cast<const probe_answers*>(&answers)}) {
    if (a->graphics_width_px > 0) {
      result.graphics_width_px = a->graphics_width_px;
      result.graphics_height_px = a->graphics_height_px;
    }
  }
}

}  // namespace

graphics_probe_result graphics_view_probe(int in_fd, int out_fd, bool colours) {
  graphics_probe_result result;
  if (!colours) return result;

  winsize size{};
  bool size_known = ioctl(out_fd, TIOCGWINSZ, &size) == 0 &&
                    size.ws_xpixel > 0 && size.ws_ypixel > 0 &&
                    size.ws_col > 0 && size.ws_row > 0;
  if (size_known) {
    result.cell_width_px = size.ws_xpixel / size.ws_col;
    result.cell_height_px = size.ws_ypixel / size.ws_row;
  }

  const environment_modes environment = modes_from_environment();
  std::string queries;
  if (environment.kitty && !inside_multiplexer()) queries += kitty_query;
  if (!size_known) queries += cell_size_query;
  queries += device_attributes_query;
  probe_answers answers;
  if (write_all(out_fd, queries)) answers = scan_answers(read_answers(in_fd));

  if (!size_known && answers.cell_width_px > 0) {
    result.cell_width_px = answers.cell_width_px;
    result.cell_height_px = answers.cell_height_px;
  }
  result.unclaimed_input = std::move(answers.unclaimed);
  result.path = choose_path(answers, environment, out_fd);
  if (result.path == graphics_path::sixel) {
    ask_graphics_size(in_fd, out_fd, answers, result);
  }
  return result;
}

// A character missing from the console's font shows as a stand-in glyph, so
// the half blocks are used only where the font has both; blanks in colour
// show in every font.
graphics_path console_art_path(
    const std::optional<std::vector<char32_t>>& font) {
  if (!font) return graphics_path::cells;
  const auto has = [&](char32_t c) {
    return std::find(font->begin(), font->end(), c) != font->end();
  };
  return has(U'▀') && has(U'▄') ? graphics_path::half_blocks
                                : graphics_path::cells;
}

std::string graphics_handoff_text(const graphics_probe_result& result,
                                  int out_fd) {
  return std::string(path_names[static_cast<int>(result.path)]) + " " +
         std::to_string(result.cell_width_px) + " " +
         std::to_string(result.cell_height_px) + " " +
         std::to_string(result.graphics_width_px) + " " +
         std::to_string(result.graphics_height_px) + " " +
         std::to_string(terminal_device(out_fd));
}

std::optional<graphics_probe_result> graphics_from_handoff(
    std::string_view text, int out_fd) {
  std::vector<std::string_view> fields;
  for (size_t blank; (blank = text.find(' ')) != std::string_view::npos;) {
    fields.push_back(text.substr(0, blank));
    text.remove_prefix(blank + 1);
  }
  fields.push_back(text);
  if (fields.size() != 6) return std::nullopt;
  auto number = [](std::string_view field, auto& value) {
    const char* end = field.data() + field.size();
    auto [at, error] = std::from_chars(field.data(), end, value);
    return error == std::errc{} && at == end && !field.empty();
  };
  graphics_probe_result result;
  const auto name =
      std::find(std::begin(path_names), std::end(path_names), fields[0]);
  unsigned long long device = 0;
  if (name == std::end(path_names) ||
      !number(fields[1], result.cell_width_px) ||
      !number(fields[2], result.cell_height_px) ||
      !number(fields[3], result.graphics_width_px) ||
      !number(fields[4], result.graphics_height_px) ||
      !number(fields[5], device) || device != terminal_device(out_fd) ||
      result.cell_width_px < 0 || result.cell_height_px < 0 ||
      result.graphics_width_px < 0 || result.graphics_height_px < 0) {
    return std::nullopt;
  }
  result.path = static_cast<graphics_path>(name - std::begin(path_names));
  return result;
}
