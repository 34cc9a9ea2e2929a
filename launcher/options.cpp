/*
 * Turns the argument list into a launcher_options value or a one-line error. parse_options goes
 * over the arguments once, matching them against two tables, one of options that store a string
 * and one of options that choose an action. What depends on a combination is checked after that
 * loop, so the order of the options on the command line does not matter there. The first problem
 * ends the parse, and the result then still carries the options read so far, so a caller has to
 * look at the error first.
 */
#include "options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "students.h"
#include "test_allowance.h"

// The range of --minutes is written out in this text, while the parser's message builds it from
// fewest_minutes and most_minutes; a change of those has to be made here by hand.
const char* const launcher_usage =
    "usage: zel-math [--student NAME] [--home DIR] [--course ID|DIR]\n"
    "                [--quick]\n"
    "                [--screen-reader | --no-screen-reader]\n"
    "       zel-math [--student NAME] [--home DIR] --minutes N\n"
    "       zel-math --list | --report | --csv | --print [--home DIR] "
    "[--course ID]\n"
    "       zel-math --list-courses\n"
    "       zel-math --report | --print --wide [--home DIR]\n"
    "       zel-math --html FILE | --csv --questions [--home DIR] [--course "
    "DIR]\n"
    "       zel-math --init-class DIR --teachers GROUP\n"
    "       zel-math --history [--student NAME] [--home DIR] [--course ID]\n"
    "       zel-math --help | --version\n"
    "\n"
    "Starts ZEL Math for one student, in that student's own folder under\n"
    "$XDG_DATA_HOME/zel-math (by default ~/.local/share/zel-math).\n"
    "\n"
    "  --student NAME  the student to start (default: \"default\")\n"
    "  --home DIR      keep the students' folders in DIR instead\n"
    "  --course ID     use the installed course ID (see --list-courses);\n"
    "                  without it, where several courses are installed, a\n"
    "                  chooser shows them with the student's status in each\n"
    "  --course DIR    use the built course in DIR, checked first\n"
    "  --screen-reader start in the screen-reader mode, and keep it for the\n"
    "                  student: changes read top to bottom as whole lines,\n"
    "                  the cursor where the attention is, the clock told on\n"
    "                  F7, marks, colours, symbols and figures in words\n"
    "  --no-screen-reader  start without it, and keep that\n"
    "  --quick         go straight to the menu, without the logo and the\n"
    "                  title screen\n"
    "  --minutes N     give the student N minutes (1 to 600) for the test\n"
    "                  instead of 60, kept in the student's settings: every\n"
    "                  fresh score file of the student starts from N, and a\n"
    "                  test not yet begun is given N at once; starts nothing\n"
    "  --list          show each student's folder, name and course status,\n"
    "                  one line per student and course\n"
    "  --list-courses  show the installed courses: id, title and folder\n"
    "  --report        show every student's progress as one table: course\n"
    "                  status, time used, answers, correct answers by topic\n"
    "                  and the per cent correct of each group of topics\n"
    "  --wide          with --report or --print: one line a student, every\n"
    "                  topic in its own column (115 columns wide)\n"
    "  --csv           write the same table as CSV, for a spreadsheet\n"
    "  --print         print the same table on the default print queue\n"
    "  --html FILE     write the class as one page for a browser: the class\n"
    "                  by topic, every student, the questions most missed\n"
    "  --questions     with --csv: one row per question, with the count of\n"
    "                  each choice, of skips and of students not there yet\n"
    "  --init-class DIR  set DIR up as the folder of a class on a shared\n"
    "                  server, read by the teachers of --teachers GROUP:\n"
    "                  each student's folder is named after the login and\n"
    "                  only the student and the teachers can read it\n"
    "  --history       show the attempts kept in the history of the student\n"
    "                  (every student without --student): when each ended,\n"
    "                  the time used and the correct answers in all and by\n"
    "                  group; the report shows the number of attempts, the\n"
    "                  best and the latest total and the last activity\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "In the suite, every attempt of the test is kept in the student's\n"
    "history before its score file is replaced; once the test is complete,\n"
    "option E also offers a new attempt under the same name, and the score\n"
    "report shows the earlier attempts (F2). The skill-builder menu counts\n"
    "each topic's questions answered right and, with R, drills those due\n"
    "for review: a right answer moves a question up one of five boxes, a\n"
    "wrong one back to the first; boxes come due after 0, 1, 3, 7, 15 days.\n";

namespace {

// The pointer to member lets one loop fill whichever field belongs to the name. A field that
// already holds a value, even an empty one, marks the option as given before.
struct value_option {
  std::string_view name;
  std::optional<std::string> launcher_options::*field;
};

// The count is part of the type: a new entry needs it raised, and a count set too high would leave
// an entry with an empty name and a null field. --html and --init-class stand here for their value
// and in action_options for their action.
constexpr std::array<value_option, 7> value_options = {{
    {"--student", &launcher_options::student},
    {"--home", &launcher_options::home},
    {"--course", &launcher_options::course},
    {"--minutes", &launcher_options::minutes},
    {"--html", &launcher_options::page},
    {"--init-class", &launcher_options::class_folder},
    {"--teachers", &launcher_options::teachers},
}};

struct action_option {
  std::string_view name;
  launcher_action action;
};

// Every action but start needs an entry here, because the last check in parse_options looks up the
// name for its message without testing for a miss.
constexpr std::array<action_option, 11> action_options = {{
    {"--list", launcher_action::list},
    {"--list-courses", launcher_action::list_courses},
    {"--history", launcher_action::history},
    {"--report", launcher_action::report},
    {"--csv", launcher_action::csv},
    {"--print", launcher_action::print},
    {"--html", launcher_action::html},
    {"--init-class", launcher_action::init_class},
    {"--help", launcher_action::help},
    {"-h", launcher_action::help},
    {"--version", launcher_action::version},
}};

// A value of the command line in an error's one line: control characters
// cannot steer the terminal, and a long value is cut short.
std::string shown_argument(const std::string& value) {
  std::string out;
  for (const char c : value.substr(0, 24)) {
    // Without the cast, a signed char from 0x80 up would be negative, count as below 0x20, and
    // turn letters outside ASCII into question marks.
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  return value.size() > 24 ? out + "..." : out;
}

}  // namespace

parsed_options parse_options(const std::vector<std::string>& arguments) {
  parsed_options result;
  launcher_options& options = result.options;
  // Puts the message into the result and hands back a copy, so that each check can end the parse
  // with one return.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  // The body moves i on as well when an option's value is the next argument.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    // For "--home=/x" the name is "--home"; without an equals sign find gives npos and the name is
    // the whole argument. The view is made before substr so that it points into the argument
    // itself, not into a temporary string.
    const std::string_view name = std::string_view(argument).substr(
        0, argument.starts_with("--") ? equals : std::string::npos);
    bool known = false;
    if (argument == "--screen-reader" || argument == "--no-screen-reader") {
      // Tests whether a choice was made, not which one: a stored false from --no-screen-reader
      // counts as given too.
      if (options.screen_reader) {
        return fail("--screen-reader or --no-screen-reader is given twice");
      }
      options.screen_reader = argument == "--screen-reader";
      continue;
    }
    for (const value_option& option : value_options) {
      if (name != option.name) continue;
      known = true;
      if (options.*option.field) {
        return fail(std::string(option.name) + " is given twice");
      }
      std::string value;
      // The split is at the first equals sign, so "--home=/a=b" gives "/a=b". "--home=" gives an
      // empty value and does not reach for the next argument.
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken as it is, even when it looks like an option: "--home --list"
        // names a folder "--list" and chooses no action.
        value = arguments[++i];
      } else {
        return fail(std::string(option.name) + " needs a value");
      }
      if (value.empty() && option.field == &launcher_options::page) {
        return fail("--html needs a file");
      }
      if (value.empty() && option.field == &launcher_options::teachers) {
        return fail("--teachers needs a group");
      }
      // An empty --student or --minutes is let through here and left to student_name_problem and
      // minutes_value after the loop.
      if (value.empty() && option.field != &launcher_options::student &&
          option.field != &launcher_options::minutes) {
        return fail(std::string(option.name) + " needs a folder");
      }
      options.*option.field = value;
    }
    // The plain flags are compared with the whole argument, so "--questions=x" stays unknown.
    // Giving one twice only sets it again and is no error.
    if (argument == "--questions") {
      known = true;
      options.questions = true;
    }
    if (argument == "--quick") {
      known = true;
      options.quick = true;
    }
    if (argument == "--wide") {
      known = true;
      options.wide = true;
    }
    // This also runs for an option whose value was just stored above. The reference still names
    // the option itself, although i may have moved on to its value.
    for (const action_option& option : action_options) {
      // --html and --init-class are the actions that take a value.
      const bool valued = option.action == launcher_action::html ||
                          option.action == launcher_action::init_class;
      // Only the valued actions are matched without their "=VALUE" part; "--html=page" chooses
      // html, while "--list=x" matches nothing and ends as an unknown option.
      if ((valued ? name : std::string_view(argument)) != option.name) continue;
      known = true;
      // The initial start means that no action was chosen yet. Repeating one action is accepted,
      // as in "--help -h", but "--list --csv" is refused.
      if (options.action != launcher_action::start &&
          options.action != option.action) {
        return fail(
            "only one of --list, --history, --report, --csv, --print, "
            "--html, --init-class, --help and --version at a time");
      }
      options.action = option.action;
    }
    if (!known) {
      if (argument.starts_with("-")) {
        return fail("unknown option " + argument);
      }
      return fail("unexpected argument " + argument);
    }
  }
  if (options.student) {
    const std::string problem = student_name_problem(*options.student);
    if (!problem.empty()) return fail(problem);
  }
  // The text is only checked here; the field keeps the string as it was typed.
  if (options.minutes && !minutes_value(*options.minutes)) {
    return fail("--minutes takes a whole number of minutes from " +
                std::to_string(fewest_minutes) + " to " +
                std::to_string(most_minutes) + ", not \"" +
                shown_argument(*options.minutes) + "\"");
  }
  // An action such as --list beside --minutes is refused further down, with the other options that
  // an action does not take.
  if (options.minutes && (options.course || options.screen_reader)) {
    return fail("--minutes takes only --student and --home");
  }
  const bool init = options.action == launcher_action::init_class;
  // One comparison covers both mistakes, the folder without the group and the group without the
  // folder; both or neither pass.
  if (options.teachers.has_value() != init) {
    return fail(init ? "--init-class needs --teachers GROUP"
                     : "--teachers goes with --init-class");
  }
  // The flags --questions, --wide and --quick need no mention here: the checks that follow refuse
  // each of them with this action.
  if (init && (options.student || options.home || options.course ||
               options.minutes || options.screen_reader)) {
    return fail("--init-class takes only --teachers");
  }
  // The list and the reports are of every student and start no one; what
  // counts questions reads the course's answer key.
  const launcher_action action = options.action;
  // From here on, questions being set implies the csv action, which reads_course below relies on.
  if (options.questions && action != launcher_action::csv) {
    return fail("--questions goes with --csv");
  }
  if (options.wide && action != launcher_action::report &&
      action != launcher_action::print) {
    return fail("--wide goes with --report or --print");
  }
  // This refuses --quick beside --help and --version too, since only start passes.
  if (options.quick && action != launcher_action::start) {
    return fail("--quick goes with a student's start");
  }
  // With "--csv --questions" both this and filters_course are true; with --html only this one is.
  // Either is enough to let --course through.
  const bool reads_course =
      action == launcher_action::html || options.questions;
  // The list and the tables cover every course unless one is named.
  const bool filters_course =
      action == launcher_action::list || action == launcher_action::report ||
      action == launcher_action::csv || action == launcher_action::print ||
      action == launcher_action::history;
  // Start, help and version skip this check. Of the rest, "--list --student Ann" fails because
  // only history takes a student, and "--list-courses --course x" fails because that action
  // neither reads nor filters by course.
  if (action != launcher_action::start && action != launcher_action::help &&
      action != launcher_action::version &&
      ((options.student && action != launcher_action::history) ||
       options.minutes || options.screen_reader ||
       (options.course && !reads_course && !filters_course))) {
    // The search cannot miss: start, the one action without an entry, was excluded above.
    const auto given = std::find_if(
        action_options.begin(), action_options.end(),
        [&](const action_option& option) { return option.action == action; });
    return fail(std::string(given->name) +
                (action == launcher_action::history
                     ? " takes only --student, --home and --course"
                 : reads_course || filters_course
                     ? " takes only --home and --course"
                     : " takes only --home"));
  }
  // The error is still empty here, which is what tells the caller that the options hold.
  return result;
}
