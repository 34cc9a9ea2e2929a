// Text in UTF-8 from files and folders that a student or an author wrote:
// what of it is a whole character, for the places that show it.
#pragma once

#include <string>
#include <string_view>

// The length of the whole UTF-8 character that starts `text`, with its code
// point in `code`; 0 when none does (a stray or cut-off byte, an overlong
// form, a surrogate, beyond U+10FFFF).
size_t utf8_character_length(std::string_view text, char32_t& code);

// Text as HTML shows it: the markup characters as references, a byte that
// is not UTF-8 or a C0 control character or DEL as the replacement
// character.
std::string html_text(std::string_view text);
