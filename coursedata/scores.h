// The score file "sm_zel.dat": the student's name, the remaining test time, the
// course status and one answer code per question. The only state that passes
// between the programs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error_codes.h"

constexpr const char* score_file_name = "sm_zel.dat";
constexpr int question_count = 60;
constexpr int student_name_max = 23;  // characters, the line end included
constexpr int answer_skipped = 9;

// What the course status means, as the main menu shows it: 0 to 8, a blank
// for the codes no program writes.
constexpr std::array<std::string_view, 9> course_status_texts = {
    "No options in progress",  "Test Mode in progress",     " ", " ",
    "Test Mode completed",     "Tutorial Mode in progress", " ", " ",
    "Tutorial Mode completed",
};

extern std::string student_name;  // kept with its line end
extern int32_t time_left;  // seconds; a student may be given up to 600 minutes
extern int course_status;
extern int score_reserved;
extern std::array<int, question_count> answers;

// Reads the score file into the fields above. Fields the file does not reach
// keep their values.
void read_scores();
// The same read, its refusal returned instead of ending the program; the
// fields are changed only when the file is taken.
std::optional<load_failure> load_scores();

// Writes the fields above. The new file is written beside the old one and put
// in its place only once it is complete and on disk, so a failure at any
// point leaves the old score file whole.
void write_scores();

// Index (0 to 59) of the first question without an answer code, or -1.
int first_unanswered();
