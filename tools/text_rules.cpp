/*
 * Translates between symbols and their "~" markup, and checks text lines against what the screen
 * can show. symbols_as_markup goes from UTF-8 to markup, screen_cells from markup to the code page
 * 437 bytes that fill the cells. Both rest on symbol_table, so a symbol added there works in both
 * directions. check_text_line measures a line's width by the result of screen_cells, not by its
 * source length.
 */
#include "text_rules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cp437.h"

namespace {

constexpr std::array<std::pair<char, unsigned char>, 14> symbol_table = {{
    {'1', 248},  // degree
    {'2', 227},  // pi
    {'3', 179},  // vertical bar
    {'4', 253},  // squared
    {'5', 171},  // one half
    {'6', 30},   // triangle
    {'7', 241},  // plus-minus
    {'8', 251},  // square root
    {'9', 172},  // one quarter
    {'A', 242},  // greater or equal
    {'B', 243},  // less or equal
    {'C', 246},  // division
    {'D', 193},  // perpendicular
    {'E', 236},  // infinity
}};

}  // namespace

std::optional<unsigned char> symbol_for_key(char key) {
  for (const auto& [k, code] : symbol_table) {
    if (k == key) return code;
  }
  return std::nullopt;
}

std::string symbols_as_markup(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte tells how many bytes the character takes.
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                                        : 4;
    // ASCII is copied as it is, and so is a sequence cut off by the end of the line, which keeps
    // the reads below inside it.
    if (length == 1 || i + length > line.size()) {
      out += line[i++];
      continue;
    }
    // The shift leaves the lead byte's payload bits: for the degree sign, C2 B0, the mask is 1F
    // and leaves 2, and the next byte makes it 2 * 64 + 48 = 176.
    char32_t code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      code = code << 6 | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    }
    const auto byte = cp437_from_unicode(code);
    const auto key = std::find_if(
        symbol_table.begin(), symbol_table.end(),
        [&](const auto& entry) { return byte && entry.second == *byte; });
    // A character without a symbol key stays in UTF-8, and check_text_line reports it later as not
    // printable ASCII.
    if (key == symbol_table.end()) {
      out.append(line.substr(i, length));
    } else {
      out += '~';
      out += key->first;
    }
    i += length;
  }
  return out;
}

// "x~4" fills two cells in the question variant, x and code 253, but three in the menu variant,
// where "~" is an ordinary character.
screen_text screen_cells(std::string_view line, markup_variant variant) {
  screen_text out;
  bool symbol_pending = false;
  int pending_from = -1;
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    const char c = line[i];
    // These characters take no cell and leave a waiting "~" waiting, so "~{4" still gives the
    // symbol.
    if (c == '{' || c == '}' || c == '@') continue;
    if (variant == markup_variant::question && c == '~') {
      // In "~~4" the second "~" takes the key, so the first is the loose one. Just the first loose
      // place in a line is kept.
      if (symbol_pending && out.loose_symbol_at < 0) {
        out.loose_symbol_at = pending_from;
      }
      symbol_pending = true;
      pending_from = i;
      continue;
    }
    // The wait outlasts a wrong character: "~x4" shows x and then the symbol for 4, with the "~"
    // at index 0 noted as loose.
    if (symbol_pending) {
      if (const auto code = symbol_for_key(c)) {
        out.cells.push_back(static_cast<char>(*code));
        symbol_pending = false;
        continue;
      }
      // The screen writes the character as it is and keeps waiting for a
      // key: almost always a slip of the author's.
      if (out.loose_symbol_at < 0) out.loose_symbol_at = pending_from;
    }
    out.cells.push_back(c);
  }
  // A "~" still waiting at the end of the line never got its key.
  if (symbol_pending && out.loose_symbol_at < 0) {
    out.loose_symbol_at = pending_from;
  }
  return out;
}

void check_text_line(const std::string& file, const text_line& text,
                     int max_cells, markup_variant variant, const char* what,
                     problem_list& problems) {
  const std::string where = std::string(what) + " ";
  for (const char c : text.text) {
    const auto u = static_cast<unsigned char>(c);
    // One such character ends the check: the tests below count bytes, and a UTF-8 character would
    // count as several. 126, the "~" itself, is let through.
    if (u < 32 || u > 126) {
      problems.add(file, text.line,
                   where +
                       "holds a character that is not printable ASCII "
                       "(code " +
                       std::to_string(u) +
                       "); write symbols with \"~\" and a symbol key");
      return;
    }
  }
  // Two limits apply: this one counts markup characters, the last one below just the cells shown,
  // so a line can pass either and fail the other.
  if (static_cast<int>(text.text.size()) > stored_line_chars) {
    problems.add(file, text.line,
                 where + "has " + std::to_string(text.text.size()) +
                     " characters with its markup; a stored line holds at "
                     "most " +
                     std::to_string(stored_line_chars));
  }
  const screen_text shown = screen_cells(text.text, variant);
  if (shown.loose_symbol_at >= 0) {
    problems.add(file, text.line,
                 where + "has \"~\" at character " +
                     std::to_string(shown.loose_symbol_at + 1) +
                     " without a symbol key (1 to 9, A to E) after it");
  }
  if (static_cast<int>(shown.cells.size()) > max_cells) {
    problems.add(file, text.line,
                 where + "is " + std::to_string(shown.cells.size()) +
                     " cells wide on screen; its window shows " +
                     std::to_string(max_cells));
  }
}
