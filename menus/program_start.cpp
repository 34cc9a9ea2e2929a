#include "program_start.h"

#include <cerrno>
#include <cstring>

#include "pc.h"
#include "screen.h"

namespace {

// The exit status of every program's fatal exit.
constexpr int fatal_end = 99;

}  // namespace

void start_program(const std::string& name,
                   const std::vector<std::string>& args) {
  const int status = dos_spawn_wait(name, args);
  if (status == fatal_end) {
    // The child's error lines are what the student must read: they stay
    // until a key, and only then does the menu come back.
    bios_read_key_keeping_screen();
    return;
  }
  if (status != -1) return;
  const std::string line = std::string(std::strerror(errno)) + "\n";
  clear_screen();
  for (int i = 0; i < 25; ++i) console_write(line);
  dos_exit(99);
}
