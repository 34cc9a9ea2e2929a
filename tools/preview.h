// A PNG of a figure screen as the student sees it, for the course author:
// the picture, the question number, the overlay texts and the continue line,
// 640 x 480 so that the PC's tall pixels keep their shape.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "figure_rules.h"

// Prints text into the grid from (row, col) on, as the console does: past
// column 39 it goes on at column 0 of the next row.
void print_on_grid(canvas& screen, grid_position at, const std::string& text);

// The figure screen of a question (question_number 0: none known).
canvas figure_screen(const canvas& picture,
                     const std::vector<overlay_item>& overlay,
                     int question_number);
// The logo as the menu shows it: moved up 8 pixel lines, the bottom blank.
canvas logo_screen(const canvas& picture);

// The screen as the bytes of a PNG file; empty when libpng fails.
std::string png_bytes(const canvas& screen);
// False when the file cannot be written.
bool write_png(const std::string& path, const canvas& screen);
