// The teacher's page: the whole class as one self-contained HTML page, with
// its charts as inline SVG, readable on a phone and printable. Nothing on it
// comes from the network.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "course_questions.h"
#include "student_progress.h"

// The page for the students of `data_folder`, written at `now`; every text
// of the files is escaped.
std::string class_page(const std::string& data_folder,
                       const std::vector<student_progress>& students,
                       const course_questions& course, std::time_t now);
