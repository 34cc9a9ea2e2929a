// DOS text: a file read through load_dos_text gives what dos_text makes of
// its bytes, and the run-time's reads over it (lines of every size, numbers,
// characters, in an order the input picks) stay within the text.
#include <cstring>

#include "dos_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  enter_scratch_folder();
  // The first bytes are the reads to make; the rest is the file.
  const size_t steps = std::min<size_t>(data[0] % 32, size - 1);
  const uint8_t* plan = data + 1;
  const std::string_view bytes = bytes_of(data + 1 + steps, size - 1 - steps);
  write_bytes("text.dat", bytes);
  std::string text;
  if (load_dos_text("text.dat", text) != text_read::ok) {
    finding("a file just written cannot be read");
  }
  if (text != dos_text(bytes)) finding("the file and its bytes read apart");
  if (text.find('\x1a') != std::string::npos) finding("Ctrl-Z kept");

  text_cursor in(text);
  char line[128];
  for (size_t i = 0; i < steps; ++i) {
    const int size_wanted = 1 + plan[i] % 100;
    switch (plan[i] % 3) {
      case 0:
        if (in.get_line(line, size_wanted) &&
            std::strlen(line) >= static_cast<size_t>(size_wanted)) {
          finding("a line longer than asked for");
        }
        break;
      case 1: {
        int value = 0;
        in.get_int(value);
        break;
      }
      default:
        in.get_char();
    }
  }
  while (in.get_line(line, sizeof line)) {
  }
  if (in.get_char() != -1) finding("characters after the last line");
  return 0;
}
