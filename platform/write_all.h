// Writing a whole buffer to a file descriptor, for every writer of the
// platform: the terminal, the console, the probe and the printer.
#pragma once

#include <cstddef>
#include <string_view>

// Writes all of `bytes` to `fd`: a write interrupted by a signal is tried
// again, and a descriptor that is not ready (EAGAIN) is waited for. False
// when the descriptor fails or is closed, with errno from the failing call.
// Uses only async-signal-safe calls, so a signal handler may use it.
bool write_all(int fd, std::string_view bytes);
