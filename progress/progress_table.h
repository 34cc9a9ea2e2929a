// The report of every student as a table: lines of text for the terminal and
// the printer, and CSV for a spreadsheet. One row per student folder; a
// folder whose figures cannot be shown gets a row saying why.
#pragma once

#include <string>
#include <vector>

#include "question_analysis.h"
#include "student_progress.h"

// How a student's row is laid out: in lines that fit 80 columns (the
// folder, the course, the name and the status first, the figures after them
// on the lines below, indented), or in one wide line.
enum class table_layout { fitted, wide };

// The table's lines (UTF-8, without line ends): a heading naming the data
// folder, the column headings, the students, and a key to the short
// headings.
std::vector<std::string> progress_table(
    const std::string& data_folder,
    const std::vector<student_progress>& students,
    table_layout layout = table_layout::fitted);

// The same table as CSV: quoted fields, CR LF line ends, one header record;
// a folder without figures has its problem in the last field.
std::string progress_csv(const std::vector<student_progress>& students);

// The name as the menu shows it, in UTF-8: every byte a character of the
// PC's set.
std::string name_in_utf8(const std::string& name);

// Seconds as minutes and seconds, "20:05".
std::string minutes_and_seconds(int seconds);

// The class question by question as CSV: the counts of each choice (by its
// place, whichever letters the question shows), of skips and of students
// not yet there, the missed count, and the wrong choice taken most.
std::string question_csv(const std::vector<question_count_row>& questions);

// A field as CSV quotes it: inside double quotes, each quote doubled; a
// field that a spreadsheet would take as a formula (one that starts with
// "=", "+", "-", "@", a tab or a carriage return, but for a lone "-") after
// an apostrophe.
std::string csv_field(const std::string& value);
