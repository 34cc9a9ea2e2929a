/*
 * Reads a whole source in binary mode, splits it into lines and offers the small tests and parsers
 * used on them.
 */
#include "source_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

bool read_source(const std::string& path, source_file& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  out.path = path;
  out.lines.clear();
  const std::string all = text.str();
  size_t start = 0;
  // A line end closes a line and opens none: "a\nb\n" gives two lines, while the empty line inside
  // "a\n\nb" is kept. An empty file gives no lines and still succeeds.
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool is_comment(std::string_view line) {
  return !line.empty() && line[0] == '#';
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12a" fails the end test; a
  // number too large for int sets ec. Blanks and a plus sign are refused, so callers trim first.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}
