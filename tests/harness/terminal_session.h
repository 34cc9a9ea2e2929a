// A real program run in a pseudo-terminal whose other end is a libvterm
// screen: keys go in as a terminal sends them, and the screen comes back as
// the PC's character and attribute bytes.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sixel.h"

struct VTerm;
struct VTermScreen;

// How the terminal replies when the program asks it something (device
// attributes, cursor position).
enum class terminal_answers {
  as_libvterm,        // whatever libvterm itself replies
  as_sixel_terminal,  // primary device attributes name sixel graphics
  // ... and the sixel graphics size is told as xterm tells its default:
  // 1000 x 800 pixels.
  as_xterm_sixel,
  nothing,            // a terminal that never replies
};

struct session_options {
  int cols = 80;
  int rows = 25;
  std::filesystem::path working_dir;  // empty: the test's own
  // The TERM the program sees; nothing removes TERM from its environment.
  std::optional<std::string> term = "xterm-256color";
  // "NAME=value"; a PATH or HOME given here replaces the inherited one.
  std::vector<std::string> extra_env;
  terminal_answers answers = terminal_answers::as_libvterm;
  // The terminal keeps its answers until the test lets them go
  // (terminal_session::let_answers_go), as a terminal over a slow line
  // answers late.
  bool answers_held = false;
  // The terminal takes the window size the program asks for (CSI 8 ; rows ;
  // cols t), as an xterm that allows window operations does.
  bool grants_size_requests = false;
};

enum class key {
  enter,
  escape,
  space,
  backspace,  // DEL, as most terminals send it
  ctrl_h,     // ^H, as some terminals send backspace
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  up,
  down,
  left,
  right,
};

// Cursor keys send ESC [ x in normal mode, ESC O x in application mode.
enum class cursor_keys { normal, application };

struct screen_cell {
  uint8_t character = ' ';  // code page 437; 0 for a glyph the PC lacks
  uint8_t attribute = 7;    // background high nibble, foreground low
  char32_t code_point = 0;  // what the terminal holds, 0 when empty
  // The terminal's own background shows (attribute reads it as black).
  bool default_background = true;
};

struct screen_position {
  int row = 0, col = 0;
  friend bool operator==(const screen_position&,
                         const screen_position&) = default;
};

struct exit_status {
  enum class how { exited, signalled, running };
  how ended = how::running;
  int value = 0;  // the exit status byte, or the signal number

  bool exited_with(int status) const {
    return ended == how::exited && value == status;
  }
};

using milliseconds = std::chrono::milliseconds;

// The folder the build puts every program in, and one program in it.
std::filesystem::path program_path(std::string_view name);

class terminal_session {
 public:
  // Starts `executable` with `arguments` (argument 0 included; empty: the
  // executable's path alone). Throws std::runtime_error when the terminal
  // cannot be made or the program cannot be started.
  terminal_session(const std::filesystem::path& executable,
                   std::vector<std::string> arguments = {},
                   const session_options& options = {});
  ~terminal_session();
  terminal_session(const terminal_session&) = delete;
  terminal_session& operator=(const terminal_session&) = delete;

  pid_t pid() const { return pid_; }

  // ---- keys ----
  void send_text(std::string_view bytes);
  void send_key(key k, cursor_keys mode = cursor_keys::normal);
  static std::string key_bytes(key k, cursor_keys mode = cursor_keys::normal);

  // ---- screen ----
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  screen_cell cell(int row, int col) const;
  std::string row_text(int row) const;  // code page 437 bytes, cols() long
  std::optional<screen_position> find(std::string_view text) const;
  screen_position cursor() const;
  bool cursor_visible() const { return cursor_visible_; }
  // Every row as the terminal shows it (UTF-8), numbered, for a failure
  // message.
  std::string dump() const;

  // ---- waits: each takes in output meanwhile and never outlasts its
  // timeout ----
  bool wait_for_text(std::string_view text, milliseconds timeout);
  bool wait_until(const std::function<bool()>& done, milliseconds timeout);
  // True once no output has come for `quiet`, counted from the last output
  // or the last key sent, whichever is later: a program that has not yet
  // answered a key is not settled.
  bool wait_settled(milliseconds quiet, milliseconds timeout);
  exit_status wait_exit(milliseconds timeout);
  // Takes in what has arrived, waiting at most `timeout` for the first byte.
  // True when something came.
  bool take_output(milliseconds timeout);

  // ---- the terminal's side ----
  // Sends the answers held so far; later ones go at once.
  void let_answers_go();
  void send_signal(int signal);
  void close_terminal();  // the program sees the terminal hang up
  void resize(int cols, int rows);
  // The modes of the program's side of the terminal as they are now.
  termios modes() const;

  // ---- records ----
  uint64_t bytes_received() const { return output_.size(); }
  std::chrono::steady_clock::time_point last_output_time() const {
    return last_output_;
  }
  const std::string& output() const { return output_; }
  const std::vector<std::string>& sixel_pictures() const {
    return sixels_.pictures();
  }
  // Peak resident memory of the program in KiB, known once it has ended.
  long peak_rss_kib() const { return peak_rss_kib_; }

 private:
  void feed(const char* bytes, std::size_t length);
  friend struct vterm_hooks;
  bool reap(int flags);
  void write_all(std::string_view bytes);
  // A reply of the terminal to the program: sent, or held.
  void answer(std::string_view reply);

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  exit_status status_;
  long peak_rss_kib_ = 0;
  int rows_, cols_;
  terminal_answers answers_;
  bool answers_held_;
  std::string held_answers_;
  bool grants_size_requests_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursor_visible_ = true;
  bool feeding_ = false;  // inside libvterm, which may be writing a reply
  bool hung_up_ = false;  // the program's side of the terminal is closed
  std::string output_;
  sixel_scanner sixels_;
  std::chrono::steady_clock::time_point last_output_;
  std::chrono::steady_clock::time_point last_input_;
};
