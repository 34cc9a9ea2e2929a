// Text from files and folders on its way to a terminal: a name or a line
// that a student wrote must not be able to steer the terminal that shows it.
#pragma once

#include <string>
#include <string_view>

// `text` (UTF-8) with every control character shown as "?": C0 and DEL,
// the C1 controls (as characters or as stray bytes) and every byte that is
// not part of a whole UTF-8 character. What prints as itself is kept.
std::string terminal_text(std::string_view text);
