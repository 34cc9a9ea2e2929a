// What the terminal can show of the graphics screen, asked once a session:
// the first program asks the terminal, and the programs it starts take the
// answer from it.
#pragma once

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
  // Bytes read from the terminal during the probe that were not part of an
  // answer (keys typed meanwhile); they go back to the keyboard queue.
  std::string unclaimed_input;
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

// Asks the terminal on `out_fd` / `in_fd` (already in raw mode) what it can
// show: the device attributes, the kitty graphics query and the environment
// that libchafa reads, and of a sixel terminal the largest picture it draws.
// Waits at most 100 ms for each of the two rounds. `colours` is false on a
// terminal without colours, which gets graphics_path::none.
//
// Nothing of the asking may show. The kitty query is an APC string, which
// tmux takes for the pane's title, screen for its status line and the Linux
// console prints as text; it goes only to a terminal that names itself a
// kitty-protocol terminal in the environment, outside a multiplexer. The
// cell-size and device-attributes requests are control sequences that every
// terminal either answers or drops.
graphics_probe_result graphics_view_probe(int in_fd, int out_fd, bool colours);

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
