// The nine lines of the title screen and where the menu writes them: the
// first five centred on column 39 of the frame, the others from column 13.
#pragma once

#include <string>
#include <string_view>

#include "problems.h"
#include "text_rules.h"

constexpr int title_line_count = 9;
constexpr int title_interior_cols = 77;

// The window column where line `index` (0 to 8) starts.
int title_column(int index, std::string_view text);

void check_title_line(const std::string& file, int index, const text_line& text,
                      problem_list& problems);
