// The course compiler's readers of its sources. The first byte picks the
// source (a bank, a help file, a figure, the logo or the title screen); the
// rest is its text. What the compiler would build from a source without
// problems must be what the programs and the checker take.
#include <memory>

#include "bank.h"
#include "bank_check.h"
#include "bank_source.h"
#include "figure_source.h"
#include "fuzz_support.h"
#include "help.h"
#include "help_source.h"
#include "problems.h"
#include "source_file.h"
#include "title_rules.h"

namespace {

// Every line gets CR LF, the last one too, and an empty list gives an empty string.
std::string dos_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Parses and checks the text as one bank, then has the loader read what would be built from it.
// Choice 0 is practice bank 1; from practice_bank_count on, the number is choice - 3, so choice 9
// there would mean 6.
void bank_source(const source_file& source, int choice) {
  const bank_identity bank = choice < practice_bank_count
                                 ? bank_identity{true, choice + 1}
                                 : bank_identity{false, choice - 3};
  problem_list problems;
  const auto records = parse_bank(source, bank, problems);
  check_bank(
      source.path, bank, records, [](int) { return true; }, problems);
  // Built before the problems are looked at, so that bank_file_lines also runs on records with
  // problems; only the loader is spared those.
  const std::string built = dos_lines(bank_file_lines(bank, records));
  if (!problems.empty()) return;
  // One buffer serves the whole run, so each load starts over what an earlier input left in it.
  static const auto store = std::make_unique<bank_store>();
  bank_buffer& lines = store->lines;
  const std::string name = bank_file_name(bank);
  write_bytes(name.c_str(), built);
  const bool loads = survives([&] {
    if (bank.practice) {
      read_practice_bank(lines, bank.number);
    } else {
      read_file(lines, name.c_str());
    }
  });
  if (!loads) finding("a bank the compiler builds is refused by the loader");
}

void help_source(const source_file& source, int choice) {
  // The remainder keeps the index inside the table whatever number of windows it holds.
  const help_page_window& window =
      help_windows()[choice % help_windows().size()];
  problem_list problems;
  const auto pages = parse_help(source, problems);
  check_help_pages(source.path, window, pages, problems);
  const std::string built = dos_lines(help_file_lines(pages));
  if (!problems.empty()) return;
  static const auto store = std::make_unique<help_store>();
  help_buffer& buffer = store->lines;
  write_bytes(window.name, built);
  if (!survives([&] { help_file(buffer, window.name); })) {
    finding("a help file the compiler builds is refused by the loader");
  }
}

// Figure 0 means the logo, and `skill` then has no effect. Any other number must be one that has a
// shape in its series, since the shape is dereferenced at once.
void figure_source_text(const source_file& source, int figure, bool skill) {
  problem_list problems;
  const figure_kind kind = figure == 0 ? figure_kind::logo
                           : skill     ? figure_kind::skill
                                       : figure_kind::practice;
  const figure_source parsed = parse_figure(source, kind, problems);
  if (figure != 0) {
    const auto shape = skill ? skill_shape(figure) : practice_shape(figure);
    check_overlay(source.path, parsed.overlay, *shape, problems);
  }
  // The records are made even from a source with problems, so the conversion meets those pictures
  // too.
  const std::vector<uint8_t> records =
      picture_records(video_memory(parsed.picture));
  if (!problems.empty()) return;
  // A list of its own keeps the checker's complaints about the bytes apart from those about the
  // source.
  problem_list picture_problems;
  check_picture_bytes("picture", records, picture_problems);
  if (!picture_problems.empty()) {
    finding("a picture the compiler builds fails the checker");
  }
}

// Nothing is built or loaded here: the problems are dropped, and the run only shows that the line
// rules cope with any text.
void title_source(const source_file& source) {
  problem_list problems;
  int index = 0;
  for (int i = 0; i < static_cast<int>(source.lines.size()); ++i) {
    const std::string& line = source.lines[i];
    if (is_comment(line) || is_blank(line)) continue;
    // Stops before an index of title_line_count could reach the check.
    if (index == title_line_count) break;
    check_title_line(source.path, index++, {line, i + 1}, problems);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no choice, and size - 1 would wrap round.
  if (size == 0) return 0;
  take_back_fatal_exits();
  enter_scratch_folder();
  write_bytes("source.txt", bytes_of(data + 1, size - 1));
  source_file source;
  if (!read_source("source.txt", source)) finding("a source just written");
  // 0-9 the banks, 10-15 the help files, 16-37 the practice figures,
  // 38-60 the skill-builder figures, 61 the logo, 62 and 63 the title.
  const int choice = data[0] % 64;
  if (choice < 10) {
    bank_source(source, choice);
  } else if (choice < 16) {
    help_source(source, choice - 10);
  } else if (choice < 38) {
    // Choices 16 to 37 become figures 1 to 22; below, 38 to 60 become 1 to 23.
    figure_source_text(source, choice - 15, false);
  } else if (choice < 61) {
    figure_source_text(source, choice - 37, true);
  } else if (choice == 61) {
    figure_source_text(source, 0, false);
  } else {
    title_source(source);
  }
  return 0;
}
