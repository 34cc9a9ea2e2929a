// The texts a course gives the programs besides its questions: its id and
// names, the title screen and the topic names. The course compiler writes
// them into "zel_crs.dat" of the built course; every program that shows one
// reads the file at start-up.
//
// The file is DOS text of exactly 19 lines:
//   1      ZEL MATH COURSE
//   2      the course's id (lower-case letters, digits, "-" and "_")
//   3      the test's name in the main menu's title ("TEST #2")
//   4      the course's title, as the course chooser lists it
//   5-13   the nine lines of the title screen, top to bottom
//   14-19  the names of topics 1 to 6
#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr const char* course_texts_file = "zel_crs.dat";
constexpr const char* course_texts_heading = "ZEL MATH COURSE";
constexpr int course_texts_lines = 19;

constexpr int course_id_max = 16;
constexpr int test_name_max = 20;
constexpr int course_title_max = 50;
constexpr int title_screen_lines = 9;
constexpr int title_line_max = 76;
constexpr int topic_name_max = 20;
constexpr int topic_count_of_course = 6;
// A score-report group is two topics, " A & B" in a label of 43 cells.
constexpr int topic_pair_max = 39;

struct course_texts {
  std::string id;
  std::string test_name;
  std::string title;
  std::array<std::string, title_screen_lines> title_lines;
  std::array<std::string, topic_count_of_course + 1> topics;  // 0: blank
};

// The course the program runs, once read_course_texts has read it.
extern course_texts course;

// Why `value` cannot be the given field of the file, or empty when it can.
// The course tools apply the same rules to the sources.
std::string course_id_problem(std::string_view id);
std::string test_name_problem(std::string_view name);
std::string course_title_problem(std::string_view title);
std::string title_line_problem(std::string_view line);
std::string topic_name_problem(std::string_view name);
// Topics 1 and 2, 3 and 4, 5 and 6 share a label of the score report.
std::string topic_pair_problem(std::string_view first, std::string_view second);

// Takes the file apart. False, with the line (1-based, 0 for the whole file)
// and the reason, when it breaks a rule.
struct course_texts_problem {
  int line = 0;
  std::string reason;
};
bool parse_course_texts(std::string_view text, course_texts& out,
                        course_texts_problem& problem);

// The file as the course compiler writes it.
std::string course_texts_text(const course_texts& texts);

// Reads the course's file into `course`. A file that cannot be opened ends
// the program with "can't open file", a damaged one with "I/O error", each
// with the tag "READ_FILE zel_crs.dat".
void read_course_texts();

// The name of topic t (1 to 6) padded with blanks to `width` characters
// after one leading blank; a single blank for any other number.
std::string topic_label(int topic, int width);
// The two topics of score-report group g (1 to 3): " A & B", padded.
std::string topic_group_label(int group, int width);
