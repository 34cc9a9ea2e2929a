/*
 * Builds a throwaway course source on disk and compiles it, so that a test can start from a good
 * course and spoil one place. The constructor makes the temporary root, copies the fixture files
 * and only then writes the generated banks. Later edits read a file, change the text and write it
 * back, so they add up on disk until compile() hands the folders to the compiler. The destructor
 * removes the root.
 */
#include "course_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "course_compiler.h"

namespace fs = std::filesystem;

// The spacing of 14 holds for the default bank_pattern, with two solution lines and one hint line;
// question k = 14 then starts at 2 + 14 * 14 = 198. Three solution lines would make the spacing
// 15.
int question_line(int k) {
  return 2 + 14 * k;
}

std::string messages(const problem_list& problems) {
  std::string all;
  for (const problem& p : problems.all()) all += format_problem(p) + "\n";
  return all;
}

std::string read_file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file_text(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The number q alone picks the fields: q = 2 is even, so the set is FGHJK, the topic 2 % 6 + 1 = 3
// and the answer letters[2], H.
std::string practice_question(int q, const bank_pattern& pattern) {
  const bool even = q % 2 == 0;
  const std::string letters = even ? "FGHJK" : "ABCDE";
  std::string text = "=== question\n";
  text += "topic: " + std::to_string(q % 6 + 1) + "\n";
  text += std::string("letters: ") + (even ? "F-K" : "A-E") + "\n";
  text += std::string("answer: ") + letters[q % 5] + "\n";
  text += std::string("figure: ") + (q == 1 ? "5" : "0") + "\n";
  text += "--- text\n";
  if (q == 1) {
    // Markup before the correct letter B: "{", "}" and "@" take no cell,
    // "~2" takes one, so B stands in cell 10.
    text += "What is {x} when @2x} = 8 ~C 2?\n";
    text += "@~2}  A. 1   {B.} 2   C. 3   D. 4   E. 5\n";
  } else {
    text += "Question " + std::to_string(q) + ": what is 2 + 2?\n";
    std::string choices = " ";
    for (int i = 0; i < 5; ++i) {
      choices += std::string(" ") + letters[i] + ".  " + std::to_string(i + 1) +
                 "     ";
    }
    text += choices + "\n";
  }
  text += "--- solution\n";
  for (int i = 0; i < pattern.solution_lines; ++i) {
    text += "Step " + std::to_string(i + 1) + ": add the numbers.\n";
  }
  text += "--- hint\n";
  for (int i = 0; i < pattern.hint_lines; ++i)
    text += "Count on your fingers.\n";
  return text + "\n";
}

course_fixture::course_fixture() {
  std::string pattern =
      (fs::temp_directory_path() / "zel_tools_XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so root_ can be taken from pattern only after the
  // call.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  root_ = pattern;
  fs::copy(fs::path(TOOLS_FIXTURES) / "course", source_dir(),
           fs::copy_options::recursive);
  for (int b = 1; b <= 4; ++b) write_bank(b);
  write("banks/zelms02.bank",
        "# three skill questions\n"
        "=== question\ntopic: 2\nletters: F-K\nanswer: K\nfigure: 12\n"
        "--- text\nHow long is RS?\nF. 1  G. 2  H. 3  J. 4  K. 5\n"
        "--- solution\nMeasure it.\n--- hint\nLook at the figure.\n"
        "=== question\ntopic: 2\nletters: A-E\nanswer: A\nfigure: 9\n"
        "--- text\nA. 1  B. 2  C. 3  D. 4  E. 5\n"
        "--- solution\nOne.\n--- hint\nSmall.\n"
        "=== question\ntopic: 2\nletters: A-E\nanswer: E\nfigure: 0\n"
        "--- text\nA. 1  B. 2  C. 3  D. 4  E. 5\n"
        "--- solution\nFive.\n--- hint\nLarge.\n");
}

course_fixture::~course_fixture() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program.
  std::error_code error;
  fs::remove_all(root_, error);
}

void course_fixture::write_bank(int bank, const bank_pattern& pattern) {
  std::string text = "# practice bank " + std::to_string(bank) + "\n";
  for (int k = 0; k < pattern.questions; ++k) {
    // Numbers run on from bank to bank in steps of 15: bank 2 starts at 15 * 1 + 0 + 1 = 16.
    text += practice_question(15 * (bank - 1) + k + 1, pattern);
  }
  write("banks/zelm0" + std::to_string(bank) + ".bank", text);
}

// Lines are written back with a newline added, so text needs none at its end. A line number past
// the end replaces nothing; a text of several lines moves the later ones down.
void course_fixture::set_line(const std::string& relative, int line,
                              const std::string& text) {
  std::istringstream in(read(relative));
  std::string out;
  std::string current;
  for (int n = 1; std::getline(in, current); ++n) {
    out += (n == line ? text : current) + "\n";
  }
  write(relative, out);
}

void course_fixture::append(const std::string& relative,
                            const std::string& text) {
  write(relative, read(relative) + text);
}

std::string course_fixture::read(const std::string& relative) const {
  return read_file_text(source_dir() + "/" + relative);
}

void course_fixture::write(const std::string& relative,
                           const std::string& text) const {
  write_file_text(source_dir() + "/" + relative, text);
}

problem_list course_fixture::compile() const {
  return compile_course(
      {source_dir(), output_dir(), preview_dir()});
}
