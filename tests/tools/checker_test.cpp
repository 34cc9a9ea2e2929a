// The course checker on a freshly built course and on damaged copies of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "course_checker.h"
#include "course_fixture.h"

namespace fs = std::filesystem;

namespace {

// Replaces `from` by `to` at its first place in the file.
void patch(const std::string& path, const std::string& from,
           const std::string& to) {
  // The search takes the first match from the top, so callers put neighbouring characters into
  // `from` to pin down the place they mean.
  std::string text = read_file_text(path);
  const size_t at = text.find(from);
  // A failed assertion returns from this helper only. The calling row carries on with an unpatched
  // copy, and the test then also fails because the expected message is absent.
  ASSERT_NE(at, std::string::npos) << from << " not in " << path;
  text.replace(at, from.size(), to);
  write_file_text(path, text);
}

using built_course = compiled_course_test;

// The baseline for the damage rows below: as the untouched course gives no problem, whatever a
// damaged copy reports comes from its damage.
TEST_F(built_course, agrees_with_the_compiler) {
  const problem_list problems = check_course(fixture.output_dir());
  EXPECT_TRUE(problems.empty()) << messages(problems);
}

// One row of the damage table. `apply` edits a copy of the course in place, `file` is relative to
// that folder, `line` counts from 1 and is 0 when the problem concerns the whole file, and
// `message` need only be a part of the reported text.
struct damage {
  const char* name;
  std::function<void(const std::string& folder)> apply;
  const char* file;
  int line;
  const char* message;
};

// Replaces line `number` (from 1) of a built file, keeping its line end.
void set_line(const std::string& path, int number, const std::string& text) {
  std::string file = read_file_text(path);
  size_t at = 0;
  // Each round moves `at` to the start of the next line, so number 3 takes two rounds and number 1
  // none. The file must have that many lines, each ended by CR LF, because the text to replace is
  // taken to stop at the CR.
  for (int i = 1; i < number; ++i) at = file.find('\n', at) + 1;
  file.replace(at, file.find('\r', at) - at, text);
  write_file_text(path, file);
}

// The length travels with the string, so `bytes` may hold zero bytes. The file is rewritten whole,
// with the new bytes at its end.
void append_bytes(const std::string& path, const std::string& bytes) {
  write_file_text(path, read_file_text(path) + bytes);
}

// Each row runs on its own fresh copy, so rows may stand in any order and cannot build on each
// other. The patterns and line numbers rely on the sources the fixture generates; a change there
// can move them.
const damage damages[] = {
    {"record length",
     [](const std::string& d) {
       // One line more for record 0, one less for record 14: the records
       // still end with the file, but record 0's header no longer adds up.
       patch(d + "/zelm01.dat", "     6  6", "     7  6");
       patch(d + "/zelm01.dat", "  6\r\n", "  5\r\n");
     },
     "zelm01.dat", 3, "record length 7 does not match its header"},
    {"answer key",
     [](const std::string& d) {
       // Question 1 has answer 1 % 5 + 1 = 2 in both the key and the bank. Only the key changes
       // here, so the two disagree.
       patch(d + "/am_zel.dat", "KEY\r\n2", "KEY\r\n4");
     },
     "am_zel.dat", 2, "answer of question 1 is 4; zelm01.dat gives 2"},
    {"topic in the key",
     [](const std::string& d) {
       std::string key = read_file_text(d + "/am_zel.dat");
       // The key ends with the topic digits and no line end, so its last byte is the topic of
       // question 60: 60 % 6 + 1 = 1.
       key[key.size() - 1] = '9';
       write_file_text(d + "/am_zel.dat", key);
     },
     "am_zel.dat", 2, "topic of question 60 is 9; zelm04.dat gives 1"},
    {"mark on the wrong letter",
     // Question 1's header: mark row 1, column 10 (B); make it column 3 (A).
     [](const std::string& d) {
       patch(d + "/zelm01.dat", "  1 10  5", "  1  3  5");
     },
     "zelm01.dat", 3,
     "mark at row 1 column 3 is not the label of the correct choice B"},
    {"picture offset outside video memory",
     [](const std::string& d) {
       // A record is the offset's low byte, its high byte and the picture byte, so 00 40 gives
       // 0x4000, the first offset past 16384 bytes. The explicit length is needed because the text
       // starts with a zero byte.
       append_bytes(d + "/zelm05.g1", std::string("\x00\x40\x11", 3));
     },
     "zelm05.g1", 0, "offset 16384 (0x4000) is outside video memory"},
    {"picture offset off the screen",
     [](const std::string& d) {
       // 50 1F gives 0x1F50, which lies inside video memory but after the 8000 bytes (0x1F40) of
       // the even rows and before the odd rows start at 0x2000.
       append_bytes(d + "/zelm09.gs", std::string("\x50\x1F\x11", 3));
     },
     "zelm09.gs", 0, "not a visible byte of the screen"},
    {"picture of broken records",
     [](const std::string& d) { append_bytes(d + "/zelm05.g1", "\x01"); },
     "zelm05.g1", 0, "not a whole number of 3-byte records"},
    {"help page table beyond the file",
     [](const std::string& d) {
       patch(d + "/zel_tst.hlp", "  3  4", "  3 60");
     },
     "zel_tst.hlp", 1, "page 1 names lines 4 to 60"},
    {"help line too wide",
     [](const std::string& d) {
       // The new line is 67 characters long, three more than the window shows.
       patch(d + "/menu1.hlp", "Press ESC to leave.",
             "Press ESC to leave this menu and return to the place you came "
             "from.");
     },
     "menu1.hlp", 4, "cells wide on screen; its window shows 64"},
    {"figure without its picture",
     [](const std::string& d) { fs::remove(d + "/zelm05.g1"); }, "zelm01.dat",
     3, "figure 5 has no picture"},
    {"logo of the wrong size",
     [](const std::string& d) { append_bytes(d + "/zellogo.pic", "x"); },
     "zellogo.pic", 0, "has 16385 bytes"},
    {"bank line too long",
     [](const std::string& d) {
       patch(d + "/zelm02.dat", "Count on your fingers.", std::string(80, 'c'));
     },
     "zelm02.dat", 8, "line of 80 characters"},
    {"record past the end of the bank",
     [](const std::string& d) {
       patch(d + "/zelm03.dat", "  6  6\r\n", "  6 60\r\n");
     },
     "zelm03.dat", 1, "record 14 runs past the end of the file"},
    {"record start past the end of the bank",
     [](const std::string& d) {
       // Record 0 now claims 60 lines, so record 1 starts at 63 and each later one 6 further on.
       // Record 6 lands on 93, the first start past the last line, 92.
       patch(d + "/zelm03.dat", "     6  6", "    60  6");
     },
     "zelm03.dat", 1, "record 6 would start at line 93"},
    {"letter set against the question's parity",
     [](const std::string& d) {
       // Question 1's header ends with letter set 0.
       patch(d + "/zelm01.dat", "  2  0\r\n", "  2  1\r\n");
     },
     "zelm01.dat", 3, "odd-numbered and must use the letters A-E"},
    {"header counts no bank can hold",
     // Thirty nines at the start of question 1's header overflow any plain
     // sum of its line counts.
     [](const std::string& d) {
       set_line(d + "/zelm01.dat", 3,
                std::string(30, '9') + "  1  3  1  2  4  0  1  0");
     },
     "zelm01.dat", 3, "the header's line counts run past the end of the file"},
    {"first record of length 0",
     // The loader reads record 0 from line 3 whatever its length says; here
     // its header counts more lines than the file has.
     [](const std::string& d) {
       const std::string bank = read_file_text(d + "/zelm02.dat");
       write_file_text(d + "/zelm02.dat",
                       std::string(48, ' ') + "\r\n\r\n" +
                           "  5  3  1  2 16  1  3  0  1  1\r\n");
     },
     "zelm02.dat", 1, "record 0 has length 0"},
    {"score file missing",
     [](const std::string& d) { fs::remove(d + "/sm_zel.dat"); }, "sm_zel.dat",
     0, "is missing"},
    {"score file status",
     [](const std::string& d) {
       patch(d + "/sm_zel.dat", "\r\n0\r\n99", "\r\n3\r\n99");
     },
     "sm_zel.dat", 4, "course status 3"},
    {"descriptions missing",
     [](const std::string& d) { fs::remove(d + "/figdesc.txt"); },
     "figdesc.txt", 0, "is missing"},
    {"figure a question shows without a description",
     [](const std::string& d) {
       // The description stays in the file under another figure's number, so what is missing is
       // the link from figure 12 to its text.
       patch(d + "/figdesc.txt", "skill 12 ", "skill 13 ");
     },
     "figdesc.txt", 0, "skill figure 12 has no description"},
    {"logo without a description",
     [](const std::string& d) { patch(d + "/figdesc.txt", "logo ", "logo"); },
     "figdesc.txt", 0, "the logo has no description"},
    // The course's own tables: a folder built before them, and damage the
    // programs' readers would refuse or show wrongly.
    {"course texts missing",
     [](const std::string& d) { fs::remove(d + "/zel_crs.dat"); },
     "zel_crs.dat", 0, "is missing: the course was built by an older"},
    {"skill figures missing",
     [](const std::string& d) { fs::remove(d + "/zel_fgs.dat"); },
     "zel_fgs.dat", 0, "is missing: the course was built by an older"},
    {"course id", [](const std::string& d) {
       set_line(d + "/zel_crs.dat", 2, "Test 2");
     },
     "zel_crs.dat", 2, "the course id is made of lower-case letters"},
    {"topic name too long", [](const std::string& d) {
       // One character over the limit of 20.
       set_line(d + "/zel_crs.dat", 16, std::string(21, 'T'));
     },
     "zel_crs.dat", 16, "a topic name is longer than 20 characters"},
    {"title line too wide", [](const std::string& d) {
       set_line(d + "/zel_crs.dat", 10, std::string(70, 'T'));
     },
     "zel_crs.dat", 10, "does not fit its row"},
    {"figure count", [](const std::string& d) {
       // The value starts with a digit, so this also shows that the whole field must be a number.
       set_line(d + "/zel_fg1.dat", 2, "2x");
     },
     "zel_fg1.dat", 2, "the number of figures is not a number"},
    {"figure picture", [](const std::string& d) {
       set_line(d + "/zel_fg1.dat", 7, "  5  1  4zelm06.g1");
     },
     "zel_fg1.dat", 7, "figure 5 shows zelm06.g1; its program loads zelm05.g1"},
    {"figure prompt", [](const std::string& d) {
       set_line(d + "/zel_fg1.dat", 7, "  5  0  4zelm05.g1");
     },
     "zel_fg1.dat", 7, "figure 5 lacks a graph prompt"},
    {"question line out of place", [](const std::string& d) {
       set_line(d + "/zel_fg1.dat", 11, " 18  1Which angle is largest?");
     },
     "zel_fg1.dat", 11, "question line 1 must stand at row 19 column 1"},
    {"text off the grid", [](const std::string& d) {
       // Row 25 is the first one below the grid.
       set_line(d + "/zel_fg1.dat", 8, " 25  1A");
     },
     "zel_fg1.dat", 8, "a text's place is not a row 0 to 24"},
    {"a file of another build",
     [](const std::string& d) { patch(d + "/zel_mts.hlp", "page", "Page"); },
     "zel_mts.hlp", 0, "is not the file the course was built with"},
    {"a file no build wrote",
     [](const std::string& d) { write_file_text(d + "/zelm23.g1", "xyz"); },
     "zelm23.g1", 0, "is not a file of this course"},
    {"file list missing",
     [](const std::string& d) { fs::remove(d + "/zel_sum.dat"); },
     "zel_sum.dat", 0, "is missing: the course was built by an older"},
    {"figure table cut short", [](const std::string& d) {
       std::string text = read_file_text(d + "/zel_fg1.dat");
       // The cut falls just before figure 5's row, so the rows left are whole and only the number
       // of figures is short.
       write_file_text(d + "/zel_fg1.dat", text.substr(0, text.find("  5  1")));
     },
     "zel_fg1.dat", 0, "ends before figure"},
};

TEST_F(built_course, reports_each_damage_at_its_place) {
  for (const damage& d : damages) {
    const std::string copy = fixture.output_dir() + "-damaged";
    // A run that was stopped midway may have left its copy behind, and files from it would mix
    // with this row's.
    fs::remove_all(copy);
    fs::copy(fixture.output_dir(), copy);
    d.apply(copy);
    const problem_list problems = check_course(copy);
    bool found = false;
    for (const problem& p : problems.all()) {
      // One damage may cause further problems, which are passed over. The loop does not stop at
      // the first match: every problem with this message must name the right file and line.
      if (p.message.find(d.message) == std::string::npos) continue;
      found = true;
      EXPECT_EQ(p.file, copy + "/" + d.file) << d.name;
      EXPECT_EQ(p.line, d.line) << d.name << ": " << format_problem(p);
    }
    EXPECT_TRUE(found) << d.name << ": \"" << d.message << "\" not among:\n"
                       << messages(problems);
    // The checks above are EXPECTs, which do not leave the test, so the copy is removed after a
    // failed row too.
    fs::remove_all(copy);
  }
}

TEST(checker, reports_a_folder_that_is_not_there) {
  const problem_list problems = check_course("/nonexistent/zel/course");
  // Exactly one problem: a missing folder must not also yield a list of missing files. ASSERT
  // guards the index on the next line.
  ASSERT_EQ(problems.all().size(), 1u);
  EXPECT_EQ(problems.all()[0].message, "is not a folder");
}

}  // namespace

// A message quotes what a course file holds; printed, none of its bytes
// steers the terminal.
TEST(checker, printed_problems_show_control_characters_as_marks) {
  // The message holds three control bytes, ESC, BEL and ESC. Each becomes one question mark, while
  // the printable rest of the sequences stays: "owned" is followed by two marks and then "[2J".
  problem_list problems;
  problems.add("course/zel_fg1.dat", 3,
               "figure 1 shows \x1b]0;owned\x07\x1b[2J.pic; its program loads "
               "zelm01.g1");
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  problems.print(out);
  // A stream that was written must be repositioned before it is read; the rewind also sends the
  // buffered text to the file.
  std::rewind(out);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  std::fclose(out);
  EXPECT_STREQ(line,
               "course/zel_fg1.dat:3: figure 1 shows ?]0;owned??[2J.pic; its "
               "program loads zelm01.g1\n");
}
