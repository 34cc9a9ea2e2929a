// The report: on window 0 of the screen, and as twenty lines on the printer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tally.h"

constexpr int printed_line_count = 20;

// Rows 0 to 5: the student and the totals, written once.
void show_report_totals(const score_tallies& t, std::string_view name);
// Rows 7 to 22: the group and topic tables and the keys, written each time
// the report waits for a key.
void show_report_tables(const score_tallies& t);

// The printed report, line by line, each with its line feeds. The name goes
// out as held, with its own line end when it has one.
std::array<std::string, printed_line_count> printed_report(
    const score_tallies& t, std::string_view name);

// F9: the printing box, the printer check and, with the printer ready, the
// printed report. The report screen is as it was afterwards.
void print_report(const score_tallies& t, std::string_view name);
