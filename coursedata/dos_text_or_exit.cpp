// Kept apart from the text reading itself, which the course tools and the
// report use without the screen library's fatal exit.
#include "dos_text.h"
#include "screen.h"

std::string load_dos_text_or_exit(const char* file_name, const char* tag,
                                  std::size_t limit, beyond_limit beyond) {
  std::string text;
  switch (load_dos_text(file_name, text, limit)) {
    case text_read::cannot_open:
      error_exit(error_cannot_open, tag);
    case text_read::too_large:
      if (beyond == beyond_limit::ignored) break;
      error_exit(error_io, tag);
    case text_read::io_error:
      error_exit(error_io, tag);
    case text_read::ok:
      break;
  }
  return text;
}
