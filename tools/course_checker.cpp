/*
 * Checks a built course folder by reading its files much as the programs do and collecting what is
 * wrong in one problem list. The run enters the folder, reads the banks first and keeps their
 * records, because the answer key is compared with them and the figures they show decide which
 * descriptions are needed. Each file is tested for form before its loader or parser sees it, and
 * for content afterwards. A file that fails early is reported and left, and the checks go on with
 * the next. The loaders fill variables shared by the whole process, so their results are taken at
 * once.
 */
#include "course_checker.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "bank.h"
#include "bank_rules.h"
#include "course_files.h"
#include "course_texts.h"
#include "dos_text.h"
#include "figure_descriptions.h"
#include "figure_rules.h"
#include "figure_table.h"
#include "help.h"
#include "help_rules.h"
#include "plain_file.h"
#include "scores.h"
#include "screen.h"
#include "title_rules.h"

namespace fs = std::filesystem;

namespace {

// The loaders read plain names from the current folder, as the programs do.
class folder_visit {
 public:
  // Both steps report through error. The folder is entered only when the previous one is known,
  // since otherwise there would be no way back.
  folder_visit(const std::string& folder, std::error_code& error)
      : previous_(fs::current_path(error)) {
    if (!error) fs::current_path(folder, error);
  }
  ~folder_visit() {
    // An error code of its own keeps the return from throwing, which a destructor must not do.
    std::error_code error;
    fs::current_path(previous_, error);
  }
  folder_visit(const folder_visit&) = delete;
  folder_visit& operator=(const folder_visit&) = delete;

 private:
  fs::path previous_;
};

// The loaders' buffers, too big for the stack.
struct bank_store {
  bank_buffer lines;
};
struct help_store {
  help_buffer lines;
};

// A line end closes a line and does not open another: "a\n\nb\n" gives a, an empty line and b.
// Empty text gives no lines.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string without_line_end(const char* stored) {
  std::string line = stored;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
    line.pop_back();
  }
  return line;
}

// One check of one folder. The problems are moved out at the end, so an object serves for a single
// run.
class course_check {
 public:
  explicit course_check(const std::string& folder) : folder_(folder) {}

  problem_list run() {
    std::error_code error;
    if (!fs::is_directory(folder_, error)) {
      problems_.add(folder_, 0, "is not a folder");
      return std::move(problems_);
    }
    // Lives until run returns, and the checks below depend on it, since they open files by bare
    // name.
    folder_visit visit(folder_, error);
    if (error) {
      problems_.add(folder_, 0, "cannot be entered: " + error.message());
      return std::move(problems_);
    }
    for (int b = 1; b <= practice_bank_count; ++b) {
      // The result is kept even when it is empty; an empty place tells the later checks that this
      // bank could not be read.
      practice_[b - 1] = check_bank_file({true, b}, true);
    }
    // Skill banks may be absent without a report. Their records are needed only for the figures
    // they show, so they are not kept.
    for (int t = 1; t <= skill_bank_count; ++t) {
      if (const auto records = check_bank_file({false, t}, false)) {
        for (const question_record& r : *records) {
          if (r.header.figure_number > 0) {
            shown_figures_.insert({figure_set::skill, r.header.figure_number});
          }
        }
      }
    }
    for (const auto& bank : practice_) {
      if (!bank) continue;
      for (const question_record& r : *bank) {
        if (r.header.figure_number > 0) {
          shown_figures_.insert({figure_set::practice, r.header.figure_number});
        }
      }
    }
    // Has to follow the practice banks, whose records supply the expected digits.
    check_answer_key();
    for (const help_page_window& window : help_windows())
      check_help_file(window);
    check_pictures();
    check_logo();
    // Needs shown_figures_ complete, so it comes after both kinds of bank.
    check_descriptions();
    check_score_file();
    check_course_texts();
    check_figure_table(practice_figure_table, practice_figure_count,
                       practice_picture_name, practice_shape);
    check_figure_table(skill_figure_table, skill_figure_count,
                       skill_picture_name, skill_shape);
    check_manifest();
    return std::move(problems_);
  }

 private:
  // For messages only: the files are opened by bare name, while the user is shown the path with
  // the folder in front.
  std::string shown(const std::string& name) const {
    return (fs::path(folder_) / name).string();
  }

  void problem(const std::string& name, int line, std::string message) {
    problems_.add(shown(name), line, std::move(message));
  }

  // What one of the programs' loaders found of the file; false, with the
  // problem reported, when it refuses the file.
  bool loads(const std::string& name, std::optional<load_failure> refusal) {
    if (!refusal) return true;
    problem(name, 0,
            std::string("the programs refuse it: ") +
                error_messages[refusal->code] + " " + refusal->tag);
    return false;
  }

  // The file as text mode delivers it, no more than `limit` bytes of it;
  // nothing when it cannot be had.
  std::optional<std::string> text_of(const std::string& name, bool required,
                                     std::size_t limit = dos_text_limit) {
    std::string text;
    switch (load_dos_text(name.c_str(), text, limit)) {
      case text_read::ok:
        return text;
      case text_read::cannot_open:
        // An optional file is passed over only when nothing stands at its name. One that is there
        // and cannot be opened, such as a link to nowhere, is still reported.
        if (required || present(name)) {
          problem(name, 0, not_opened(name));
        }
        return std::nullopt;
      case text_read::io_error:
        problem(name, 0, "cannot be read");
        return std::nullopt;
      case text_read::too_large:
        problem(name, 0,
                "holds more than the " + std::to_string(limit) +
                    " bytes the programs read of such a file");
        return std::nullopt;
    }
    return std::nullopt;
  }

  // Whether anything stands at the name: a link counts, even one that
  // leads nowhere or to itself.
  static bool present(const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0;
  }

  // Why a file that the programs cannot open is refused.
  static std::string not_opened(const std::string& name) {
    struct stat info {};
    // The order narrows the cause: nothing at the name, then a link that cannot be followed, then
    // something other than a plain file. What is left has no closer explanation here.
    if (::lstat(name.c_str(), &info) != 0) return "is missing";
    if (::stat(name.c_str(), &info) != 0) {
      // errno is read straight after the failed stat, before another call can change it.
      return std::string("cannot be opened: ") + std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
      return "is not a plain file (the programs read none but plain files)";
    }
    return "cannot be opened";
  }

  // Lines too long to be stored whole; true when there are none.
  bool stored_lines_fit(const std::string& name,
                        const std::vector<std::string>& lines) {
    // Goes through all the lines even after a failure, so that each long one is reported.
    bool fit = true;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const int length = static_cast<int>(lines[i].size());
      if (length > stored_line_chars) {
        problem(name, i + 1,
                "line of " + std::to_string(length) +
                    " characters; a stored line holds at most " +
                    std::to_string(stored_line_chars) + " before its line end");
        fit = false;
      }
    }
    return fit;
  }

  // What the loader would refuse, found first so that it is reported at its
  // place: records the length line announces that the file does not hold.
  // Counts are summed wide, since a damaged file may hold any number.
  bool records_fit(const std::string& name,
                   const std::vector<std::string>& lines) {
    // lines counts from 0 and the file's lines from 1, so line n is lines[n - 1] throughout.
    const int count = static_cast<int>(lines.size());
    if (count == 0) {
      problem(name, 0, "is empty");
      return false;
    }
    int64_t start = first_record_line;
    bool ended = false;
    bool fit = true;
    for (int k = 0; k < records_per_bank; ++k) {
      const int length = field_value(lines[0], 3 + 3 * k);
      // Not treated as the end of the table, as a later 0 is, because the programs read a first
      // record whatever its length says.
      if (length == 0 && k == 0) {
        problem(name, 1,
                "record 0 has length 0; the programs still read a record "
                "from line 3");
        return false;
      }
      if (length == 0) {
        // Goes on instead of stopping, to find a length that comes after the gap.
        ended = true;
        continue;
      }
      if (ended) {
        problem(name, 1,
                "record " + std::to_string(k) +
                    " has a length after a record of length 0; the loader "
                    "loses its start line");
        return false;
      }
      // Comes before the header is read, since a start past the last line would index outside the
      // vector.
      if (length < 0 || start > count) {
        problem(name, 1,
                "record " + std::to_string(k) + " would start at line " +
                    std::to_string(start) + "; the file has " +
                    std::to_string(count) + " lines");
        return false;
      }
      const std::string& header = lines[start - 1];
      const int n = field_value(header, question_lines_col);
      const int s = field_value(header, solution_lines_col);
      const int h = field_value(header, hint_lines_col);
      if (n < 0 || s < 0 || h < 0 || start + n + s + h > count) {
        problem(name, static_cast<int>(start),
                "the header's line counts run past the end of the file");
        fit = false;
      }
      if (start + length - 1 > count) {
        problem(name, 1,
                "record " + std::to_string(k) +
                    " runs past the end of the file: lines " +
                    std::to_string(start) + " to " +
                    std::to_string(start + length - 1) + " of " +
                    std::to_string(count));
        return false;
      }
      start += length;
    }
    // Reported without refusing the file, because lines after the last record do not hinder the
    // loader. Left out when a header is already known to be wrong.
    if (fit && start - 1 < count) {
      problem(name, static_cast<int>(start),
              "lines " + std::to_string(start) + " to " +
                  std::to_string(count) + " follow the last record");
    }
    return fit;
  }

  // Rebuilds records from the loader's buffer, which counts lines from 1. Call it only after
  // load_bank_file has succeeded for the same bank, and before the next load, since record_start
  // is shared.
  std::vector<question_record> records_of(const bank_buffer& lines) {
    std::vector<question_record> records;
    for (int k = 0; k < records_per_bank && record_start[k] != 0; ++k) {
      const int start = record_start[k];
      question_record r;
      r.header = read_header(lines, start);
      r.length = field_value(lines[1], 3 + 3 * k);
      if (r.length == 0) break;
      // A built file has no separate key lines, so problems with any header field point to the
      // header's line.
      r.header_line = r.topic_line = r.letters_line = r.answer_line =
          r.figure_line = start;
      int at = start + 1;
      const auto take = [&](std::vector<text_line>& part, int n, int& where) {
        where = n > 0 ? at : start;
        for (int i = 0; i < n; ++i, ++at) {
          part.push_back({without_line_end(lines[at]), at});
        }
      };
      take(r.question, r.header.question_lines, r.question_at);
      take(r.solution, r.header.solution_lines, r.solution_at);
      take(r.hint, r.header.hint_lines, r.hint_at);
      records.push_back(std::move(r));
    }
    return records;
  }

  // Returns nothing when the file is absent or cannot be loaded. Problems with the content of the
  // questions do not withhold the records, so the other checks can still use them.
  std::optional<std::vector<question_record>> check_bank_file(
      bank_identity bank, bool required) {
    const std::string name = bank_file_name(bank);
    const auto text = text_of(name, required, bank_file_limit);
    if (!text) return std::nullopt;
    const std::vector<std::string> lines = split_lines(*text);
    if (static_cast<int>(lines.size()) > bank_max_file_lines) {
      // Points to the first line beyond the limit.
      problem(name, bank_max_file_lines + 1,
              "the bank has " + std::to_string(lines.size()) +
                  " lines; a bank holds at most " +
                  std::to_string(bank_max_file_lines));
      return std::nullopt;
    }
    // Both tests go before the loader, which gives one reason for the whole file, while these name
    // the line or record at fault.
    if (!stored_lines_fit(name, lines) || !records_fit(name, lines)) {
      return std::nullopt;
    }
    // On the heap because of its size; the records copy their text out of it before it is
    // released.
    const auto store = std::make_unique<bank_store>();
    if (!loads(name, load_bank_file(store->lines, name.c_str()))) {
      return std::nullopt;
    }
    std::vector<question_record> records = records_of(store->lines);
    // Lets the bank rules ask for a picture without knowing how the two kinds are named. A link
    // counts as present even if it leads nowhere.
    const figure_check picture_exists = [&](int f) {
      return present(bank.practice ? practice_picture_name(f)
                                   : skill_picture_name(f));
    };
    check_bank(shown(name), bank, records, picture_exists, problems_);
    return records;
  }

  void check_answer_key() {
    const auto text = text_of(answer_key_file, true);
    if (!text) return;
    const size_t end = text->find('\n');
    // With no line end in the file, find gives npos and the whole text is taken as the heading.
    const std::string heading = text->substr(0, end);
    if (static_cast<int>(heading.size()) > answer_key_heading_max) {
      problem(answer_key_file, 1,
              "heading of " + std::to_string(heading.size()) +
                  " characters; the report reads at most 22");
    }
    // npos + 1 wraps round to 0, which would take the heading for values, so that case is kept
    // apart.
    const std::string values =
        end == std::string::npos ? std::string() : text->substr(end + 1);
    // All that follows the heading is counted, so a line end after the digits makes one character
    // too many and is also refused as no digit below.
    if (static_cast<int>(values.size()) != answer_key_values) {
      problem(answer_key_file, 2,
              std::to_string(values.size()) +
                  " characters follow the heading; the key is 120 digits "
                  "in one run");
    }
    for (size_t i = 0; i < values.size(); ++i) {
      if (values[i] < '0' || values[i] > '9') {
        problem(answer_key_file, 2,
                "character " + std::to_string(i + 1) +
                    " after the heading is not a digit");
        return;
      }
    }
    std::array<std::vector<question_record>, practice_bank_count> banks;
    for (int b = 0; b < practice_bank_count; ++b) {
      // The comparison needs every practice bank; with one unread it is left out altogether.
      if (!practice_[b]) return;  // reported with its bank
      banks[b] = *practice_[b];
    }
    const std::string expected = answer_key_digits(banks);
    int reported = 0;
    // Stops after ten differences, since one digit lost or added moves all that follow and would
    // report nearly every place.
    for (int i = 0; i < answer_key_values && reported < 10; ++i) {
      // A run that is too short is read as blanks from its end on, so its missing places show up
      // as differences.
      const char have = i < static_cast<int>(values.size()) ? values[i] : ' ';
      if (have == expected[i]) continue;
      ++reported;
      // The answers of all questions come first and their topics after them, so place i and place
      // i + question_count belong to the same question.
      const int q = i % question_count + 1;
      const bank_identity bank{true, (q - 1) / records_per_bank + 1};
      problem(answer_key_file, 2,
              std::string(i < question_count ? "answer" : "topic") +
                  " of question " + std::to_string(q) + " is " +
                  std::string(1, have) + "; " + bank_file_name(bank) +
                  " gives " + std::string(1, expected[i]));
    }
  }

  void check_help_file(const help_page_window& window) {
    const std::string name = window.name;
    const auto text = text_of(name, true);
    if (!text) return;
    const std::vector<std::string> raw = split_lines(*text);
    // Length is tested on the lines as read, before the loader has stored them in its buffer.
    if (!stored_lines_fit(name, raw) || raw.empty()) {
      if (raw.empty()) problem(name, 0, "is empty");
      return;
    }
    const auto store = std::make_unique<help_store>();
    help_buffer& buffer = store->lines;
    if (!loads(name, load_help_file(buffer, name.c_str()))) return;
    // No page may reach past this line: beyond it the buffer holds nothing of this file.
    const int count = std::min(static_cast<int>(raw.size()), help_max_lines);
    const std::string table = buffer[1];
    std::vector<help_page_text> pages;
    for (int p = 0; p < help_max_pages; ++p) {
      // The table holds the first lines of all pages and then, from column 27, their last lines:
      // page 2 has its first line at column 6 and its last at column 33. A pair of zeros ends the
      // table.
      const int first = field_value(table, 3 * p);
      const int last = field_value(table, 27 + 3 * p);
      if (first == 0 && last == 0) break;
      // Guards the copying below as well, which uses both numbers as indexes into the buffer.
      if (first < help_first_text_line || last < first || last > count) {
        problem(name, 1,
                "page " + std::to_string(p) + " names lines " +
                    std::to_string(first) + " to " + std::to_string(last) +
                    "; the pages stand in lines 2 to " + std::to_string(count) +
                    " of this file");
        return;
      }
      help_page_text page{first, {}};
      for (int i = first; i <= last; ++i) {
        page.lines.push_back({without_line_end(buffer[i]), i});
      }
      pages.push_back(std::move(page));
    }
    check_help_pages(shown(name), window, pages, problems_);
  }

  // No more of the file is read than a picture of one record too many
  // takes: what lies beyond is not a picture the programs show.
  void check_picture_file(const std::string& name) {
    constexpr off_t picture_limit = (picture_max_records + 1) * 3;
    std::string bytes, refused;
    if (!read_plain_file(name, plain_file_links::follow, "picture", bytes,
                         refused, picture_limit)) {
      // Tells an oversized file from an unreadable one by the ending of read_plain_file's message.
      // A change of wording there has to be made here and in check_manifest too.
      if (refused.ends_with("too large to be one")) {
        problem(name, 0,
                "holds more than the " + std::to_string(picture_max_records) +
                    " records of 3 bytes a picture can have");
      } else {
        problem(name, 0, not_opened(name));
      }
      return;
    }
    check_picture_bytes(shown(name),
                        std::vector<uint8_t>(bytes.begin(), bytes.end()),
                        problems_);
  }

  void check_pictures() {
    // Keyed by name, so a picture that several figures share is checked once.
    std::map<std::string, bool> names;
    for (int f = 1; f <= practice_figure_count; ++f) {
      names[practice_picture_name(f)] = true;
    }
    for (int f = 1; f <= skill_figure_count; ++f) {
      names[skill_picture_name(f)] = true;
    }
    for (const auto& [name, wanted] : names) {
      // An absent picture is not a problem here; the bank check asks for those that questions
      // need.
      if (present(name)) check_picture_file(name);
    }
  }

  void check_logo() {
    const std::string name = "zellogo.pic";
    struct stat info {};
    // Follows links, and looks at kind and size only; the logo's contents are not read.
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      problem(name, 0, not_opened(name));
      return;
    }
    if (info.st_size != logo_bytes) {
      problem(name, 0,
              "has " + std::to_string(info.st_size) +
                  " bytes; the logo is a copy of all 16384 bytes of video "
                  "memory");
    }
  }

  // Every figure a question shows, and the logo, has its description.
  void check_descriptions() {
    const auto text = text_of(figure_descriptions_file, true);
    if (!text) return;
    const figure_description_map map = parse_figure_descriptions(*text);
    const auto missing = [&](figure_set set, int f, const std::string& what) {
      const auto found = map.find(figure_key(set, f));
      if (found == map.end()) {
        problem(figure_descriptions_file, 0, what + " has no description");
      } else if (utf8_length(found->second) > figure_description_most) {
        problem(figure_descriptions_file, 0,
                "the description of " + what + " is longer than " +
                    std::to_string(figure_description_most) + " characters");
      }
    };
    missing(figure_set::logo, 0, "the logo");
    // The set holds each figure once, so one shown by several questions is reported once.
    for (const auto& [set, f] : shown_figures_) {
      missing(set, f,
              std::string(set == figure_set::practice ? "practice" : "skill") +
                  " figure " + std::to_string(f));
    }
  }

  void check_score_file() {
    const auto text = text_of(score_file_name, true);
    if (!text) return;
    // Tested on the raw text, before load_scores reads the same file into the shared variables.
    if (text->empty() || (*text)[0] == '\n') {
      problem(score_file_name, 1, "has no name line");
      return;
    }
    // Fields the file does not reach keep their values: start from nothing.
    student_name.clear();
    time_left = 0;
    course_status = 0;
    answers.fill(0);
    if (!loads(score_file_name, load_scores())) return;
    // The stored name keeps its line end when the whole line fitted, so a name without one was cut
    // short.
    if (student_name.empty() || student_name.back() != '\n') {
      problem(score_file_name, 1, "the name line is longer than 22 characters");
    }
    if (time_left < 0 || time_left > 3600) {
      problem(score_file_name, 3,
              "time left " + std::to_string(time_left) + " is not 0 to 3600");
    }
    if (course_status != 0 && course_status != 1 && course_status != 4 &&
        course_status != 5 && course_status != 8) {
      problem(score_file_name, 4,
              "course status " + std::to_string(course_status) +
                  " is not 0, 1, 4, 5 or 8");
    }
    for (int i = 0; i < question_count; ++i) {
      // One bad code ends the check, as damage here tends to spoil the codes after it too.
      if ((answers[i] >= 0 && answers[i] <= 5) || answers[i] == 9) continue;
      problem(score_file_name, 6,
              "answer code " + std::to_string(answers[i]) + " of question " +
                  std::to_string(i + 1) + " is not 0 to 5 or 9");
      return;
    }
  }

  // A course built before its texts and figures were files of its own
  // lacks them: say so, rather than only that a file is missing.
  std::optional<std::string> course_table_text(const char* name) {
    std::error_code error;
    // exists follows links and is false for one that leads nowhere. The second test sends such a
    // link on to text_of, which explains it better than "is missing" would.
    if (!fs::exists(name, error) && !fs::is_symlink(name, error)) {
      problem(name, 0,
              "is missing: the course was built by an older zel_course; "
              "build it again from its sources");
      return std::nullopt;
    }
    return text_of(name, true);
  }

  void check_course_texts() {
    const auto text = course_table_text(course_texts_file);
    if (!text) return;
    course_texts texts;
    course_texts_problem refused;
    if (!parse_course_texts(*text, texts, refused)) {
      problem(course_texts_file, refused.line, refused.reason);
      return;
    }
    const int first_title_line = 5;
    for (int i = 0; i < title_line_count; ++i) {
      check_title_line(shown(course_texts_file), i,
                       {texts.title_lines[i], first_title_line + i}, problems_);
    }
  }

  // The table the programs read: every figure under its picture's name and
  // its graph prompt, and each overlay of the shape its program prints.
  void check_figure_table(const char* name, int count,
                          std::string (*picture_of)(int),
                          std::optional<figure_shape> (*shape_of)(int)) {
    const auto text = course_table_text(name);
    if (!text) return;
    figure_list figures;
    figure_table_problem refused;
    if (!parse_figure_table(*text, figures, refused)) {
      problem(name, refused.line, refused.reason);
      return;
    }
    // Entries are used from index 1, so figure numbers serve as indexes and the list is one longer
    // than the count. The loop below relies on this size.
    if (static_cast<int>(figures.size()) != count + 1) {
      problem(name, 2,
              "holds " + std::to_string(figures.size() - 1) +
                  " figures; its program shows " + std::to_string(count));
      return;
    }
    int line = 3;  // of figure 1's header
    for (int f = 1; f <= count; ++f) {
      const figure_entry& entry = figures[f];
      if (entry.picture != picture_of(f)) {
        problem(name, line,
                "figure " + std::to_string(f) + " shows " + entry.picture +
                    "; its program loads " + picture_of(f));
      }
      if (entry.graph_prompt != graph_prompt_figure(f)) {
        problem(name, line,
                "figure " + std::to_string(f) +
                    (entry.graph_prompt ? " has" : " lacks") +
                    " a graph prompt; only figures 1 to 19 have one");
      }
      std::vector<overlay_item> items;
      // The first texts of an overlay are its labels, and those from this index on are flagged as
      // the other kind. shape_of has to give a shape for each figure from 1 to count, since the
      // result is used without a test.
      const size_t labels = shape_of(f)->labels;
      for (size_t k = 0; k < entry.texts.size(); ++k) {
        const overlay_text& t = entry.texts[k];
        items.push_back({{t.row, t.col},
                         t.text,
                         k >= labels,
                         line + 1 + static_cast<int>(k)});
      }
      if (!items.empty())
        check_overlay(shown(name), items, *shape_of(f), problems_);
      line += 1 + static_cast<int>(entry.texts.size());
    }
  }

  // Every file as the compiler wrote it, and no file of another course:
  // a folder that mixes two builds shows each course's texts wrongly.
  void check_manifest() {
    const auto text = course_table_text(course_manifest_file);
    if (!text) return;
    std::vector<manifest_entry> files;
    int line = 0;
    std::string reason;
    if (!parse_course_manifest(*text, files, line, reason)) {
      problem(course_manifest_file, line, reason);
      return;
    }
    // The manifest is put in by hand so that the search for strange files below does not report
    // it.
    std::set<std::string> listed = {course_manifest_file};
    for (const manifest_entry& f : files) {
      listed.insert(f.name);
      // One byte more than the build wrote tells a file that is not its
      // own; nothing beyond that is read, and no pipe waited on.
      std::string bytes, refused;
      const bool read =
          read_plain_file(f.name, plain_file_links::follow, "file", bytes,
                          refused, static_cast<off_t>(f.size) + 1);
      // A file that is too large exists and could be opened, so it falls through to the next test
      // and is reported as changed.
      if (!read && !refused.ends_with("too large to be one")) {
        problem(f.name, 0,
                present(f.name)
                    ? not_opened(f.name)
                    : "is missing, though the course was built with it");
        continue;
      }
      // Size is compared before the hash, so a file of another length is settled without hashing
      // it.
      if (!read || bytes.size() != f.size || file_hash(bytes) != f.hash) {
        problem(f.name, 0,
                "is not the file the course was built with: a file of "
                "another course, or changed since (build the course again)");
      }
    }
    std::error_code error;
    // The current folder is still the course's. Folders and other entries are reported like files,
    // and names that begin with a dot are left out.
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".") || listed.contains(name)) continue;
      problem(name, 0,
              "is not a file of this course (zel_sum.dat does not list it): "
              "a file of another course?");
    }
  }

  std::string folder_;
  problem_list problems_;
  std::set<std::pair<figure_set, int>> shown_figures_;
  // Index 0 is bank 1. An empty place is a bank that was absent or could not be loaded.
  std::array<std::optional<std::vector<question_record>>, practice_bank_count>
      practice_;
};

}  // namespace

// When a check throws, unwinding first destroys the folder visit, so the caller's current folder
// is restored. The list gathered so far goes with the checker, and the caller gets one problem
// that names the folder.
problem_list check_course(const std::string& folder) {
  // Every file is read without throwing; whatever else the folder holds
  // that a library call throws on is a problem of the folder, not a crash.
  try {
    return course_check(folder).run();
  } catch (const std::exception& failure) {
    problem_list problems;
    problems.add(folder, 0,
                 std::string("cannot be checked: ") + failure.what());
    return problems;
  }
}
