// The figures in words: every figure of a course has a short description
// written by the course author, which the course compiler collects into one
// file of the built course. The programs offer it where no picture can be
// drawn, the screen-reader mode reads it, and the course booklet prints it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr const char* figure_descriptions_file = "figdesc.txt";

// A description holds at most this many characters, so that it fits the
// screen that shows it in place of the picture (9 lines of 76 cells, with
// room for the line breaks).
inline constexpr size_t figure_description_most = 600;

enum class figure_set { practice, skill, logo };

// "practice 17", "skill 12", "logo": the key of a figure in the file.
std::string figure_key(figure_set set, int figure);

// The file is UTF-8 text, one figure a line: its key, a blank, the
// description. Lines that are blank or start with '#' are skipped; so is a
// line whose key is not a figure's.
using figure_description_map = std::map<std::string, std::string>;
using figure_description_list =
    std::vector<std::pair<std::string, std::string>>;  // in figure order
std::string figure_descriptions_text(const figure_description_list& list);
figure_description_map parse_figure_descriptions(std::string_view text);

// The description of a figure from the file in the current folder, as the
// programs read the other course files; nothing when the file or the line
// is missing.
std::optional<std::string> figure_description(figure_set set, int figure);

// Characters (not bytes) of a UTF-8 text.
size_t utf8_length(std::string_view text);
