// The report of every student as a table: lines of text for the terminal and
// the printer, and CSV for a spreadsheet. One row per student folder; a
// folder whose figures cannot be shown gets a row saying why.
#pragma once

#include <string>
#include <vector>

#include "student_progress.h"

// The table's lines (UTF-8, without line ends): a heading naming the data
// folder, the column headings, the students, and a key to the short
// headings.
std::vector<std::string> progress_table(
    const std::string& data_folder,
    const std::vector<student_progress>& students);

// The same table as CSV: quoted fields, CR LF line ends, one header record;
// a folder without figures has its problem in the last field.
std::string progress_csv(const std::vector<student_progress>& students);

// A field as CSV quotes it: inside double quotes, each quote doubled.
std::string csv_field(const std::string& value);
