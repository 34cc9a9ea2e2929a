// The PC and MS-DOS services that the programs use, played by a terminal.
//
// Video memory is plain byte arrays owned by this layer. The screen library
// writes the text array directly; the terminal shows it at the sync points
// (a wait for a key, a sleep, a program start, the end of the program), sending
// only the cells that changed since the last sync.
//
// Nothing here knows windows, banks or score files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "key_codes.h"

// ---- video memory -------------------------------------------------------

constexpr int text_rows = 25;
constexpr int text_cols = 80;
constexpr int text_bytes = text_rows * text_cols * 2;  // character, attribute
constexpr int graphics_bytes = 16384;                  // mode 4, interleaved
// Mode 4: 320 x 200 pixels in four colours, two bits a pixel and 80 bytes a
// row, the even rows first and the odd rows 0x2000 bytes on. Text written in
// it lands in a grid of 40 x 25 cells of 8 x 8 pixels.
constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr int picture_row_bytes = 80;
constexpr int odd_rows_offset = 0x2000;
constexpr int grid_rows = 25;
constexpr int grid_cols = 40;
constexpr int glyph_size = 8;

// The byte array behind a video segment: 0xB800 and 0xB000 both give the text
// screen (there is one display); mode 4 uses graphics_memory() instead.
uint8_t* video_segment(uint16_t segment);
uint8_t* graphics_memory();
// The marks of the picture now in graphics memory, as the course compiler
// writes them beside it: what character art draws with glyphs where its
// dots would lose a mark. Setting mode 4 clears them; no PC had them.
void graphics_marks(std::string_view marks);

// ---- BIOS video ---------------------------------------------------------

// Service 0Fh: the current mode. 3 on a colour terminal, 7 on a terminal
// without colours, 4 while the graphics screen is shown, and 0 (a 40-column
// mode, refused by the programs) where standard output cannot show an
// 80-column text screen at all.
int bios_get_video_mode();

// Service 00h: sets mode 3, 7 or 4 and clears that mode's screen. Returns false
// when the mode cannot be shown here (mode 4 on a terminal that can show no
// picture); the mode in force then stays as it was.
bool bios_set_video_mode(int mode);
// Whether mode 4 can be shown is a question to the terminal, whose answer
// takes a moment to come. video_ask_graphics puts it without waiting: the
// text screen is drawn meanwhile. video_graphics_available, and setting
// mode 4, wait for the answer: at most 100 ms after it was put, and not at
// all once it has come.
void video_ask_graphics();
bool video_graphics_available();

// Service 01h: cursor shape. A start line above the end line, or start line 0
// with end line 0, shows the cursor as a thin line; start line 0x20 hides it.
void bios_set_cursor_shape(int start_line, int end_line);

// Service 02h: hardware cursor position (page 0). The console output goes on
// from there.
void bios_set_cursor_position(int row, int col);

// Service 06h: scrolls rows top..bottom, columns left..right up by `lines`
// (0 blanks the whole area) and fills the new rows with blanks in `attr`.
// The cursor does not move.
void bios_scroll_up(int lines, uint8_t attr, int top, int left, int bottom,
                    int right);

// Console output at the hardware cursor, as the BIOS teletype: wraps at the
// right edge and scrolls at the bottom. Text mode: into the text array;
// graphics mode: into the 40 x 25 grid over the picture. Where no terminal
// shows the screen, the bytes go straight to standard output.
void console_write(const char* text, size_t length);
void console_write(const std::string& text);

// ---- screen reader ------------------------------------------------------

// The screen-reader mode: the student hears the screen through a screen
// reader or feels it on a braille display. The launcher chooses it by
// setting this variable to "1" for the programs it starts; read once.
constexpr const char* screen_reader_variable = "ZEL_SCREEN_READER";
bool screen_reader_mode();

// Where the student's attention is (a new question, the choice just marked,
// the text of a box that opened). In screen-reader mode the terminal's
// cursor stands there after every sync instead of at the hardware cursor, and
// the changed rows are sent whole, top to bottom: a screen reader speaks the
// changed lines and the cursor's line, a braille display shows the cursor's
// line. The point holds until the program names another; outside the mode
// it is kept but not shown.
// Row -1 makes the hardware cursor the attention point again (a field being
// typed in).
struct attention_point {
  int row = -1;
  int col = 0;
};
void attention_at(attention_point point);
attention_point current_attention();

// ---- keyboard -----------------------------------------------------------

// Service 00h: syncs the screen, then waits for a key and returns its code.
uint16_t bios_read_key();

// Waits for a key and takes it without syncing the screen first: the
// terminal keeps what it shows, such as a child program's last screen, until
// then. Keys typed before the call are dropped.
uint16_t bios_read_key_keeping_screen();

// Service 01h: whether a key is waiting, without taking it.
bool bios_key_waiting();

// Syncs the screen, then sleeps until a key is waiting or `timeout_ms` has
// passed, whichever comes first. True when a key is waiting.
bool bios_wait_key(int timeout_ms);

// ---- printer ------------------------------------------------------------

// Printer 0 is the system's default print queue, asked and fed through the
// print system's library. Both calls sync the screen first (where there is
// one): the queue may take a moment to answer.

// Service 02h for printer 0: bit 7 set = not busy, bit 4 set = selected.
uint8_t bios_printer_status();

// What the print system says of the default queue.
struct print_queue_state {
  bool named = false;     // a default queue exists
  int state = 3;          // printer-state: 3 idle, 4 processing, 5 stopped
  bool accepting = true;  // printer-is-accepting-jobs
  std::string reasons;    // printer-state-reasons, comma-separated keywords
};
// The status byte of such a queue: selected once it exists, takes jobs, is
// not stopped and no state reason takes it off line (paused, offline,
// shutdown); busy while it prints.
uint8_t printer_status_of(const print_queue_state& queue);

// The DOS standard printer device: `lines` as one raw print job in the
// default queue, byte for byte, each line sent as it comes. True once the
// queue has taken the whole job; false when there is no queue, or it refused
// the job or stopped answering (a job not taken whole is cancelled).
bool printer_print(std::span<const std::string> lines);

// ---- clock --------------------------------------------------------------

// Whole seconds of a monotonic clock: never decreasing, unaffected by changes
// of the system time.
uint32_t clock_seconds();
// The same clock in milliseconds, for waits that end on a second boundary.
uint64_t clock_milliseconds();
// Syncs the screen, then sleeps until clock_seconds() reaches `second`. Keys
// typed meanwhile stay queued.
void sleep_until_second(uint32_t second);

// ---- processes ----------------------------------------------------------

// Starts the sibling program `name` (a DOS file name such as "zel_tst.exe":
// the executable "zel_tst" in the directory of the running program, never one
// found in the current directory) with `args` as its argument vector
// (argument 0 included), and waits for it. Returns its exit status, or -1
// with errno set when it could not be started. The child inherits the
// terminal; the screen is redrawn in full when it ends.
int dos_spawn_wait(const std::string& name,
                   const std::vector<std::string>& args);

// Replaces the running program by the sibling program `name`. Returns only on
// failure, with errno set.
void dos_exec_replace(const std::string& name,
                      const std::vector<std::string>& args);

// Syncs the screen, gives the terminal back as it was found (what was shown
// stays readable) and ends the process; the parent receives the low byte of
// `status` (-99 is seen as 157).
[[noreturn]] void dos_exit(int status);

// Called once, from the main flow (never from a signal handler), when the
// terminal hangs up (SIGHUP), the process is asked to end (SIGTERM, SIGINT)
// or the keyboard input ends. The handler may save its work; it must not
// return into the interrupted wait. When no handler is set, or when it
// returns, the program ends with status -99.
void set_hangup_handler(void (*handler)());
