/*
 * Reads the course's text sources into memory, checks them, and writes the built files only if no
 * problem was found. Every step adds to one shared problem list, so a single run reports the
 * mistakes of all the sources together. Figures are read before the question banks, because the
 * bank checks ask which figures exist, and the figures' captions and numbers in the previews are
 * later looked up in the banks. Each file written to the output folder is also recorded with its
 * size and hash, and the manifest made from those records has to be written last. Previews and the
 * booklet go to a separate folder and stay out of the manifest.
 */
#include "course_compiler.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "art_marks.h"
#include "bank_source.h"
#include "booklet.h"
#include "course_files.h"
#include "course_source.h"
#include "course_texts.h"
#include "figure_descriptions.h"
#include "figure_table.h"
#include "figure_source.h"
#include "help_source.h"
#include "preview.h"
#include "title_rules.h"

namespace fs = std::filesystem;

namespace {

// Pads to at least two digits, so 7 gives "07" and 12 gives "12"; a number of three digits would
// keep all three. The file names built here and the places that cut the number back out of a
// picture name both count on exactly two.
std::string two_digits(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return digits;
}

// Ends every line with CR LF, the last one too; no lines give an empty string. The result has to
// be written in binary mode, or a platform that translates line ends would double the CR.
std::string dos_text(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The string serves only as a byte container: building it from a range keeps zero bytes, which a C
// string would stop at.
std::string bytes_text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A figure slot exists for each number whether or not it has a source; present tells the two
// apart, and source is default-made while it is false.
struct compiled_figure {
  figure_source source;
  bool present = false;
};

class course_build {
 public:
  // Keeps a reference, so the caller's paths must outlive this object.
  explicit course_build(const compile_paths& paths) : paths_(paths) {}

  // Meant to be called once per object: the reading steps fill the members that write_all uses,
  // and the problem list is moved out at the end.
  problem_list run() {
    check_source_names();
    read_course_source();
    read_title();
    read_figures();
    read_banks();
    read_help();
    // One problem anywhere stops all writing, so write_all can rely on the required sources having
    // been read and on every shared picture having its owner.
    if (problems_.empty()) write_all();
    // A member is not moved implicitly on return, so the move is spelled out to avoid a copy.
    return std::move(problems_);
  }

 private:
  std::string source(const std::string& relative) const {
    return (fs::path(paths_.source_dir) / relative).string();
  }

  // False, with the problem reported, when a required source is missing.
  bool load(const std::string& path, source_file& out, bool required) {
    if (read_source(path, out)) return true;
    // A missing optional source is passed over in silence, but one that exists and cannot be read
    // is reported even when it is optional.
    if (required || fs::exists(path)) {
      problems_.add(path, 0,
                    fs::exists(path) ? "cannot be read" : "is missing");
    }
    return false;
  }

  // A source under a name the compiler does not read is almost always a
  // misspelt one.
  void check_source_names() {
    // Holds names relative to the source folder with forward slashes, the same form in which the
    // folder scan below builds them.
    std::set<std::string> known;
    for (int b = 1; b <= practice_bank_count; ++b) {
      known.insert("banks/zelm" + two_digits(b) + ".bank");
    }
    for (int t = 1; t <= skill_bank_count; ++t) {
      known.insert("banks/zelms" + two_digits(t) + ".bank");
    }
    for (const help_page_window& w : help_windows()) {
      const std::string name = w.name;
      // Swaps the last four characters of the window's file name for ".help"; read_help forms the
      // source name in the same way, and the two must agree.
      known.insert("help/" + name.substr(0, name.size() - 4) + ".help");
    }
    for (int f = 1; f <= practice_figure_count; ++f) {
      known.insert("figures/zelm" + two_digits(f) + ".fig");
    }
    for (int f = 1; f <= skill_figure_count; ++f) {
      known.insert("figures/skill/zelm" + two_digits(f) + ".fig");
    }
    known.insert("figures/logo.fig");
    // The directory scan does not descend into subfolders, so figures/skill needs its own entry
    // beside figures.
    const std::map<std::string, std::string> folders = {
        {"banks", ".bank"},
        {"help", ".help"},
        {"figures", ".fig"},
        {"figures/skill", ".fig"}};
    for (const auto& [folder, ending] : folders) {
      std::error_code error;
      // With an error code, a folder that cannot be opened gives an empty range instead of an
      // exception; a missing optional folder is therefore no problem here.
      for (const auto& entry : fs::directory_iterator(source(folder), error)) {
        const std::string name =
            folder + "/" + entry.path().filename().string();
        // Files with another ending are ignored, so notes and the like may lie beside the sources.
        if (entry.path().extension() == ending && !known.contains(name)) {
          problems_.add(source(name), 0,
                        "is not a source the course compiler reads");
        }
      }
    }
  }

  void read_course_source() {
    source_file file;
    if (!load(source("course.txt"), file, true)) return;
    texts_ = parse_course_source(file, problems_);
  }

  void read_title() {
    source_file file;
    if (!load(source("title.txt"), file, true)) return;
    int index = 0;
    for (int i = 0; i < static_cast<int>(file.lines.size()); ++i) {
      const std::string& line = file.lines[i];
      if (is_comment(line) || is_blank(line)) continue;
      // Tested before storing, since titles_ has no room for a further line. One report is enough,
      // so reading stops here.
      if (index == title_line_count) {
        problems_.add(file.path, i + 1, "the title screen has nine lines");
        return;
      }
      check_title_line(file.path, index, {line, i + 1}, problems_);
      titles_[index++] = line;
    }
    if (index < title_line_count) {
      problems_.add(
          file.path, 0,
          "has " + std::to_string(index) + " lines; the title screen has nine");
    }
  }

  // Figures are optional: without a source the slot stays not present and nothing is reported. The
  // path is remembered by the slot's address for later messages.
  void read_figure(const std::string& relative, figure_kind kind,
                   compiled_figure& out) {
    source_file file;
    if (!load(source(relative), file, false)) return;
    out.source = parse_figure(file, kind, problems_);
    out.present = true;
    path_of_[&out] = file.path;
  }

  void read_figures() {
    // Slot 0 is left unused so that figure numbers index directly. The vectors must not be resized
    // after this, because path_of_ holds the addresses of their elements.
    practice_.resize(practice_figure_count + 1);
    skill_.resize(skill_figure_count + 1);
    for (int f = 1; f <= practice_figure_count; ++f) {
      compiled_figure& fig = practice_[f];
      read_figure("figures/zelm" + two_digits(f) + ".fig",
                  figure_kind::practice, fig);
      if (fig.present) {
        check_overlay(path_of_[&fig], fig.source.overlay, *practice_shape(f),
                      problems_);
      }
    }
    for (int f = 1; f <= skill_figure_count; ++f) {
      compiled_figure& fig = skill_[f];
      read_figure("figures/skill/zelm" + two_digits(f) + ".fig",
                  figure_kind::skill, fig);
      if (!fig.present) continue;
      const std::string& path = path_of_[&fig];
      check_overlay(path, fig.source.overlay, *skill_shape(f), problems_);
      // Looks at the owner's slot, which is filled only if the owner was read earlier in this
      // loop; the owner of a shared picture must therefore have a lower number than the figures
      // that use it.
      check_shared_picture(f, path);
    }
    source_file logo;
    if (load(source("figures/logo.fig"), logo, true)) {
      logo_ = parse_figure(logo, figure_kind::logo, problems_);
    }
  }

  // The skill-builder program names a fixed picture for every figure; a
  // source must show that one.
  void check_shared_picture(int f, const std::string& path) {
    const figure_source& fig = skill_[f].source;
    const std::string wanted = skill_picture_name(f);
    const std::string own = "zelm" + two_digits(f) + ".gs";
    if (wanted == own) {
      if (fig.shared_picture) {
        problems_.add(path, fig.shared_picture_line,
                      "figure " + std::to_string(f) +
                          " shows its own picture " + own +
                          "; \"picture\" is for the figures that share one");
      }
      return;
    }
    // For "zelm07.gs" this gives "zelm07", and dropping its first four characters leaves "07", the
    // number 7 of the owning figure.
    const std::string owner = wanted.substr(0, 6);
    if (!skill_[std::stoi(owner.substr(4))].present) {
      problems_.add(path, fig.shared_picture_line,
                    "figure " + std::to_string(f) + " shows " + wanted +
                        ", but figures/skill/" + owner + ".fig is missing");
    }
    if (fig.shared_picture != wanted) {
      problems_.add(path, fig.shared_picture ? fig.shared_picture_line : 0,
                    "figure " + std::to_string(f) +
                        " shows the picture of another figure: write "
                        "\"picture " +
                        owner + "\"");
    }
  }

  // A skill figure can be shown only if it has a source of its own and the figure that owns its
  // picture has one too. The range test comes first because f may be any number a bank contains,
  // and it guards the index.
  bool skill_figure_ready(int f) const {
    if (f < 1 || f > skill_figure_count || !skill_[f].present) return false;
    const int owner = std::stoi(skill_picture_name(f).substr(4, 2));
    return skill_[owner].present;
  }

  void read_banks() {
    for (int b = 1; b <= practice_bank_count; ++b) {
      const bank_identity bank{true, b};
      source_file file;
      if (!load(source("banks/zelm" + two_digits(b) + ".bank"), file, true)) {
        continue;
      }
      // The array counts from 0 and banks from 1, so bank 1 is stored at index 0.
      practice_banks_[b - 1] = parse_bank(file, bank, problems_);
      check_bank(
          file.path, bank, practice_banks_[b - 1],
          [this](int f) {
            return f >= 1 && f <= practice_figure_count && practice_[f].present;
          },
          problems_);
    }
    for (int t = 1; t <= skill_bank_count; ++t) {
      const bank_identity bank{false, t};
      source_file file;
      if (!load(source("banks/zelms" + two_digits(t) + ".bank"), file, false)) {
        continue;
      }
      // Only topics with a source get an entry, so loops over this map skip the missing ones and
      // run in topic order.
      skill_banks_[t] = parse_bank(file, bank, problems_);
      check_bank(
          file.path, bank, skill_banks_[t],
          [this](int f) { return skill_figure_ready(f); }, problems_);
    }
  }

  void read_help() {
    for (const help_page_window& window : help_windows()) {
      const std::string name = window.name;
      source_file file;
      if (!load(source("help/" + name.substr(0, name.size() - 4) + ".help"),
                file, false)) {
        continue;
      }
      auto pages = parse_help(file, problems_);
      // Symbols written as UTF-8 become markup where the window reads it.
      if (window.variant == markup_variant::question) {
        // Done before the check and before the lines are laid out, so both work on the markup that
        // will be written, not on the UTF-8 form.
        for (help_page_text& page : pages) {
          for (text_line& line : page.lines) {
            line.text = symbols_as_markup(line.text);
          }
        }
      }
      check_help_pages(file.path, window, pages, problems_);
      help_[name] = help_file_lines(pages);
    }
  }

  // The practice questions that show figure f: "Question 44",
  // "Questions 12 and 40".
  std::string practice_questions(int f) const {
    std::vector<int> numbers;
    for (const auto& bank : practice_banks_) {
      for (const question_record& r : bank) {
        if (r.header.figure_number == f) {
          numbers.push_back(r.header.question_number);
        }
      }
    }
    if (numbers.empty()) return "Not shown by a question";
    std::string text = numbers.size() == 1 ? "Question " : "Questions ";
    for (size_t i = 0; i < numbers.size(); ++i) {
      // The last number is joined with "and", the others with commas: 3, 12 and 40 become
      // "Questions 3, 12 and 40".
      if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
      text += std::to_string(numbers[i]);
    }
    return text;
  }

  // The drill questions that show skill figure f: "Coordinate Geometry,
  // question 9".
  std::string skill_questions(int f) const {
    std::string text;
    for (const auto& [topic, bank] : skill_banks_) {
      for (const question_record& r : bank) {
        if (r.header.figure_number != f) continue;
        if (!text.empty()) text += "; ";
        // The conditional yields a temporary string, which the reference keeps alive. A topic
        // outside the list, or one with an empty name, falls back to its number, as in "Drill 3,
        // question 9".
        const std::string& name =
            topic >= 1 && topic < static_cast<int>(texts_.topics.size())
                ? texts_.topics[topic]
                : std::string();
        text += (name.empty() ? "Drill " + std::to_string(topic) : name) +
                ", question " + std::to_string(r.header.question_number);
      }
    }
    return text.empty() ? "Not shown by a question" : text;
  }

  // The booklet goes beside the previews: it is for people, not for the
  // programs, and is installed with the documentation.
  void write_booklet(const std::vector<booklet_part>& parts) {
    const std::string path =
        (fs::path(paths_.preview_dir) / booklet_file).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string title =
        (texts_.title.empty() ? std::string("ZEL Math") : texts_.title) +
        ": the figures";
    out << booklet_html(title, parts);
    // Closing flushes the buffered data, so the test after it also catches a write that fails
    // late, as on a full disk.
    out.close();
    if (!out) problems_.add(path, 0, "cannot be written");
  }

  // The first question that shows figure f, for the preview's number.
  int question_with_figure(bool practice, int f) const {
    if (practice) {
      for (const auto& bank : practice_banks_) {
        for (const question_record& r : bank) {
          if (r.header.figure_number == f) return r.header.question_number;
        }
      }
      return 0;
    }
    // Topics are searched in ascending order, so a figure used by several drills gets the number
    // from the lowest topic. The result is 0 when no question shows it.
    for (const auto& [topic, bank] : skill_banks_) {
      for (const question_record& r : bank) {
        if (r.header.figure_number == f) return r.header.question_number;
      }
    }
    return 0;
  }

  // Writes one built file in binary, so the bytes land exactly as given. A failure is reported and
  // the run goes on with the next file. Size and hash are taken from the data in memory, and the
  // order of calls is the order of the manifest.
  void output(const std::string& name, const std::string& data) {
    const std::string path = (fs::path(paths_.output_dir) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
    out.close();
    if (!out) problems_.add(path, 0, "cannot be written");
    written_.push_back({name, data.size(), file_hash(data)});
  }

  void preview(const std::string& name, const canvas& screen) {
    const std::string path = (fs::path(paths_.preview_dir) / name).string();
    if (!write_png(path, screen)) problems_.add(path, 0, "cannot be written");
  }

  void write_all() {
    // The error is not looked at here: if a folder cannot be made, the writes into it fail and are
    // reported with their paths.
    std::error_code error;
    fs::create_directories(paths_.output_dir, error);
    fs::create_directories(paths_.preview_dir, error);

    for (int b = 1; b <= practice_bank_count; ++b) {
      const bank_identity bank{true, b};
      output(bank_file_name(bank),
             dos_text(bank_file_lines(bank, practice_banks_[b - 1])));
    }
    for (const auto& [topic, records] : skill_banks_) {
      const bank_identity bank{false, topic};
      output(bank_file_name(bank), dos_text(bank_file_lines(bank, records)));
    }
    // The digits follow the heading line with no line end added after them.
    output(answer_key_file, std::string(answer_key_heading) + "\r\n" +
                                answer_key_digits(practice_banks_));
    output(score_file_name, fresh_score_file(fresh_student_name));
    for (const auto& [name, lines] : help_) output(name, dos_text(lines));

    // Sized like the figure vectors, with slot 0 unused. Every number gets an entry, including
    // figures without a source.
    figure_list practice_table(practice_.size());
    figure_list skill_table(skill_.size());
    for (int f = 1; f <= practice_figure_count; ++f) {
      practice_table[f] = table_entry(practice_picture_name(f), f,
                                      practice_[f]);
    }
    for (int f = 1; f <= skill_figure_count; ++f) {
      skill_table[f] = table_entry(skill_picture_name(f), f, skill_[f]);
    }
    booklet_part practice_part{"Practice test", {}};
    booklet_part skill_part{"Skill builders", {}};
    for (int f = 1; f <= practice_figure_count; ++f) {
      const compiled_figure& fig = practice_[f];
      if (!fig.present) continue;
      const std::string name = practice_picture_name(f);
      output(name,
             bytes_text(picture_records(video_memory(fig.source.picture))));
      output(art_marks_name(name),
             art_marks_text(fig.source.commands, fig.source.picture));
      // The preview puts the overlay texts and the question number on the picture; the picture
      // file written above holds the drawing alone.
      const canvas screen = figure_screen(
          fig.source.picture, fig.source.overlay, question_with_figure(true, f));
      preview(name + ".png", screen);
      practice_part.figures.push_back(
          {"practice-" + std::to_string(f), practice_questions(f) +
               " (figure " + std::to_string(f) + ")",
           png_bytes(screen), fig.source.description});
    }
    for (int f = 1; f <= skill_figure_count; ++f) {
      const compiled_figure& fig = skill_[f];
      if (!fig.present) continue;
      const std::string picture = skill_picture_name(f);
      // Characters 4 and 5 of the picture name are the owner's number: "zelm07.gs" gives 7. The
      // owner is known to be present, since check_shared_picture would otherwise have reported a
      // problem and stopped the writing.
      const int owner = std::stoi(picture.substr(4, 2));
      const canvas& drawn = skill_[owner].source.picture;
      // A shared picture is written once, by its owner. The figures that borrow it still get their
      // own preview, overlay and booklet entry.
      if (owner == f) {
        output(picture, bytes_text(picture_records(video_memory(drawn))));
        output(art_marks_name(picture),
               art_marks_text(fig.source.commands, drawn));
      }
      const canvas screen = figure_screen(drawn, fig.source.overlay,
                                          question_with_figure(false, f));
      preview("skill" + two_digits(f) + ".png", screen);
      skill_part.figures.push_back(
          {"skill-" + std::to_string(f), skill_questions(f) + " (figure " +
               std::to_string(f) + ")",
           png_bytes(screen), fig.source.description});
    }
    // The logo is written as plain video memory, without the picture_records step that the figures
    // go through.
    output("zellogo.pic", bytes_text(video_memory(logo_.picture)));
    output(figure_descriptions_file, descriptions());
    preview("zellogo.png", logo_screen(logo_.picture));
    write_booklet({practice_part, skill_part});

    output(practice_figure_table, figure_table_text(practice_table));
    output(skill_figure_table, figure_table_text(skill_table));
    // The title lines come from their own source, so they must be put into the texts before these
    // are written out.
    texts_.title_lines = titles_;
    output(course_texts_file, course_texts_text(texts_));
    // The manifest text is made before output adds its own record, so the manifest lists every
    // file written before it but not itself.
    output(course_manifest_file, course_manifest_text(written_));
  }

  // A figure the course has no source for keeps its picture's name, so that
  // F9 on it is refused as a missing picture, and prints no texts.
  static figure_entry table_entry(const std::string& picture, int f,
                                  const compiled_figure& fig) {
    figure_entry entry{picture, graph_prompt_figure(f), {}};
    if (!fig.present) return entry;
    for (const overlay_item& item : fig.source.overlay) {
      entry.texts.push_back({item.at.row, item.at.col, item.text});
    }
    return entry;
  }

  // The logo comes first under number 0, then the practice and skill figures in ascending order. A
  // figure that borrows a picture still has its own description here.
  std::string descriptions() const {
    figure_description_list list;
    list.emplace_back(figure_key(figure_set::logo, 0), logo_.description);
    for (int f = 1; f <= practice_figure_count; ++f) {
      if (practice_[f].present) {
        list.emplace_back(figure_key(figure_set::practice, f),
                          practice_[f].source.description);
      }
    }
    for (int f = 1; f <= skill_figure_count; ++f) {
      if (skill_[f].present) {
        list.emplace_back(figure_key(figure_set::skill, f),
                          skill_[f].source.description);
      }
    }
    return figure_descriptions_text(list);
  }

  const compile_paths& paths_;
  problem_list problems_;
  course_texts texts_;
  std::vector<manifest_entry> written_;  // every file output so far
  std::array<std::string, title_line_count> titles_;
  std::vector<compiled_figure> practice_;
  std::vector<compiled_figure> skill_;
  // Source path of each figure that was read, keyed by the address of its slot in practice_ or
  // skill_.
  std::map<const compiled_figure*, std::string> path_of_;
  figure_source logo_;
  std::array<std::vector<question_record>, practice_bank_count> practice_banks_;
  std::map<int, std::vector<question_record>> skill_banks_;
  std::map<std::string, std::vector<std::string>> help_;
};

}  // namespace

// An empty list means that everything was checked and written. Otherwise either a source had a
// problem and nothing was written, or some of the writes failed.
problem_list compile_course(const compile_paths& paths) {
  return course_build(paths).run();
}
