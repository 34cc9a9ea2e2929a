// The printer check and the printing of a report, with the printer's
// messages in window 9. Kept apart from the rest of the screen library: only
// a program that prints links the printer.
#include <span>
#include <string>

#include "pc.h"
#include "screen.h"

int printer_status_message(uint8_t status) {
  const char* message;
  if ((status & 0x80) == 0) {
    message = "     PRINTER BUSY";
  } else if ((status & 0x10) == 0) {
    message = " PRINTER NOT SELECTED";
  } else {
    return 0;
  }
  window_clear(printer_window);
  window_xy(printer_window, 1, 2);
  window_puts(printer_window, message, attr_printer);
  window_xy(printer_window, 2, 2);
  window_puts(printer_window, "<Space Bar to Continue>", attr_printer);
  printer_wait();
  return -1;
}

int check_printer() {
  return printer_status_message(bios_printer_status());
}

int print_lines(std::span<const std::string> lines) {
  // A job goes to the queue at once; the box stays long enough to be read.
  constexpr uint64_t box_shown_ms = 1000;
  const uint64_t shown = clock_milliseconds();
  if (check_printer() != 0) return -1;
  // Not busy and not selected.
  constexpr uint8_t job_refused = 0x80;
  if (!printer_print(lines)) return printer_status_message(job_refused);
  const uint64_t now = clock_milliseconds();
  if (now < shown + box_shown_ms) {
    bios_wait_key(static_cast<int>(shown + box_shown_ms - now));
  }
  return 0;
}
