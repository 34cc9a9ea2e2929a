#include "terminal_probe.h"

#include <chafa.h>
#include <linux/kd.h>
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

// The kitty query asks about a one-pixel image that is never stored.
constexpr std::string_view kitty_query =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view cell_size_query = "\x1b[16t";
constexpr std::string_view device_attributes_query = "\x1b[c";
// The current sixel graphics geometry (XTSMGRAPHICS read): asked only of a
// terminal that said it speaks sixel, since a terminal that knows no
// private marker could take the sequence for a scroll.
constexpr std::string_view graphics_size_query = "\x1b[?2;1;0S";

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

}  // namespace

graphics_question::graphics_question(int out_fd, bool colours)
    : out_fd_(out_fd), colours_(colours) {
  if (!colours) return;
  winsize size{};
  const bool size_known = ioctl(out_fd, TIOCGWINSZ, &size) == 0 &&
                          size.ws_xpixel > 0 && size.ws_ypixel > 0 &&
                          size.ws_col > 0 && size.ws_row > 0;
  if (size_known) {
    cell_width_px_ = size.ws_xpixel / size.ws_col;
    cell_height_px_ = size.ws_ypixel / size.ws_row;
  }
  const environment_modes environment = modes_from_environment();
  kitty_env_ = environment.kitty;
  sixel_env_ = environment.sixel;
  iterm_env_ = environment.iterm;
  std::string queries;
  if (environment.kitty && !inside_multiplexer()) queries += kitty_query;
  if (!size_known) queries += cell_size_query;
  put(queries);
}

void graphics_question::put(std::string_view queries) {
  std::string round(queries);
  round += device_attributes_query;
  // A terminal that cannot be written to cannot answer either.
  if (!write_all(out_fd_, round)) return;
  ++rounds_;
  deadline_ = clock_milliseconds() + probe_budget_ms;
}

void graphics_question::take(std::string_view answer) {
  if (answered()) return;  // an answer to nothing put, or too late
  if (answer.starts_with("\x1b_")) {
    const std::string_view body = answer.substr(2);
    if (body.starts_with('G') && body.find(";OK") != std::string_view::npos) {
      answers_.kitty = true;
    }
    return;
  }
  if (answer.size() < 3) return;
  const char final_byte = answer.back();
  const std::string_view body = answer.substr(2, answer.size() - 3);
  if (final_byte == 'c' && body.starts_with('?')) {
    if (++rounds_answered_ == 1) {
      const std::vector<int> values = parameters(body.substr(1));
      // The first parameter is the device class; 4 after it is sixel.
      answers_.sixel =
          std::find(values.begin() + 1, values.end(), 4) != values.end();
      if (result().path == graphics_path::sixel) put(graphics_size_query);
    }
  } else if (final_byte == 't' && body.starts_with("6;")) {
    const std::vector<int> values = parameters(body);
    if (values.size() == 3 && values[1] > 0 && values[2] > 0) {
      answers_.cell_height_px = values[1];
      answers_.cell_width_px = values[2];
    }
  } else if (final_byte == 'S' && body.starts_with("?2;")) {
    // ESC [ ? 2 ; status ; width ; height S, status 0 for success.
    const std::vector<int> values = parameters(body.substr(1));
    if (values.size() == 4 && values[1] == 0 && values[2] > 0 &&
        values[3] > 0) {
      answers_.graphics_width_px = values[2];
      answers_.graphics_height_px = values[3];
    }
  }
}

// A terminal's own answers outrank its environment, which may have been
// inherited through a multiplexer that shows no pictures. Only a terminal
// that did not answer at all is judged by its environment alone.
graphics_probe_result graphics_question::result() const {
  graphics_probe_result result;
  if (!colours_) return result;
  result.cell_width_px = cell_width_px_;
  result.cell_height_px = cell_height_px_;
  if (cell_width_px_ == 0 && answers_.cell_width_px > 0) {
    result.cell_width_px = answers_.cell_width_px;
    result.cell_height_px = answers_.cell_height_px;
  }
  const bool said_anything = rounds_answered_ > 0;
  if (answers_.kitty) {
    result.path = graphics_path::kitty;
  } else if (answers_.sixel) {
    result.path = graphics_path::sixel;
  } else if (iterm_env_) {
    result.path = graphics_path::iterm;
  } else if (!said_anything && kitty_env_) {
    result.path = graphics_path::kitty;
  } else if (!said_anything && sixel_env_) {
    result.path = graphics_path::sixel;
  } else {
    result.path = on_linux_console()
                      ? console_art_path(console_font_characters(out_fd_))
                      : graphics_path::symbols;
  }
  if (result.path == graphics_path::sixel) {
    const bool told = answers_.graphics_width_px > 0;
    result.graphics_width_px =
        told ? answers_.graphics_width_px : safe_graphics_width_px;
    result.graphics_height_px =
        told ? answers_.graphics_height_px : safe_graphics_height_px;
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
