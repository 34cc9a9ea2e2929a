// Laying out the teacher's page.
#include "class_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "progress_table.h"
#include "question_analysis.h"
#include "scores.h"
#include "utf8_text.h"

namespace {

// "PA Pre-Algebra, EA Elementary Algebra, ...", from the one table of topics.
std::string topic_legend() {
  // Topics count from 1, so the separator goes in front of each one but the first. Codes and
  // titles go into the page without html_text, here and in the charts, so the table of topics must
  // hold no markup characters.
  std::string legend;
  for (int t = 1; t <= topic_count; ++t) {
    if (t > 1) legend += ", ";
    legend += std::string(topic_code(t)) + " " + topic_title(t);
  }
  return legend;
}

// Colours that stay apart in grey print too.
constexpr const char* style = R"(
:root { color-scheme: light; --ink: #1b1b1b; --soft: #5c5c5c; --rule: #d5d5d5;
  --track: #e8e8e8; --right: #1f6fb2; --low: #c0392b; --mid: #d68910; }
* { box-sizing: border-box; }
body { font: 16px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans",
  sans-serif; color: var(--ink); margin: 0 auto; padding: 1rem; max-width: 72rem; }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; }
h2 { font-size: 1.2rem; margin: 2rem 0 .5rem; border-bottom: 2px solid var(--rule); }
p.meta, .note { color: var(--soft); margin: .25rem 0; }
.empty { font-size: 1.2rem; padding: 2rem 0; }
svg text { font: 13px system-ui, "DejaVu Sans", sans-serif; fill: var(--ink); }
svg .track { fill: var(--track); }
svg .bar { fill: var(--right); }
svg .bar.low { fill: var(--low); }
svg .bar.mid { fill: var(--mid); }
svg.glance { width: 100%; max-width: 40rem; height: auto; }
svg.topics text { font-size: 9px; fill: var(--soft); }
.wide { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; padding: .35rem .5rem; border-bottom: 1px solid var(--rule);
  vertical-align: middle; }
th { font-size: .85rem; color: var(--soft); font-weight: 600; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
td.problem { color: var(--low); }
.status, td.when { white-space: nowrap; }
.status-0 { color: var(--soft); }
.status-1, .status-5 { color: var(--mid); }
.status-4, .status-8 { color: var(--right); }
ul.waiting { columns: 16rem; padding-left: 1.2rem; }
@media (max-width: 40rem) {
  body { padding: .6rem; font-size: 15px; }
  table.cards, table.cards tbody, table.cards tr, table.cards td { display: block; width: 100%; }
  table.cards thead { display: none; }
  table.cards tr { border: 1px solid var(--rule); border-radius: .4rem;
    margin: 0 0 .7rem; padding: .3rem .5rem; }
  table.cards td { border: 0; padding: .15rem 0; text-align: left; }
  table.cards td[data-label]::before { content: attr(data-label) ": ";
    color: var(--soft); font-size: .85rem; }
}
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  h2 { break-after: avoid; }
  tr, svg { break-inside: avoid; }
  .wide { overflow: visible; }
  section.questions { break-before: page; }
}
)";

std::string number(int value) {
  return std::to_string(value);
}

// A dash keeps a student without a result apart from one whose result is 0.
std::string optional_number(const std::optional<int>& value) {
  return value ? number(*value) : "-";
}

// Per cent, rounded to the nearest whole; "-" when there is nothing to share.
std::string percent_text(int part, int whole) {
  if (whole <= 0) return "-";
  // Adding half the divisor before the integer division rounds to the nearest, halves going up: 1
  // of 8 gives (200 + 8) / 16 = 13, and 2 of 3 gives (400 + 3) / 6 = 67.
  return number((200 * part + whole) / (2 * whole)) + "%";
}

// A bar's colour class by its share: low under one half, mid under three
// quarters.
const char* bar_class(int part, int whole) {
  // Whole-number products keep the limits exact: 1 of 2 is no longer low and gets mid, 3 of 4 is
  // no longer mid and gets the plain bar. With a whole of 0 the class is low, but both charts then
  // draw the bar with no length.
  if (whole <= 0 || 2 * part < whole) return "bar low";
  if (4 * part < 3 * whole) return "bar mid";
  return "bar";
}

// The width is in SVG units with one decimal: 5 of 9 on a full width of 210 gives 116.7. The cast
// below makes the whole expression floating point; integer division would lose the decimal.
std::string bar_width(int part, int whole, int full) {
  if (whole <= 0) return "0";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f",
                static_cast<double>(full) * part / whole);
  return text;
}

std::string when_text(std::time_t when) {
  // Zero stands for no time recorded; formatted, it would show as a moment around the start of
  // 1970.
  if (when == 0) return "-";
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return "-";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// A non-empty problem text takes the place of a student's figures. The table, the summary and the
// not-started list ask this before they look at the status, so such a student is not counted under
// status 0.
bool has_figures(const student_progress& s) {
  return s.problem.empty();
}

// Both conditions are needed: a single answer code other than 0 takes a student off the waiting
// list even while the course status is still 0.
bool not_started(const student_progress& s) {
  return has_figures(s) && s.course_status == 0 &&
         std::all_of(s.answers.begin(), s.answers.end(),
                     [](int code) { return code == 0; });
}

// The status number picks both the text and the colour class, so it must be a valid index of
// course_status_texts. A class without a rule in the style sheet, such as status-2, keeps the
// ordinary ink colour.
std::string status_cell(const student_progress& s) {
  return "<td class=\"status status-" + number(s.course_status) +
         "\" data-label=\"Status\">" +
         html_text(course_status_texts[s.course_status]) + "</td>";
}

// Bars of the class's right answers by topic, one row each.
std::string glance_chart(
    const std::array<topic_share, topic_count + 1>& shares) {
  // Labels take the first 150 of the 480 units, the bar the next 210, and the figures start at
  // 370, 10 past its end. The style scales the whole drawing to the width of the page.
  constexpr int label_width = 150, bar_full = 210, row = 34;
  std::string svg =
      "<svg class=\"glance\" viewBox=\"0 0 480 " +
      number(row * topic_count + 8) +
      "\" role=\"img\" aria-labelledby=\"glance-title\">"
      "<title id=\"glance-title\">Right answers of the class by topic</title>";
  for (int t = 1; t <= topic_count; ++t) {
    const topic_share& s = shares[t];
    // Rows start at 4, 38, 72 and so on. With the 8 added to the height above, this leaves a
    // margin of 4 over the first row and under the last.
    const int y = (t - 1) * row + 4;
    const std::string share = percent_text(s.right, s.answered);
    svg += "<g class=\"topic\" data-topic=\"" + number(t) + "\"><title>" +
           std::string(topic_title(t)) + ": " + number(s.right) + " right of " +
           number(s.answered) + " answers</title>";
    svg += "<text x=\"0\" y=\"" + number(y + 17) + "\">" + topic_title(t) +
           "</text>";
    // SVG paints in document order, so the grey track must come before the coloured bar that
    // covers its left part.
    svg += "<rect class=\"track\" x=\"" + number(label_width) + "\" y=\"" +
           number(y + 3) + "\" width=\"" + number(bar_full) +
           "\" height=\"20\" rx=\"3\"/>";
    svg += "<rect class=\"" + std::string(bar_class(s.right, s.answered)) +
           "\" x=\"" + number(label_width) + "\" y=\"" + number(y + 3) +
           "\" width=\"" + bar_width(s.right, s.answered, bar_full) +
           "\" height=\"20\" rx=\"3\"/>";
    svg += "<text class=\"share\" x=\"" + number(label_width + bar_full + 10) +
           "\" y=\"" + number(y + 17) + "\">" + share + " (" + number(s.right) +
           " of " + number(s.answered) + ")</text></g>";
  }
  return svg + "</svg>";
}

// Six small bars: the share of each topic's questions the student has right.
std::string topic_bars(const student_progress& s) {
  // The figures are put into words first, because the label for screen readers and the tooltip
  // both carry them.
  const score_tallies& t = s.tallies;
  std::string summary;
  for (int k = 1; k <= topic_count; ++k) {
    if (k > 1) summary += ", ";
    summary += std::string(topic_code(k)) + " " + number(t.topic_correct[k]) +
               " of " + number(t.topic_questions[k]);
  }
  // Each topic gets 18 units, and six of them make the fixed width of 108: the last bar starts at
  // 92 and ends at 105. A seventh topic would need a wider drawing.
  constexpr int step = 18, height = 30;
  std::string svg =
      "<svg class=\"topics\" width=\"108\" height=\"44\" "
      "viewBox=\"0 0 108 44\" role=\"img\" aria-label=\"" +
      summary + "\"><title>" + summary + "</title>";
  for (int k = 1; k <= topic_count; ++k) {
    const int x = (k - 1) * step + 2;
    const int part = t.topic_correct[k], whole = t.topic_questions[k];
    // Rounded to whole units by adding half the divisor: 7 of 10 gives (210 + 5) / 10 = 21 of the
    // 30. A topic without questions keeps an empty track.
    const int filled = whole > 0 ? (height * part + whole / 2) / whole : 0;
    svg += "<rect class=\"track\" x=\"" + number(x) +
           "\" y=\"2\" width=\"13\" height=\"" + number(height) + "\"/>";
    // In SVG, y grows downwards, so a bar standing on the bottom line starts at 32 less its
    // height: a fill of 21 runs from 11 to 32, level with the foot of the track.
    svg += "<rect class=\"" + std::string(bar_class(part, whole)) + "\" x=\"" +
           number(x) + "\" y=\"" + number(2 + height - filled) +
           "\" width=\"13\" height=\"" + number(filled) + "\"/>";
    svg +=
        "<text x=\"" + number(x) + "\" y=\"42\">" + topic_code(k) + "</text>";
  }
  return svg + "</svg>";
}

std::string student_rows(const std::vector<student_progress>& students) {
  std::string rows;
  for (const student_progress& s : students) {
    // The data-label of a cell repeats its column's heading: on narrow screens the style hides the
    // header row and prints this label before the cell instead. A renamed column has to change in
    // both places.
    rows += "<tr class=\"student\" data-folder=\"" + html_text(s.folder) +
            "\"><td class=\"folder\" data-label=\"Folder\">" +
            html_text(s.folder) + "</td>";
    if (!has_figures(s)) {
      // One cell spans the nine columns after the folder, to fill the table's ten. It has no
      // data-label, so the narrow layout shows the message without a prefix.
      rows += "<td class=\"problem\" colspan=\"9\">" + html_text(s.problem) +
              "</td></tr>";
      continue;
    }
    // Converted first and escaped second, so that html_text works on the characters that will be
    // shown; the page declares itself UTF-8.
    rows += "<td class=\"name\" data-label=\"Name\">" +
            html_text(name_in_utf8(s.name)) + "</td>";
    rows += status_cell(s);
    rows += "<td class=\"num used\" data-label=\"Time used\">" +
            minutes_and_seconds(s.time_used) + "</td>";
    rows += "<td class=\"num answered\" data-label=\"Answered\">" +
            number(s.answered) + "</td>";
    rows += "<td class=\"num attempts\" data-label=\"Attempts\">" +
            number(s.attempts) + "</td>";
    rows += "<td class=\"num latest\" data-label=\"Latest of 60\">" +
            optional_number(s.latest_correct) + "</td>";
    rows += "<td class=\"num best\" data-label=\"Best of 60\">" +
            optional_number(s.best_correct) + "</td>";
    rows +=
        "<td class=\"bars\" data-label=\"By topic\">" + topic_bars(s) + "</td>";
    // The later of the two times counts. Since 0 stands for none, a student with just one of them
    // shows that one, and the dash appears when both are 0.
    rows += "<td class=\"when\" data-label=\"Last activity\">" +
            when_text(std::max(s.last_activity, s.last_change)) + "</td></tr>";
  }
  return rows;
}

std::string question_rows(const std::vector<question_count_row>& questions) {
  std::string rows;
  for (const question_count_row& q : most_missed_first(questions)) {
    // A result of 0 means there is no wrong choice to show, and gives a dash below. Otherwise the
    // number serves twice: choice_letter turns it into a letter, and it indexes choices for the
    // count in brackets.
    const int wrong = q.most_taken_wrong_choice();
    rows += "<tr class=\"question\" data-question=\"" + number(q.question) +
            "\"><td class=\"num\" data-label=\"Question\">" +
            number(q.question) + "</td><td data-label=\"Topic\">" +
            topic_title(q.topic) + "</td>";
    rows += "<td class=\"num missed\" data-label=\"Missed\">" +
            number(q.missed()) + " of " + number(q.answered()) + "</td>";
    rows += "<td class=\"num skipped\" data-label=\"Skipped\">" +
            number(q.skips) + "</td>";
    rows += "<td class=\"key\" data-label=\"Right choice\">" +
            choice_letter(q.letter_set, q.key) + "</td>";
    rows += "<td class=\"wrong\" data-label=\"Wrong choice taken most\">" +
            (wrong != 0 ? choice_letter(q.letter_set, wrong) + " (" +
                              number(q.choices[wrong]) + ")"
                        : std::string("-")) +
            "</td></tr>";
  }
  return rows;
}

std::string summary_line(const std::vector<student_progress>& students) {
  // One counter for each status from 0 to 8. The status is the index itself, so a further status
  // needs a longer array.
  std::array<int, 9> by_status{};
  int unreadable = 0;
  for (const student_progress& s : students) {
    if (has_figures(s)) {
      ++by_status[s.course_status];
    } else {
      // Each student lands in exactly one counter, so the status counts and the unreadable ones
      // add up to the total at the start of the line.
      ++unreadable;
    }
  }
  std::string line = number(static_cast<int>(students.size())) +
                     (students.size() == 1 ? " student" : " students");
  // Statuses that nobody has are left out. Five students, three with status 0, one with status 4
  // and one unreadable, give the total 5, then 3, 1 and 1.
  for (int status = 0; status < static_cast<int>(by_status.size()); ++status) {
    if (by_status[status] == 0) continue;
    // The separator is an HTML entity, so the line is ready markup: texts are escaped here, and
    // class_page must not escape the result again.
    line += " &middot; " + number(by_status[status]) + " " +
            html_text(course_status_texts[status]);
  }
  if (unreadable > 0) line += " &middot; " + number(unreadable) + " unreadable";
  return line;
}

}  // namespace

// Builds the page from top to bottom in one string with the style sheet inside, so it needs no
// second file for its looks. The time shown is the caller's, not a clock read here.
std::string class_page(const std::string& data_folder,
                       const std::vector<student_progress>& students,
                       const course_questions& course, std::time_t now) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>ZEL Math - the class in " +
      html_text(data_folder) + "</title>\n<style>" + style +
      "</style>\n</head>\n<body>\n<header>\n<h1>ZEL Math - the class</h1>\n"
      "<p class=\"meta\">Students in <span class=\"folder-name\">" +
      html_text(data_folder) + "</span>, as of " + when_text(now) + "</p>\n";
  // Leaves before any counting or table. The header is still open at this point, so this branch
  // has to close it along with the rest of the document.
  if (students.empty()) {
    return page +
           "</header>\n<main>\n<p class=\"empty\">No student has a folder "
           "here yet: the class is empty.</p>\n</main>\n</body>\n</html>\n";
  }
  page += "<p class=\"meta summary\">" + summary_line(students) +
          "</p>\n</header>\n<main>\n";

  // Counted once for two uses: the class chart and the question table draw on the same rows, so
  // their figures rest on the same answers.
  const std::vector<question_count_row> questions =
      count_questions(students, course);
  page +=
      "<section class=\"glance\">\n<h2>The class at a glance</h2>\n"
      "<p class=\"note\">Right answers of the answers given in each "
      "topic; a skipped question counts as missed, one not yet reached "
      "does not count.</p>\n" +
      glance_chart(class_topic_shares(questions)) + "\n</section>\n";

  // The headings must stand in the order in which student_rows writes its cells. The wrapper lets
  // a table too broad for the window scroll by itself.
  page +=
      "<section class=\"students\">\n<h2>Students</h2>\n<div class=\"wide\">"
      "<table class=\"cards\">\n<thead><tr><th>Folder</th><th>Name</th>"
      "<th>Status</th><th class=\"num\">Time used</th>"
      "<th class=\"num\">Answered</th><th class=\"num\">Attempts</th>"
      "<th class=\"num\">Latest of 60</th><th class=\"num\">Best of 60</th>"
      "<th>By topic</th><th>Last activity</th></tr></thead>\n<tbody>" +
      student_rows(students) +
      "</tbody>\n</table></div>\n<p class=\"note\">By topic: the share of "
      "each topic's questions answered right (" +
      topic_legend() +
      "). Attempts: the tests kept in the student's "
      "history and the one in progress; latest and best: their correct "
      "answers. Last activity: the last save of the score file, an attempt or "
      "a drill.</p>\n</section>\n";

  // Six headings for the six cells of question_rows. The section's class also matters on paper,
  // where the style starts it on a new page.
  page +=
      "<section class=\"questions\">\n<h2>Questions, most missed "
      "first</h2>\n<div class=\"wide\"><table class=\"cards\">\n<thead>"
      "<tr><th class=\"num\">Question</th><th>Topic</th>"
      "<th class=\"num\">Missed of answers</th>"
      "<th class=\"num\">Skipped</th><th>Right choice</th>"
      "<th>Wrong choice taken most</th></tr></thead>\n<tbody>" +
      question_rows(questions) + "</tbody>\n</table></div>\n</section>\n";

  // Gathered before the section is written, because an empty result puts a sentence where the list
  // would stand.
  std::string waiting;
  for (const student_progress& s : students) {
    if (not_started(s)) {
      waiting += "<li><span class=\"name\">" + html_text(name_in_utf8(s.name)) +
                 "</span> (<span class=\"folder\">" + html_text(s.folder) +
                 "</span>)</li>";
    }
  }
  page += "<section class=\"not-started\">\n<h2>Not started yet</h2>\n" +
          (waiting.empty() ? std::string("<p>Every student has started.</p>")
                           : "<ul class=\"waiting\">" + waiting + "</ul>") +
          "\n</section>\n</main>\n</body>\n</html>\n";
  return page;
}
