// The C++ source of the course tables that are compiled into the programs:
// the overlay texts of every figure and the title screen's lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "figure_rules.h"
#include "title_rules.h"

// overlays[f] is figure f's list (entry 0 unused); a figure without a source
// gets an empty list.
std::string course_tables_source(
    const std::vector<std::vector<overlay_item>>& practice,
    const std::vector<std::vector<overlay_item>>& skill,
    const std::array<std::string, title_line_count>& titles);

// A C++ string literal holding the bytes of `text` exactly.
std::string cpp_literal(const std::string& text);
