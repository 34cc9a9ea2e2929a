// Help files: pages as the author writes them, and the built file with its
// page table in line 1.
#pragma once

#include <string>
#include <vector>

#include "help_rules.h"
#include "problems.h"
#include "source_file.h"

std::vector<help_page_text> parse_help(const source_file& source,
                                       problem_list& problems);

// The built file's lines, without line ends: the page table, then the pages
// one after another from line 2.
std::vector<std::string> help_file_lines(
    const std::vector<help_page_text>& pages);
