// The printer status. No printer is attached to this machine yet, so the
// status is honest about it: not busy, not selected.
#include "platform/pc.h"

namespace {
constexpr uint8_t printer_not_busy = 0x80;
}  // namespace

uint8_t bios_printer_status() {
  return printer_not_busy;
}
