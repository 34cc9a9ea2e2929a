/*
 * Makes the sources of a small sample course and writes them into a new folder. Some texts are
 * fixed strings; the banks and help files are put together by functions from a bank, topic or
 * question number. write_new_course gathers them as pairs of relative name and text, then writes
 * them one after another. The pieces lean on each other: question 5 names figure 5, whose source
 * is also here, and the topic numbers of the banks refer to the topic lines of course.txt.
 */
#include "course_kit.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Holds one line for each key that parse_course_source asks for; a key taken out here would be
// reported there as missing.
const char* const course_text =
    "# What the course calls itself (see FORMAT.md, \"course.txt\").\n"
    "# id:     the folder it is installed under and the name that\n"
    "#         \"zel-math --course\" takes: lower-case letters, digits, - and _\n"
    "# test:   shown in the main menu's title, \" ZEL MATH MENU : <test> \"\n"
    "# title:  the course's line in the course chooser\n"
    "# topic N: the six topic names of the screens and the score report\n"
    "id: mycourse\n"
    "test: MY TEST\n"
    "title: My Practice Test\n"
    "topic 1: Pre-Algebra\n"
    "topic 2: Elementary Algebra\n"
    "topic 3: Intermediate Algebra\n"
    "topic 4: Coordinate Geometry\n"
    "topic 5: Plane Geometry\n"
    "topic 6: Trigonometry\n";

const char* const title_text =
    "# The nine lines of the title screen, top to bottom. Lines 1 to 5 are\n"
    "# centred; lines 6 to 9 start at column 13 and hold at most 63\n"
    "# characters. No \"{\", \"}\" or \"@\": the menu reads them as colours.\n"
    "My Course\n"
    "Math Test Preparation\n"
    "A practice test of my own\n"
    "Written with the ZEL Math course kit\n"
    "Free to share\n"
    "Produced by the author\n"
    "Published by the author\n"
    "Replace these lines with your own: the compiler checks\n"
    "that each one fits its row.\n";

// Question q's choices as the five values around its answer, the answer at
// place q mod 5.
struct practice_question {
  int q;
  // An index from 0 into the five choices: question 8 has place 3, the fourth letter of its set,
  // and question 10 has place 0, the first.
  int answer_place() const { return q % 5; }
  int answer() const { return 7 + q; }
  bool odd() const { return q % 2 == 1; }
};

// Expects five values in choice order. The second letter set leaves out I, so its five letters run
// from F to K.
std::string choices_line(const std::vector<std::string>& values, bool a_to_e) {
  const char* letters = a_to_e ? "ABCDE" : "FGHJK";
  std::string line = " ";
  for (int k = 0; k < 5; ++k) {
    std::string cell = " " + std::string(1, letters[k]) + ".  " + values[k];
    // Pads or cuts each cell to 12 characters. The letter part takes 5, so a value has 7 at most,
    // and 6 if a blank is to stand before the next choice.
    cell.resize(12, ' ');
    line += cell;
  }
  while (line.back() == ' ') line.pop_back();
  return line;
}

// Returns one whole question in the bank source form. The check line, the solution and the choices
// are all worked out from q, so they agree with the keyed letter.
std::string arithmetic_question(int q, int topic) {
  const practice_question p{q};
  std::vector<std::string> values;
  for (int k = 0; k < 5; ++k) {
    // The values rise by one and pass through the answer at its place: for q = 7 the answer is 14
    // at place 2, which gives 12, 13, 14, 15, 16 and the key C.
    values.push_back(std::to_string(p.answer() - p.answer_place() + k));
  }
  // Must be the same two letter sets as in choices_line, or the key would name a letter that the
  // choices do not show.
  const char* letters = p.odd() ? "ABCDE" : "FGHJK";
  return "=== question\n"
         "topic: " + std::to_string(topic) + "\n"
         "letters: " + (p.odd() ? "A-E" : "F-K") + "\n"
         "answer: " + std::string(1, letters[p.answer_place()]) + "\n"
         "figure: 0\n"
         "check: 7 + " + std::to_string(q) + "\n"
         "--- text\n"
         "What is 7 + " + std::to_string(q) + " ?\n"
         "\n" +
         choices_line(values, p.odd()) + "\n"
         "--- solution\n"
         "Count on " + std::to_string(q) + " from 7: 7 + " + std::to_string(q) +
         " = " + std::to_string(p.answer()) + ".\n"
         "--- hint\n"
         "Start at 7 and count on.\n\n";
}

// Question 5 has the course's one figure, and a symbol written as UTF-8.
const char* const figure_question =
    "# A question with a figure: \"figure: 5\" shows figures/zelm05.fig on F9.\n"
    "# Symbols may be written as they look (√ here) or in markup (~8).\n"
    "# \"check:\" is an exact expression the build evaluates with sympy: it\n"
    "# must equal the value of the keyed choice and of no other one.\n"
    "=== question\n"
    "topic: 5\n"
    "letters: A-E\n"
    "answer: B\n"
    "figure: 5\n"
    "check: sqrt(3**2 + 4**2)\n"
    "note: sqrt(3 + 4) == sqrt(7)\n"
    "--- text\n"
    "In the right triangle of the figure, the legs are 3 and 4. How long is\n"
    "the side x ?\n"
    "\n"
    "  A.  √7       B.  5        C.  6        D.  7        E.  12\n"
    "--- solution\n"
    "By the Pythagorean theorem, x² = 3² + 4² = 25, so x = 5.\n"
    "(A is √(3 + 4): the legs added before squaring.)\n"
    "--- hint\n"
    "The square of the longest side is the sum of the other two squares.\n\n";

// b runs from 1 to 4. Questions are numbered through the whole test, so bank 2 starts at 15 * 2 -
// 14 = 16 and ends at 30.
std::string practice_bank(int b) {
  std::string out =
      "# Bank " + std::to_string(b) +
      " of the practice test: questions " + std::to_string(15 * b - 14) +
      " to " + std::to_string(15 * b) +
      ", numbered by their order here.\n"
      "# Banks 1 to 3 hold all 15 questions; bank 4 may hold fewer. Odd\n"
      "# questions use the letters A-E, even ones F-K. Each question has\n"
      "# its text (with the five choices), its worked solution (explanation\n"
      "# mode) and its hint (tutorial). See FORMAT.md, \"Banks\".\n\n";
  // Bank 4 gets its first question alone, number 46; the other banks get 15.
  const int last = b < 4 ? 15 * b : 15 * b - 14;
  for (int q = 15 * b - 14; q <= last; ++q) {
    // Topics go round from 1 to 6: question 6 has topic 6 and question 7 topic 1 again. Question 5
    // would have topic 5, which is also what the fixed figure question states.
    out += q == 5 ? figure_question : arithmetic_question(q, (q - 1) % 6 + 1);
  }
  return out;
}

// The answer stands in the middle of five neighbouring numbers, so the key is C for each topic:
// topic 3 gives 4 + 3 = 7 among 5, 6, 7, 8, 9.
std::string skill_bank(int topic) {
  const int answer = 4 + topic;
  const std::string t = std::to_string(topic);
  return "# The skill builder's drill of topic " + t +
         ": up to 15 questions, all of that topic.\n\n"
         "=== question\n"
         "topic: " + t + "\n"
         "letters: A-E\n"
         "answer: C\n"
         "figure: 0\n"
         "check: 8/2 + " + t + "\n"
         "--- text\n"
         "What is 8 ÷ 2 + " + t + " ?\n"
         "\n" +
         choices_line({std::to_string(answer - 2), std::to_string(answer - 1),
                       std::to_string(answer), std::to_string(answer + 1),
                       std::to_string(answer + 2)},
                      true) +
         "\n"
         "--- solution\n"
         "Divide first: 8 ÷ 2 = 4, then add " + t + ".\n"
         "--- hint\n"
         "Division comes before addition.\n";
}

// name becomes the file name under help/, and what ends up in the comment at the top of that file.
struct help_source {
  const char* name;
  const char* what;
  bool second_page;
};

const help_source help_sources[] = {
    {"menu1", "the main menu and the skill-builder menu (F1)", false},
    {"zel_tst", "the test: page 0 before the first question, page 1 on F1",
     true},
    {"zel_exp", "the explanation mode", true},
    {"zel_tut", "the tutorial", true},
    {"zel_scr", "the score report", true},
    {"zel_mts", "the skill-builder drills", true},
};

std::string help_text(const help_source& h) {
  std::string out = std::string("# Help for ") + h.what +
                    ". Pages start with \"=== page N\"; see FORMAT.md\n"
                    "# for how wide and how long a page may be.\n"
                    "=== page 0\n"
                    "This is page 0 of the help. Press the Space bar to go on.\n";
  // Page 0 is written for each help file; menu1 is the one entry that goes without page 1.
  if (h.second_page) {
    out += "=== page 1\nThis is page 1, shown on F1. Press the Space bar.\n";
  }
  return out;
}

// The three labels, then one question line at row 19 column 1, match entry 5 of practice_rows in
// the figure rules; check_overlay reports a label more or less, a label after the question, or a
// moved question line. The legs are 90 and 120 pixels long, which keeps the 3 to 4 ratio of the
// labels.
const char* const figure_text =
    "# Figure 5: a right triangle with legs 3 and 4 (bank 1, question 5).\n"
    "# The picture is 320 x 200 pixels in four colours (0 black, 1 cyan,\n"
    "# 2 magenta, 3 white); the texts stand on a grid of 40 x 25 cells.\n"
    "# Figure 5 of the practice test prints 3 labels and then one question\n"
    "# line at row 19, column 1 (FORMAT.md lists every figure's shape).\n"
    "description \"A right triangle: a vertical leg of 3, a horizontal leg of\"\n"
    "description \"4, and the slanted side x between their far ends.\"\n"
    "polygon 3 60 40 60 130 180 130\n"
    "rect 60 122 68 130 1\n"
    "label 10 5 \"3\"\n"
    "label 17 15 \"4\"\n"
    "label 9 17 \"x\"\n"
    "question 19 1 \"How long is the side x?\"\n";

// Has no label or question line, because the figure reader refuses overlay texts in a logo. Both
// shapes stay within rows 18 to 181, clear of the rows lost when the menu moves the picture up and
// blanks the bottom.
const char* const logo_text =
    "# The logo the main menu shows at its start, drawing commands only.\n"
    "# The menu shows it 8 pixels higher and blanks the bottom 8 lines.\n"
    "description \"The course's logo: a cyan frame around a white square.\"\n"
    "rect 10 18 309 181 1\n"
    "box 130 60 190 130 3\n";

}  // namespace

std::string write_new_course(const std::string& folder) {
  const fs::path root(folder);
  std::error_code error;
  // A missing folder passes and is made later. is_empty gives false when it fails, so an existing
  // folder that cannot be read is refused too. The error_code forms keep these calls from throwing
  // on a file system error.
  if (fs::exists(root, error) && !fs::is_empty(root, error)) {
    return folder + " is not empty: the kit writes into a new folder";
  }
  std::vector<std::pair<std::string, std::string>> files = {
      {"course.txt", course_text},
      {"title.txt", title_text},
      {"figures/zelm05.fig", figure_text},
      {"figures/logo.fig", logo_text},
  };
  for (int b = 1; b <= 4; ++b) {
    files.emplace_back("banks/zelm0" + std::to_string(b) + ".bank",
                       practice_bank(b));
  }
  for (int t = 1; t <= 6; ++t) {
    files.emplace_back("banks/zelms0" + std::to_string(t) + ".bank",
                       skill_bank(t));
  }
  for (const help_source& h : help_sources) {
    files.emplace_back(std::string("help/") + h.name + ".help", help_text(h));
  }
  for (const auto& [name, text] : files) {
    const fs::path path = root / name;
    // The error is not looked at here: if the folder could not be made, opening the file below
    // fails and is reported there.
    fs::create_directories(path.parent_path(), error);
    // Binary mode keeps the line ends as they stand in the strings on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails late, as on a full disk,
    // is noticed as well. Files written before the failing one stay in the folder.
    out.close();
    if (!out) return "cannot write " + path.string();
  }
  return {};
}
