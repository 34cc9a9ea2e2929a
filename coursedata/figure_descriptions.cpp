/*
 * Writes, parses and looks up one-line descriptions of figures, keyed by text such as "practice
 * 17". figure_key builds the keys for lookups and known_key filters those of the file, so both
 * must keep the same spelling. figure_description reads and parses the file afresh on each call
 * and keeps nothing between calls.
 */
#include "figure_descriptions.h"

#include "dos_text.h"
#include "plain_file.h"

namespace {

bool known_key(std::string_view key) {
  if (key == "logo") return true;
  for (const std::string_view set : {"practice ", "skill "}) {
    if (!key.starts_with(set)) continue;
    const std::string_view number = key.substr(set.size());
    // Takes 1 to 99 without a leading zero, as std::to_string writes them: "skill 7" passes,
    // "skill 07" does not.
    if (number.empty() || number.size() > 2 || number[0] == '0') return false;
    for (const char c : number) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }
  return false;
}

}  // namespace

std::string figure_key(figure_set set, int figure) {
  switch (set) {
    case figure_set::practice:
      return "practice " + std::to_string(figure);
    case figure_set::skill:
      return "skill " + std::to_string(figure);
    case figure_set::logo:
      break;
  }
  return "logo";
}

std::string figure_descriptions_text(const figure_description_list& list) {
  std::string text =
      "# Figure descriptions, one a line: practice N, skill N or logo, then "
      "the text.\n";
  for (const auto& [key, description] : list) {
    // Nothing is escaped, so a description must not hold a line end: the parser would take the
    // rest as another line.
    text += key + " " + description + "\n";
  }
  return text;
}

figure_description_map parse_figure_descriptions(std::string_view text) {
  figure_description_map map;
  for (std::string_view line : text_lines(text)) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // The key is one word, or two for a numbered figure.
    size_t split = line.find(' ');
    // In "practice 17 A circle" the first blank is at 8 and the second, which ends the key, at 11;
    // "logo" ends at its first blank.
    if (split != std::string_view::npos && line.substr(0, split) != "logo") {
      split = line.find(' ', split + 1);
    }
    if (split == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, split);
    const std::string_view description = line.substr(split + 1);
    if (!known_key(key) || description.empty()) continue;
    // A later line with the same key replaces the earlier one.
    map[std::string(key)] = std::string(description);
  }
  return map;
}

std::optional<std::string> figure_description(figure_set set, int figure) {
  // Read as every course file is: a plain file only, and bounded. The
  // descriptions are whole lines, so the bytes are taken as they are.
  std::string text, problem;
  if (!read_plain_file(figure_descriptions_file, plain_file_links::follow,
                       "figure descriptions", text, problem, dos_text_limit)) {
    return std::nullopt;
  }
  const auto map = parse_figure_descriptions(text);
  const auto found = map.find(figure_key(set, figure));
  if (found == map.end()) return std::nullopt;
  return found->second;
}

size_t utf8_length(std::string_view text) {
  size_t length = 0;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 count as one.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  }
  return length;
}
