// The clock: CLOCK_MONOTONIC, which system time changes do not move.
#include <time.h>

#include "platform/pc.h"
#include "platform/terminal.h"

uint64_t clock_milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 +
         static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

uint32_t clock_seconds() {
  return static_cast<uint32_t>(clock_milliseconds() / 1000);
}

void sleep_until_second(uint32_t second) {
  terminal_sleep_until(static_cast<uint64_t>(second) * 1000);
}
