// Text on its way to a terminal: whatever a file held, only characters that
// print as themselves arrive.
#include "terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(terminal_text, control_characters_and_stray_bytes_are_shown_as_marks) {
  const struct {
    const char* what;
    // Strings hold a NUL inside the text; the NUL case passes its length, 3, because a bare
    // literal would stop after the a.
    std::string text, shown;
  } cases[] = {
      {"plain text", "Ana Lee /srv/class", "Ana Lee /srv/class"},
      {"letters of other scripts", "Zo\xc3\xab \xe6\x97\xa5 \xf0\x9f\x99\x82",
       "Zo\xc3\xab \xe6\x97\xa5 \xf0\x9f\x99\x82"},
      {"escape sequence", "\x1b]0;title\x07\x1b[2J", "?]0;title??[2J"},
      {"line ends, tab, DEL", "a\r\nb\tc\x7f", "a??b?c?"},
      {"NUL", std::string("a\0b", 3), "a?b"},
      {"C1 control as a character",
       "\xc2\x9b"
       "31m",
       "?31m"},
      {"C1 control as a byte",
       "\x9b"
       "31m",
       "?31m"},
      {"a character cut off", "ab\xe6\x97", "ab??"},
      {"an overlong slash", "\xc0\xaf", "??"},
      {"a surrogate", "\xed\xa0\x80", "???"},
      {"beyond Unicode", "\xf4\x90\x80\x80", "????"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal_text(c.text), c.shown) << c.what;
  }
}

}  // namespace
