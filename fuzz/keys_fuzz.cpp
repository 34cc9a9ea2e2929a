// The key decoder: the same bytes give the same keys however they are split
// into reads, with the key strings of a real terminal description or none.
// The first byte picks the description and the way the bytes are split.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <vector>

#include "fuzz_support.h"
#include "keys.h"
#include "term_caps.h"

namespace {

constexpr std::array<const char*, 5> terminals = {
    "xterm-256color", "linux", "rxvt-unicode", "screen", "tmux-256color"};

std::vector<std::vector<key_binding>> descriptions;

// The keys of the bytes fed in the given pieces; the pending sequence is
// ended as the terminal wait ends it when nothing more comes.
std::vector<uint16_t> keys_of(const std::vector<key_binding>& bindings,
                              std::string_view bytes,
                              const std::vector<size_t>& pieces) {
  key_decoder decoder(bindings);
  std::vector<uint16_t> keys;
  size_t at = 0;
  for (const size_t piece : pieces) {
    decoder.feed(bytes.data() + at, piece);
    at += piece;
    while (decoder.has_key()) keys.push_back(decoder.take_key());
  }
  if (decoder.incomplete()) decoder.escape_timeout();
  while (decoder.has_key()) keys.push_back(decoder.take_key());
  if (decoder.incomplete()) finding("bytes pending after the time-out");
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  descriptions.emplace_back();  // a terminal without a description
  const int nothing = ::open("/dev/null", O_RDWR);
  for (const char* name : terminals) {
    if (auto caps = load_term_caps(name, nothing)) {
      descriptions.push_back(caps->keys);
    }
  }
  ::close(nothing);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::vector<key_binding>& bindings =
      descriptions[choice % descriptions.size()];
  const std::string_view bytes = bytes_of(data + 1, size - 1);

  const std::vector<uint16_t> whole = keys_of(bindings, bytes, {bytes.size()});
  // Byte by byte, and in pieces of a length that the choice byte varies.
  const std::vector<uint16_t> single =
      keys_of(bindings, bytes, std::vector<size_t>(bytes.size(), 1));
  if (single != whole) finding("keys differ when read byte by byte");
  std::vector<size_t> pieces;
  unsigned state = choice;
  for (size_t left = bytes.size(); left > 0;) {
    state = state * 1103515245 + 12345;
    const size_t piece = std::min<size_t>(left, 1 + (state >> 16) % 7);
    pieces.push_back(piece);
    left -= piece;
  }
  if (keys_of(bindings, bytes, pieces) != whole) {
    finding("keys differ when read in pieces");
  }
  return 0;
}
