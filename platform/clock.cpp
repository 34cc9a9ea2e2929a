// The clock: CLOCK_MONOTONIC, which system time changes do not move.
//
// A test seam, as database test suites set the current time: where the
// environment names a file in ZEL_TEST_SLEEP_LOG, a sleep is not waited
// for. The clock moves on at once to the sleep's end, and the sleep's length
// is added to that file as a line "sleep <milliseconds>", so that a test
// checks every designed wait without sitting through it. Waits for a key are
// real waits in either case: the student's clock runs as it always does.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pc.h"
#include "terminal.h"
#include "write_all.h"

namespace {

// How far the clock has been moved past the sleeps it skipped.
uint64_t skipped_ms = 0;

}  // namespace

uint64_t clock_milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 +
         static_cast<uint64_t>(now.tv_nsec) / 1000000 + skipped_ms;
}

uint32_t clock_seconds() {
  return static_cast<uint32_t>(clock_milliseconds() / 1000);
}

void sleep_until_second(uint32_t second) {
  terminal_sleep_until(static_cast<uint64_t>(second) * 1000);
}

bool clock_skip_sleep(uint64_t asked_ms, uint64_t deadline_ms) {
  static const char* const log = std::getenv("ZEL_TEST_SLEEP_LOG");
  if (log == nullptr || *log == '\0') return false;
  // The length the student would see: from the request, the drawing of the
  // screen that it shows included, to the deadline.
  const uint64_t length = deadline_ms > asked_ms ? deadline_ms - asked_ms : 0;
  const uint64_t now = clock_milliseconds();
  if (deadline_ms > now) skipped_ms += deadline_ms - now;
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    char line[40];
    const int n = std::snprintf(line, sizeof line, "sleep %llu\n",
                                static_cast<unsigned long long>(length));
    write_all(fd, std::string_view(line, static_cast<size_t>(n)));
    close(fd);
  }
  return true;
}
