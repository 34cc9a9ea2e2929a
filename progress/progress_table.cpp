// Laying out the report of every student.
#include "progress_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "attempt_rows.h"
#include "cp437.h"
#include "question_analysis.h"
#include "scores.h"
#include "terminal_text.h"

namespace {

constexpr int figure_columns = 18;  // status to the last activity

struct column {
  std::string heading;      // on the screen and paper
  std::string csv_heading;  // in the spreadsheet
};

// A topic group's two topics, "Plane Geometry & Trigonometry".
std::string group_title(int group) {
  return std::string(topic_title(2 * group + 1)) + " & " +
         topic_title(2 * group + 2);
}

// After the folder and the name. The topics' columns take their names from
// the one table of topics.
std::array<column, figure_columns> figure_headings() {
  std::array<column, figure_columns> c{};
  c[0] = {"STATUS", "course status"};
  c[1] = {"ALLOWED", "time allowed"};
  c[2] = {"USED", "time used"};
  c[3] = {"ANSWERED", "questions answered"};
  for (int t = 1; t <= topic_count; ++t) {
    c[3 + t] = {topic_code(t), std::string(topic_title(t)) + " correct"};
  }
  c[10] = {"ALL", "correct in all"};
  for (int g = 0; g < group_count; ++g) {
    c[11 + g] = {"G" + std::to_string(g + 1) + " %",
                 group_title(g) + " percent"};
  }
  c[14] = {"TRIES", "attempts"};
  c[15] = {"BEST", "best correct in all"};
  c[16] = {"LATEST", "latest correct in all"};
  c[17] = {"LAST ACTIVE", "last activity"};
  return c;
}

// `head` and then `items` as lines of at most 72 characters, broken between
// items only, each further line set in by two blanks.
void add_wrapped(std::vector<std::string>& lines, std::string head,
                 const std::vector<std::string>& items) {
  constexpr size_t width = 72;
  std::string line = std::move(head);
  for (const std::string& item : items) {
    if (line.size() + 1 + item.size() > width) {
      lines.push_back(line);
      line = " ";
    }
    line += " " + item;
  }
  lines.push_back(line);
}

// What the table's headings stand for, under the table.
std::vector<std::string> table_key() {
  std::vector<std::string> key = {
      "ALLOWED: the test's time for the student, 60:00 unless given more;",
      "  USED: minutes and seconds used of it"};
  std::vector<std::string> topics;
  for (int t = 1; t <= topic_count; ++t) {
    topics.push_back(std::string(topic_code(t)) + " " + topic_title(t) +
                     (t < topic_count ? "," : ";"));
  }
  topics.push_back("ALL: correct answers of the 60 questions");
  add_wrapped(key, "Correct answers by topic:", topics);
  std::vector<std::string> groups;
  for (int g = 0; g < group_count; ++g) {
    groups.push_back("G" + std::to_string(g + 1) + " " + group_title(g) +
                     (g + 1 < group_count ? "," : ""));
  }
  add_wrapped(key, "Per cent correct by group:", groups);
  key.push_back(
      "TRIES: attempts kept in the history and the one in the score file;");
  key.push_back(
      "  BEST, LATEST: their correct answers in all; LAST ACTIVE: the last "
      "work");
  return key;
}

// A folder name on the terminal: control characters cannot steer it.
std::string shown_folder(const std::string& folder) {
  return terminal_text(folder);
}

std::string number(int value) {
  return std::to_string(value);
}

// As the score report shows it, without the leading blanks.
std::string group_percent(const score_tallies& t, int group) {
  return tenths_text(
      percent_correct(t.group_correct[group], t.group_questions[group]), 0);
}

// Status to the last group, as the table and the spreadsheet show them.
std::array<std::string, figure_columns> figures(const student_progress& s) {
  const score_tallies& t = s.tallies;
  std::array<std::string, figure_columns> out;
  auto cell = out.begin();
  *cell++ = std::string(course_status_texts[s.course_status]);
  *cell++ = minutes_and_seconds(s.time_allowed);
  *cell++ = minutes_and_seconds(s.time_used);
  *cell++ = number(s.answered);
  for (int k = 1; k <= topic_count; ++k) *cell++ = number(t.topic_correct[k]);
  *cell++ = number(t.correct);
  for (int g = 1; g <= group_count; ++g) *cell++ = group_percent(t, g);
  auto optional_number = [](const std::optional<int>& value) {
    return value ? number(*value) : std::string("-");
  };
  *cell++ = number(s.attempts);
  *cell++ = optional_number(s.best_correct);
  *cell++ = optional_number(s.latest_correct);
  *cell++ = s.last_activity > 0 ? local_date(s.last_activity) : "-";
  return out;
}

// Characters on the terminal: UTF-8 continuation bytes take no column.
size_t width_of(const std::string& text) {
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void pad(std::string& line, const std::string& text, size_t width, bool right) {
  const std::string blanks(width - std::min(width, width_of(text)), ' ');
  line += right ? blanks + text : text + blanks;
}

}  // namespace

std::string name_in_utf8(const std::string& name) {
  std::string out;
  for (const char c : name) out += cp437_to_utf8(static_cast<uint8_t>(c));
  return out;
}

std::string minutes_and_seconds(int seconds) {
  return minutes_seconds(seconds);
}

std::vector<std::string> progress_table(
    const std::string& data_folder,
    const std::vector<student_progress>& students, table_layout layout) {
  // Folder, course, name, then the figures; text columns to the left,
  // numbers to the right.
  constexpr size_t text_columns = 3;
  constexpr size_t columns = text_columns + figure_columns;
  std::vector<std::array<std::string, columns>> rows;
  std::array<std::string, columns> headings{"FOLDER", "COURSE", "NAME"};
  const auto figure_heads = figure_headings();
  for (int c = 0; c < figure_columns; ++c) {
    headings[text_columns + c] = figure_heads[c].heading;
  }
  std::array<size_t, columns> widths{};
  for (size_t c = 0; c < columns; ++c) widths[c] = width_of(headings[c]);
  for (const student_progress& s : students) {
    std::array<std::string, columns> row{shown_folder(s.folder), s.course};
    if (s.problem.empty()) {
      row[2] = name_in_utf8(s.name);
      const auto cells = figures(s);
      std::copy(cells.begin(), cells.end(), row.begin() + text_columns);
      for (size_t c = 2; c < columns; ++c) {
        widths[c] = std::max(widths[c], width_of(row[c]));
      }
    }
    widths[0] = std::max(widths[0], width_of(row[0]));
    widths[1] = std::max(widths[1], width_of(row[1]));
    rows.push_back(row);
  }

  // Columns `first` to `last` in one line: text to the left, numbers to
  // the right.
  auto part_of = [&](const std::array<std::string, columns>& cells,
                     size_t first, size_t last) {
    std::string line;
    for (size_t c = first; c <= last; ++c) {
      if (c > first) line += "  ";
      pad(line, cells[c], widths[c], c > text_columns);
    }
    return line;
  };
  // Fitted to the paper: the columns in their order, each line broken
  // before the column that would pass its width, the lines after the first
  // indented; the same breaks for every student and the headings.
  constexpr size_t paper_width = 80;
  constexpr std::string_view indent = "    ";
  std::vector<size_t> line_starts = {0};
  if (layout == table_layout::fitted) {
    size_t length = widths[0];
    for (size_t c = 1; c < columns; ++c) {
      if (length + 2 + widths[c] > paper_width) {
        line_starts.push_back(c);
        length = indent.size() + widths[c];
      } else {
        length += 2 + widths[c];
      }
    }
  }
  line_starts.push_back(columns);
  auto lines_of = [&](const std::array<std::string, columns>& cells) {
    std::vector<std::string> out;
    for (size_t l = 0; l + 1 < line_starts.size(); ++l) {
      out.push_back((l > 0 ? std::string(indent) : std::string()) +
                    part_of(cells, line_starts[l], line_starts[l + 1] - 1));
    }
    return out;
  };
  std::vector<std::string> lines = {
      "ZEL MATH - Progress of every student in " + shown_folder(data_folder),
      ""};
  for (const std::string& line : lines_of(headings)) lines.push_back(line);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (students[r].problem.empty()) {
      for (const std::string& line : lines_of(rows[r])) lines.push_back(line);
    } else {
      std::string line;
      pad(line, rows[r][0], widths[0], false);
      line += "  ";
      pad(line, rows[r][1], widths[1], false);
      lines.push_back(line + "  " + students[r].problem);
    }
  }
  if (students.empty()) lines.push_back("No student folders.");
  bool history_told = false;
  for (const student_progress& s : students) {
    if (s.history_problem.empty()) continue;
    if (!history_told) lines.push_back("");
    history_told = true;
    lines.push_back(shown_folder(s.folder) + ": " + s.history_problem);
  }
  lines.push_back("");
  const std::vector<std::string> key = table_key();
  lines.insert(lines.end(), key.begin(), key.end());
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  return lines;
}

std::string csv_field(const std::string& value) {
  std::string out = "\"";
  // A spreadsheet takes a field that starts so as a formula: the apostrophe
  // makes it text, as spreadsheets themselves write such a text. A lone "-"
  // (no course) is text to every spreadsheet.
  if (!value.empty() && value != "-" &&
      std::string_view("=+-@\t\r").find(value.front()) !=
          std::string_view::npos) {
    out += '\'';
  }
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

namespace {

std::string record(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t f = 0; f < fields.size(); ++f) {
    if (f > 0) line += ',';
    line += csv_field(fields[f]);
  }
  return line + "\r\n";
}

}  // namespace

std::string progress_csv(const std::vector<student_progress>& students) {
  std::vector<std::string> headings = {"folder", "course", "name"};
  for (const column& c : figure_headings()) headings.push_back(c.csv_heading);
  headings.push_back("problem");
  std::string csv = record(headings);
  for (const student_progress& s : students) {
    std::vector<std::string> fields = {s.folder, s.course};
    if (s.problem.empty()) {
      fields.push_back(name_in_utf8(s.name));
      const auto cells = figures(s);
      fields.insert(fields.end(), cells.begin(), cells.end());
      fields.push_back(s.history_problem);
    } else {
      fields.resize(headings.size());
      fields.back() = s.problem;
    }
    csv += record(fields);
  }
  return csv;
}

std::string question_csv(const std::vector<question_count_row>& questions) {
  std::string csv =
      record({"question", "topic", "correct choice", "A or F", "B or G",
              "C or H", "D or J", "E or K", "skipped", "not answered", "missed",
              "wrong choice taken most"});
  for (const question_count_row& q : questions) {
    std::vector<std::string> fields = {number(q.question), topic_title(q.topic),
                                       choice_letter(q.letter_set, q.key)};
    for (int c = 1; c <= 5; ++c) fields.push_back(number(q.choices[c]));
    fields.push_back(number(q.skips));
    fields.push_back(number(q.unanswered));
    fields.push_back(number(q.missed()));
    const int most = q.most_taken_wrong_choice();
    fields.push_back(most != 0 ? choice_letter(q.letter_set, most) : "");
    csv += record(fields);
  }
  return csv;
}
