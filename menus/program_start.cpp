#include "program_start.h"

#include <cerrno>
#include <cstring>

#include "pc.h"
#include "screen.h"

void start_program(const std::string& name,
                   const std::vector<std::string>& args) {
  if (dos_spawn_wait(name, args) != -1) return;
  const std::string line = std::string(std::strerror(errno)) + "\n";
  clear_screen();
  for (int i = 0; i < 25; ++i) console_write(line);
  dos_exit(99);
}
