// Numbered text windows drawn straight into text video memory, the in-band
// markup, key reads, the printer check and the one fatal-error exit.
//
// Linked in one of two variants that differ only in window_putchar: the
// question variant knows the symbol escape "~" and emphasises in light red;
// the menu variant treats "~" as an ordinary character and emphasises in
// yellow (putchar_question.cpp, putchar_menu.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "error_codes.h"
#include "key_codes.h"

struct window_slot {
  int16_t top = 0;
  int16_t bottom = 0;
  int16_t left = 0;
  int16_t right = 0;
  int16_t row = 0;  // window cursor, relative to the first interior cell
  int16_t col = 0;
  std::unique_ptr<uint8_t[]> save_buf;  // cells under the frame, column order
  const char* title = nullptr;          // not copied: the caller keeps it alive
  int16_t border = 0;
  int16_t active = 0;
};

constexpr int window_count = 11;
extern std::array<window_slot, window_count> window_table;

// The windows every program numbers alike; each program names the rest of
// its window table beside the code that describes it.
constexpr int frame_window = 0;        // the full-screen frame (0, 0, 24, 78)
constexpr int help_window = 4;         // the help pages
constexpr int figure_save_window = 8;  // the text screen kept during a figure
constexpr int printer_window = 9;      // the box the printer check writes into

// Text-style state shared by all windows: 0 normal, 1 reverse, 2 emphasis.
extern int16_t highlight;
extern int16_t symbol_pending;

// Text video memory as the library writes it: cell (r, c) at r * 160 + c * 2.
extern uint8_t* screen_memory;

// The text attributes of the suite (background in the high nibble,
// foreground in the low), by the colour they show; each screen gives them the
// role it names beside its code.
constexpr uint8_t attr_cyan = 3;
constexpr uint8_t attr_red = 4;
constexpr uint8_t attr_light_grey = 7;
constexpr uint8_t attr_light_green = 10;
constexpr uint8_t attr_light_red = 12;
constexpr uint8_t attr_light_magenta = 13;
constexpr uint8_t attr_yellow = 14;
constexpr uint8_t attr_black_on_grey = 0x70;

// Attributes the library itself uses.
constexpr uint8_t attr_normal = attr_light_grey;
constexpr uint8_t attr_reverse = attr_black_on_grey;
constexpr uint8_t attr_printer = attr_red;
extern const uint8_t attr_emphasis;  // light red (question), yellow (menu)

extern const std::array<const char*, 9> error_messages;

// ---- start-up and BIOS services ----
void check_display_mode();
int get_video_mode();
void clear_screen();
void cursor_xy(int row, int col);
void cursor_shape(int start_line, int end_line);
uint16_t read_key();
int char_index(std::string_view text, char c);
// An upper-case letter A to Z as its lower-case one; any other character as
// it is. Key letters choose in either case.
char fold_letter(char c);
// Reads keys through window 0, without echo, until one whose character byte
// is `wanted`; every other key is ignored.
void wait_for_character(char wanted);
int check_printer();
// The part of check_printer after the status byte has been read.
int printer_status_message(uint8_t status);
// A report on printer 0, with the printing box (window 9) open and shown:
// check_printer, then `lines` as one job. A job that the printer does not
// take is told in the box as a printer that is not selected, never passed
// over. A printed job leaves the box in view for a moment. 0 when printed,
// -1 after a message.
int print_lines(std::span<const std::string> lines);
[[noreturn]] void error_exit(error_code code, const char* tag);
// The fatal exit's end with a line of the caller's own (its line end
// included): the cleared screen shows it 23 times, and the program ends with
// status 99.
[[noreturn]] void error_exit_line(std::string_view line);
// Called by error_exit before anything is shown. A fuzz harness that runs the
// programs' screens sets it to take the failure back (by throwing) instead of
// ending; when it returns, the exit goes on as designed. Course tools do not
// need it: each loader has a form that returns its refusal.
extern void (*error_exit_hook)(int code, const char* tag);

// The program's hook, called after a printer message is shown: the score
// report waits for the Space bar in it; every other program keeps the empty
// default.
extern void (*printer_wait)();

// ---- windows ----
void make_window(int w, const char* title, int top, int left, int bottom,
                 int right, int border);
void window_open(int w);
void window_close(int w, int release);
void window_save(int w);
void window_restore(int w);
void window_border(int w);
void window_title(int w);
void window_clear(int w);
int window_xy(int w, int row, int col);
// The window's cursor, as window_xy last set it or a write or key read
// moved it.
struct window_position {
  int row = 0, col = 0;
};
window_position window_cursor(int w);
void window_puts(int w, std::string_view text, int attr);
int window_putchar(int w, char c, int attr);
uint16_t window_getchx(int w);
uint16_t window_getche(int w);
void screen_puts(int row, int col, std::string_view text, int attr);
// The screen-reader mode's attention point at a cell of window w (window
// row and column, as window_xy takes them). A box that opens takes the
// attention to its top line by itself and gives it back when it closes.
void window_attention(int w, int row, int col);
void screen_putchar(int row, int col, uint8_t c, int attr);

// Writes a data text (a student's name) literally: no markup is interpreted
// and the text style is left as it was, so a "@" or "{" in the data cannot
// recolour what follows. Clipping and line ends as window_puts.
void window_puts_plain(int w, std::string_view text, int attr);
