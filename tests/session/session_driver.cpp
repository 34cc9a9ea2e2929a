// A program of the suite reduced to the platform: it shows a line, waits for
// a key and then ends as the test asks, to see what each way out leaves of
// the terminal.
//
//   session_driver crash segv|abort|bus|fpe|ill|throw
//   session_driver crash_reported abort   (a report handler set before ours)
//   session_driver interrupted   (Ctrl-C before its handlers are in place)
//   session_driver replace       (exec in its place: "interrupted")
//   session_driver spawn         (start "interrupted" as a child)
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "pc.h"

namespace {

constexpr const char* self = "session_driver.exe";

void show(const std::string& line) {
  uint8_t* text = video_segment(0xB800);
  for (size_t i = 0; i < line.size() && i < text_cols; ++i) {
    text[2 * i] = static_cast<uint8_t>(line[i]);
  }
  bios_set_cursor_position(1, 0);
}

[[noreturn]] void crash(const std::string& how) {
  if (how == "segv") {
    // A page that may not be written: a real fault, not undefined code.
    void* page =
        mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
  } else if (how == "abort") {
    std::abort();
  } else if (how == "bus") {
    raise(SIGBUS);
  } else if (how == "fpe") {
    raise(SIGFPE);
  } else if (how == "ill") {
    __builtin_trap();
  } else if (how == "throw") {
    throw std::runtime_error("nobody catches this");
  }
  std::_Exit(3);
}

}  // namespace

// Plays a sanitizer's or a fuzzer's report of a crash.
void report_crash(int) {
  constexpr char report[] = "CRASH REPORTED\r\n";
  const ssize_t ignored = write(STDOUT_FILENO, report, sizeof report - 1);
  (void)ignored;
  _exit(42);
}

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "interrupted") raise(SIGINT);
  if (mode == "crash_reported") {
    signal(SIGABRT, report_crash);
    mode = "crash";
  }
  show("READY " + mode);
  if (mode == "replace") {
    bios_read_key();
    dos_exec_replace(self, {self, "interrupted"});
    show("REPLACE FAILED");
  } else if (mode == "spawn") {
    bios_read_key();
    const int status = dos_spawn_wait(self, {"exec", "interrupted"});
    show("CHILD ENDED " + std::to_string(status));
  } else if (mode == "crash") {
    bios_read_key();
    crash(argc > 2 ? argv[2] : "");
  }
  bios_read_key();
  dos_exit(0);
}
