// The screen sync: the terminal brought up to date with the machine's video
// memory, the text screen or the graphics screen, and mode 4 in and out.
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "graphics_mode.h"
#include "terminal.h"
#include "terminal_state.h"
#include "tty_session.h"

namespace {

// The smallest window that shows the text screen: one row short of it, with
// the row that carries least left out.
constexpr int fewest_rows = text_rows - 1;

// What to do about a window too small, said as the terminal allows.
std::string too_small_text() {
  std::string text =
      "ZEL Math needs a window of at least 80 columns by 24 rows: please "
      "enlarge it";
  if (std::getenv("TMUX") != nullptr) {
    text += ", or turn off tmux's status line (tmux set status off).";
  } else {
    text += " (for an xterm: xterm -geometry 80x25).";
  }
  return text;
}

// The request broken between words to fit a terminal `cols` wide.
std::string wrapped(std::string_view text, int cols) {
  std::string out;
  int line = 0;
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    const int length = static_cast<int>(word.size());
    if (line > 0 && line + 1 + length > cols) {
      out += "\r\n";
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += length;
    text.remove_prefix(blank == std::string_view::npos ? text.size()
                                                       : blank + 1);
  }
  return out;
}

cursor_view cursor_of(machine_state& m) {
  cursor_view view;
  view.row = m.cursor.row;
  view.col = m.cursor.col;
  view.visible = (m.cursor_start & 0x20) == 0;
  view.block =
      m.cursor_start <= m.cursor_end && m.cursor_end - m.cursor_start >= 3;
  // A screen reader follows the cursor: it always shows, on the attention
  // point once the program has named one.
  if (screen_reader_mode()) {
    view.visible = true;
    if (m.attention.row >= 0) {
      view.row = m.attention.row;
      view.col = m.attention.col;
      view.keep = !m.attention_named;
    }
    m.attention_named = false;
  }
  return view;
}

void sync_graphics(terminal_state& t, std::string& out) {
  const machine_state& m = t.machine;
  const bool changed = t.picture_shown != m.picture ||
                       t.grid_shown != m.grid || t.marks_shown != m.marks;
  if (!t.frame_due && !changed) return;
  const term_caps& caps = t.writer->caps();
  if (t.frame_clears) {
    out += caps.attributes_off;
    out += caps.cursor_hide;
    out += caps.clear_all;
    t.frame_clears = false;
  }
  out += t.writer->move(0, 0);
  out += graphics_mode_frame(m.picture.data(), m.grid, m.marks, t.cols, t.rows);
  t.picture_shown = m.picture;
  t.grid_shown = m.grid;
  t.marks_shown = m.marks;
  t.frame_due = false;
}

void sync_too_small(terminal_state& t, std::string& out) {
  if (t.too_small_shown) return;
  const term_caps& caps = t.writer->caps();
  out += caps.attributes_off;
  out += caps.clear_all;
  out += t.writer->move(0, 0);
  out += wrapped(too_small_text(), t.cols);
  t.writer->redraw_all();
  t.too_small_shown = true;
}

}  // namespace

void read_terminal_size(terminal_state& t) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      size.ws_row > 0) {
    t.rows = size.ws_row;
    t.cols = size.ws_col;
  }
}

bool text_screen_hidden(const terminal_state& t) {
  return t.machine.mode != 4 && (t.rows < fewest_rows || t.cols < text_cols);
}

void terminal_sync() {
  terminal_state& t = the_terminal();
  if (!t.shows_screen() || t.released) return;
  machine_state& m = t.machine;
  std::string out;
  if (resize_seen) {
    resize_seen = 0;
    read_terminal_size(t);
    t.writer->redraw_all();
    t.too_small_shown = false;
    t.frame_due = t.frame_clears = true;
  }
  for (; m.bells > 0; --m.bells) out += t.writer->caps().beep;
  if (m.mode == 4) {
    sync_graphics(t, out);
  } else if (text_screen_hidden(t)) {
    sync_too_small(t, out);
  } else {
    if (t.writer->clears_apart()) {
      out += t.writer->clear_apart();
      terminal_write(t, out);
      out.clear();
      constexpr timespec moment = {0, 50'000'000};  // a screen reader's look
      nanosleep(&moment, nullptr);
    }
    out += t.writer->update(m.text.data(), cursor_of(m), t.rows);
  }
  terminal_write(t, out);
}

void terminal_ask_graphics() {
  terminal_state& t = the_terminal();
  if (t.shows_screen()) {
    graphics_mode_ask(STDOUT_FILENO, t.machine.text_mode == 3);
  }
}

bool terminal_graphics_available() {
  terminal_state& t = the_terminal();
  if (!t.shows_screen()) return false;
  terminal_ask_graphics();
  terminal_wait_for_answers();
  return graphics_mode_available();
}

bool terminal_enter_graphics() {
  terminal_state& t = the_terminal();
  if (!terminal_graphics_available()) return false;
  machine_state& m = t.machine;
  m.picture.fill(0);
  m.grid = {};
  m.marks.clear();
  m.mode = 4;
  m.cursor = {};
  t.frame_due = t.frame_clears = true;
  // The terminal no longer shows the text screen.
  t.writer->redraw_all();
  return true;
}

void terminal_leave_graphics() {
  terminal_state& t = the_terminal();
  terminal_write(t, graphics_mode_leave());
  t.machine.mode = t.machine.text_mode;
  t.writer->redraw_all();
}
