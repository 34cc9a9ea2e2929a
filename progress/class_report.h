// zel-math --report, --csv and --print: the report of every student under
// the data folder, on standard output or on the default print queue.
#pragma once

#include <filesystem>

enum class report_form { table, csv, paper };

// Writes the report; problems go to standard error. The exit status: 0 once
// the report is out, 1 when the data folder cannot be read or the printer
// does not take the report.
int class_report(const std::filesystem::path& data, report_form form);
