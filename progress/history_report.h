// zel-math --history: the earlier attempts of one student or of every
// student, as the score report's page of earlier attempts shows them, as a
// table on standard output.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "attempt_history.h"

// The lines for one student: a heading, then the attempts or a line saying
// there are none.
std::vector<std::string> history_lines(const std::string& student,
                                       const attempt_history& history);

// Writes the table, of every course the student has begun or of
// `only_course` alone; a history that is damaged or cannot be used is told
// on the standard error, one line, and what could be read is shown. The exit
// status: 0, or 1 when the data folder or the student's folder is missing.
int history_report(const std::filesystem::path& data,
                   const std::optional<std::string>& student,
                   const std::optional<std::string>& only_course = {});
