// Every key string of the common terminal descriptions decodes to its key,
// both through the description and through the built-in forms alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "keys.h"
#include "term_caps.h"

namespace {

// Returns the empty result instead of failing on it, because for some names below having no
// description is the expected outcome.
std::optional<term_caps> caps_for(const char* name) {
  int fd = open("/dev/null", O_WRONLY);
  auto caps = load_term_caps(name, fd);
  close(fd);
  return caps;
}

// The timeout ends whatever is still pending, and leftover keys are reported and then dropped.
// Both matter because one decoder serves a whole list of sequences, and a bad one must not disturb
// the next. A result of 0 means that no key came out.
uint16_t decode_one(key_decoder& decoder, const std::string& bytes) {
  decoder.feed(bytes);
  decoder.escape_timeout();
  uint16_t key = decoder.has_key() ? decoder.take_key() : 0;
  EXPECT_FALSE(decoder.has_key()) << testing::PrintToString(bytes);
  while (decoder.has_key()) decoder.take_key();
  return key;
}

TEST(terminal_keys, every_described_key_decodes) {
  for (const char* name :
       {"xterm", "xterm-256color", "linux", "rxvt", "rxvt-unicode", "screen",
        "screen-256color", "tmux", "tmux-256color", "vt220"}) {
    auto caps = caps_for(name);
    if (!caps) {
      ADD_FAILURE() << "no terminal description for " << name;
      continue;
    }
    // Guards against an empty list, with which the loop below would pass without checking
    // anything.
    EXPECT_GE(caps->keys.size(), 10u) << name;
    key_decoder described(caps->keys);
    key_decoder built_in;
    for (const key_binding& key : caps->keys) {
      std::string shown = testing::PrintToString(key.sequence);
      EXPECT_EQ(decode_one(described, key.sequence), key.code)
          << name << " " << shown;
      EXPECT_EQ(decode_one(built_in, key.sequence), key.code)
          << name << " " << shown << " without the description";
    }
  }
}

TEST(terminal_keys, unknown_terminal_or_one_without_cursor_addressing_is_none) {
  // The first name has no description at all; "dumb" has one, but it cannot address the cursor, so
  // it must be refused too.
  EXPECT_FALSE(caps_for("no-such-terminal-zz"));
  EXPECT_FALSE(caps_for("dumb"));
}

}  // namespace
