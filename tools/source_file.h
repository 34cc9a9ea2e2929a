// A course source read as lines, and the small parsing helpers the source
// readers share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct source_file {
  std::string path;                // as given, for messages
  std::vector<std::string> lines;  // line i + 1 of the file, without line end
};

// False when the file cannot be opened or read.
bool read_source(const std::string& path, source_file& out);

// "#" in the first column makes a comment line, anywhere in a source.
bool is_comment(std::string_view line);
bool is_blank(std::string_view line);
std::string_view trim(std::string_view text);
// A whole decimal number with an optional minus sign, nothing else.
std::optional<int> parse_int(std::string_view text);
// Text lines of a block end with its last line that is not blank.
template <typename line_list>
void drop_trailing_blank_lines(line_list& lines) {
  while (!lines.empty() && is_blank(lines.back().text)) lines.pop_back();
}
