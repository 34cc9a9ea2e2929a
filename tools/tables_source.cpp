/*
 * Writes C++ source text for the overlay tables and the title lines. write_table emits one array
 * per figure that has overlay texts, then an entries array that points to them.
 * course_tables_source calls it for both figure kinds inside an unnamed namespace and then emits
 * the spans over those entries, which must come after them. Texts pass through cpp_literal on the
 * way.
 */
#include "tables_source.h"

#include <cstdio>

std::string cpp_literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Plain char may be signed; as unsigned, a code such as 248 falls outside the ASCII range
    // below and becomes \370.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 32 && u < 127) {
      out += c;
    } else {
      // Octal escapes take at most three digits, so a digit that follows
      // cannot join them.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", u);
      out += escape;
    }
  }
  return out + "\"";
}

namespace {

void write_table(std::string& out, const char* name,
                 const std::vector<std::vector<overlay_item>>& figures) {
  // The prefix keeps the two kinds apart, as both sets of arrays share one namespace.
  const std::string prefix = std::string(name) + "_";
  for (size_t f = 1; f < figures.size(); ++f) {
    // C++ allows no array of zero length, so a figure without texts gets no array here and an
    // empty entry below.
    if (figures[f].empty()) continue;
    out += "constexpr overlay_text " + prefix + std::to_string(f) + "[] = {\n";
    for (const overlay_item& item : figures[f]) {
      out += "    {" + std::to_string(item.at.row) + ", " +
             std::to_string(item.at.col) + ", " + cpp_literal(item.text) +
             "},\n";
    }
    out += "};\n";
  }
  out += "constexpr figure_overlay_entry " + prefix + "entries[] = {\n";
  // This loop starts at 0 so that an entry's index is its figure number: with texts for figure 2
  // alone, the rows are {}, {} and {practice_2}.
  for (size_t f = 0; f < figures.size(); ++f) {
    out += figures[f].empty() || f == 0
               ? "    {},\n"
               : "    {" + prefix + std::to_string(f) + "},\n";
  }
  out += "};\n\n";
}

}  // namespace

std::string course_tables_source(
    const std::vector<std::vector<overlay_item>>& practice,
    const std::vector<std::vector<overlay_item>>& skill,
    const std::array<std::string, title_line_count>& titles) {
  std::string out =
      "// Made by zel_course from the course sources; edit those instead.\n"
      "#include \"course_tables.h\"\n\n"
      "namespace {\n\n";
  write_table(out, "practice", practice);
  write_table(out, "skill", skill);
  out += "}  // namespace\n\n";
  out +=
      "const std::span<const figure_overlay_entry> practice_overlays{"
      "practice_entries};\n"
      "const std::span<const figure_overlay_entry> skill_overlays{"
      "skill_entries};\n\n"
      "const std::array<const char*, 9> title_texts = {\n";
  for (const std::string& line : titles)
    out += "    " + cpp_literal(line) + ",\n";
  out += "};\n";
  return out;
}
