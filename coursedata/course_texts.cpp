/*
 * Holds the course's texts and the rules they must meet. parse_course_texts takes text with plain
 * line feeds, copies its lines by position into a local course_texts, and hands that out only when
 * all the rules pass. A rule function answers with an empty string for a good value and with a
 * reason otherwise. The label functions read the global course, so it has to be filled before they
 * are called; course_texts_text goes the other way, from fields to file text.
 */
#include "course_texts.h"

#include <algorithm>

#include "dos_text.h"

course_texts course;

namespace {

bool printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 32 &&
           static_cast<unsigned char>(c) < 127;
  });
}

// The menus take "{", "}" and "@" as colour changes, the question programs
// "~" as a symbol: a name shown in both keeps off all four.
std::string plain_text_problem(std::string_view text, int max,
                               std::string_view markup, const char* what) {
  if (text.empty()) return std::string(what) + " is empty";
  if (static_cast<int>(text.size()) > max) {
    return std::string(what) + " is longer than " + std::to_string(max) +
           " characters";
  }
  if (!printable(text)) {
    return std::string(what) + " holds a character that is not printable ASCII";
  }
  // The markup is a set, not a sequence: the first of its characters found is the one named in the
  // reason.
  if (const size_t at = text.find_first_of(markup);
      at != std::string_view::npos) {
    return std::string(what) + " holds \"" + text[at] +
           "\", which the screens take as markup";
  }
  return {};
}

}  // namespace

std::string course_id_problem(std::string_view id) {
  if (id.empty()) return "the course id is empty";
  if (static_cast<int>(id.size()) > course_id_max) {
    return "the course id is longer than 16 characters";
  }
  const bool good = std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
  // An empty id was turned away above, so front() has a character to read.
  if (!good || id.front() == '-') {
    return "the course id is made of lower-case letters, digits, \"-\" and "
           "\"_\", and does not start with \"-\"";
  }
  return {};
}

std::string test_name_problem(std::string_view name) {
  return plain_text_problem(name, test_name_max, "{}@", "the test's name");
}

std::string course_title_problem(std::string_view title) {
  return plain_text_problem(title, course_title_max, "{}@~",
                            "the course title");
}

std::string title_line_problem(std::string_view line) {
  if (line.empty()) return "a title line is empty";
  return plain_text_problem(line, title_line_max, "{}@", "a title line");
}

std::string topic_name_problem(std::string_view name) {
  return plain_text_problem(name, topic_name_max, "{}@~", "a topic name");
}

std::string topic_pair_problem(std::string_view first,
                               std::string_view second) {
  // Two names of 20 characters each pass alone, but their 40 together are refused.
  if (static_cast<int>(first.size() + second.size()) > topic_pair_max) {
    return "the names of two topics of one score-report group (1 and 2, 3 "
           "and 4, 5 and 6) are longer than 39 characters together";
  }
  return {};
}

bool parse_course_texts(std::string_view text, course_texts& out,
                        course_texts_problem& problem) {
  const std::vector<std::string_view> lines = text_lines(text);
  auto fail = [&](int line, std::string reason) {
    problem = {line, std::move(reason)};
    return false;
  };
  if (lines.empty() || lines[0] != course_texts_heading) {
    return fail(1, "does not start with \"ZEL MATH COURSE\"");
  }
  // The exact count makes the fixed indexes below valid, up to lines[18] for topic 6.
  if (static_cast<int>(lines.size()) != course_texts_lines) {
    return fail(0, "has " + std::to_string(lines.size()) + " lines, not " +
                       std::to_string(course_texts_lines));
  }
  course_texts read;
  read.id = lines[1];
  read.test_name = lines[2];
  read.title = lines[3];
  struct check {
    int line;
    std::string problem;
  };
  // Kept in file order, so the failure reported is the one nearest the top; a line number is the
  // index into lines plus one.
  std::vector<check> checks = {{2, course_id_problem(read.id)},
                               {3, test_name_problem(read.test_name)},
                               {4, course_title_problem(read.title)}};
  for (int i = 0; i < title_screen_lines; ++i) {
    read.title_lines[i] = lines[4 + i];
    checks.push_back({5 + i, title_line_problem(read.title_lines[i])});
  }
  read.topics[0] = "";
  for (int t = 1; t <= topic_count_of_course; ++t) {
    read.topics[t] = lines[12 + t];
    checks.push_back({13 + t, topic_name_problem(read.topics[t])});
    if (t % 2 == 0) {
      checks.push_back(
          {13 + t, topic_pair_problem(read.topics[t - 1], read.topics[t])});
    }
  }
  for (const check& c : checks) {
    if (!c.problem.empty()) return fail(c.line, c.problem);
  }
  out = std::move(read);
  return true;
}

std::string topic_label(int topic, int width) {
  // An unknown topic shows one blank, as the screens have always done.
  if (topic < 1 || topic > topic_count_of_course) return " ";
  std::string label = " " + course.topics[topic];
  // The width includes the leading blank: a 7-letter name at width 12 gets 4 blanks after it. A
  // longer label is kept whole, since max keeps resize from cutting it.
  label.resize(std::max<size_t>(label.size(), width), ' ');
  return label;
}

std::string topic_group_label(int group, int width) {
  std::string label = " ";
  // Group 2 takes topics 3 and 4. A number outside 1 to 3 leaves blanks to the full width, where
  // topic_label gives a single one.
  if (group >= 1 && group <= topic_count_of_course / 2) {
    label += course.topics[2 * group - 1] + " & " + course.topics[2 * group];
  }
  label.resize(std::max<size_t>(label.size(), width), ' ');
  return label;
}

std::string course_texts_text(const course_texts& texts) {
  std::string out = std::string(course_texts_heading) + "\r\n";
  for (const std::string* line : {&texts.id, &texts.test_name, &texts.title}) {
    out += *line + "\r\n";
  }
  for (const std::string& line : texts.title_lines) out += line + "\r\n";
  for (int t = 1; t <= topic_count_of_course; ++t) {
    out += texts.topics[t] + "\r\n";
  }
  return out;
}
