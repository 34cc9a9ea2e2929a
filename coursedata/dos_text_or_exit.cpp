// Kept apart from the text reading itself, which the course tools and the
// report use without the screen library's fatal exit.
#include "dos_text.h"
#include "screen.h"

std::string load_dos_text_or_exit(const char* file_name, const char* tag,
                                  std::size_t limit, beyond_limit beyond) {
  std::string text;
  const auto failure =
      load_dos_text_checked(file_name, tag, text, limit, beyond);
  if (failure) error_exit(failure->code, failure->tag);
  return text;
}
