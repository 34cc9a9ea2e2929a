// What the terminal can show of the graphics screen, asked once a session:
// the first program asks the terminal, and the programs it starts take the
// answer from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class graphics_path {
  none,     // no way to show a picture: mode 4 is refused
  sixel,    // pixels through DEC sixel graphics
  kitty,    // pixels through the kitty graphics protocol
  iterm,    // pixels through the iTerm2 inline image protocol
  symbols,  // character art in terminal colours
  // Character art in the half blocks alone, for a Linux console whose font
  // has the upper and lower half blocks but no quarter blocks (the PC's own
  // character set).
  half_blocks,
  // Character art in whole cells of colour, blanks alone, for a Linux console
  // whose font has no half blocks either (most fonts of console-setup), or
  // whose font cannot be asked.
  cells,
};

struct graphics_probe_result {
  graphics_path path = graphics_path::none;
  // Size of one terminal cell in pixels, 0 when the terminal did not say.
  int cell_width_px = 0;
  int cell_height_px = 0;
  // The largest sixel picture the terminal draws, in pixels (xterm draws
  // nothing of a larger one); 0 where the path is not sixel.
  int graphics_width_px = 0;
  int graphics_height_px = 0;
};

// What a sixel terminal that does not tell its limit is taken to draw: the
// default of xterm, the strictest of the common ones.
constexpr int safe_graphics_width_px = 1000;
constexpr int safe_graphics_height_px = 1000;

// How long the terminal is given to answer each round of the question,
// counted from when the round was put.
constexpr int probe_budget_ms = 100;

// The question put to the terminal on `out_fd` (in raw mode): the device
// attributes, the kitty graphics query and the environment that libchafa
// reads, and of a sixel terminal, in a second round, the largest picture it
// draws. Nothing waits here: the answers come in among the keys, and the key
// decoder sets them apart for take(); whoever needs the result waits for
// them, until deadline() at most.
//
// Nothing of the asking may show. The kitty query is an APC string, which
// tmux takes for the pane's title, screen for its status line and the Linux
// console prints as text; it goes only to a terminal that names itself a
// kitty-protocol terminal in the environment, outside a multiplexer. The
// cell-size and device-attributes requests are control sequences that every
// terminal either answers or drops; the device attributes go last, so that
// their answer ends each round.
class graphics_question {
 public:
  // Puts the first round. A terminal without colours (`colours` false) is
  // not asked: it gets graphics_path::none.
  graphics_question(int out_fd, bool colours);

  // One answer of the terminal, whole, as the key decoder set it apart.
  // The first round's end may put the second.
  void take(std::string_view answer);
  // The terminal has answered every round put to it.
  bool answered() const { return rounds_answered_ == rounds_; }
  // Until when an unanswered round is waited for, on clock_milliseconds().
  uint64_t deadline() const { return deadline_; }
  int out_fd() const { return out_fd_; }
  // What the answers so far lead to, a round unanswered taken as refused:
  // a terminal that said nothing is judged by its environment alone.
  graphics_probe_result result() const;

 private:
  struct answers {
    int device_attributes = 0;  // how many rounds the terminal ended
    bool sixel = false;         // the first answer named sixel
    bool kitty = false;         // the kitty query was answered OK
    int cell_width_px = 0, cell_height_px = 0;
    int graphics_width_px = 0, graphics_height_px = 0;
  };
  void put(std::string_view queries);

  int out_fd_;
  bool colours_;
  bool kitty_env_ = false, sixel_env_ = false, iterm_env_ = false;
  int cell_width_px_ = 0, cell_height_px_ = 0;  // from the window size
  int rounds_ = 0;
  int rounds_answered_ = 0;
  uint64_t deadline_ = 0;
  answers answers_;
};

// The Linux console's way of showing a picture, by the characters of its
// font (Unicode code points), or without them where the font is not known.
graphics_path console_art_path(const std::optional<std::vector<char32_t>>& font);

// Set in the environment by the program that asked: its children (started or
// in its place) share its terminal and take the answer from here.
constexpr const char* graphics_handoff_variable = "ZEL_GRAPHICS";

// The answer as the hand-over carries it, bound to the terminal on `out_fd`
// (its device number), and read back: nothing when the text is not such an
// answer or names another terminal.
std::string graphics_handoff_text(const graphics_probe_result& result,
                                  int out_fd);
std::optional<graphics_probe_result> graphics_from_handoff(
    std::string_view text, int out_fd);
