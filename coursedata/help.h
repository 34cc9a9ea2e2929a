// Help files: a page table in line 1, page texts in lines 2 to 49, shown a page
// at a time in window 4 until the Space bar is pressed.
#pragma once

#include <cstddef>
#include <optional>

#include "error_codes.h"

constexpr int help_line_count = 50;
constexpr int help_line_size = 75;
constexpr int help_buffer_bytes = help_line_count * help_line_size;  // 3750
constexpr int help_max_lines = 49;

using help_buffer = char[help_line_count][help_line_size];
// The bytes of a help file that its lines in the buffer can come from: each
// at most 74 characters and CR LF.
constexpr std::size_t help_file_limit =
    static_cast<std::size_t>(help_max_lines) * (help_line_size + 1);

// The help file of the program; set by the program before help_file.
void help_file(help_buffer& buffer, const char* file_name);
// The same load, its refusal returned instead of ending the program.
std::optional<load_failure> load_help_file(help_buffer& buffer,
                                           const char* file_name);
void help_page(help_buffer& buffer, int page);
void menu_help(help_buffer& buffer);
void report_help(help_buffer& buffer);
