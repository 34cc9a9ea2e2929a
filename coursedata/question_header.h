// The top of every question screen: the header rows of window 0 and the
// question window (window 1) holding the question's own lines.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "bank.h"

// The window that holds the question's own lines, in every question program.
constexpr int question_window = 1;

// Window 0 rows 0 to 2: "QUESTION:" with the number, "STUDENT:" with the
// name (when the program has one), "TOPIC:" with the topic's name from the
// course (a blank for a number outside 1 to 6), and the rule. The name is data and is written without markup.
void question_header(int question_number, int topic_number,
                     std::optional<std::string_view> student);

// Describes window 1 for a question of `question_lines` lines, opens it and
// writes the record's question lines (start + 1 onward) into it. Returns the
// rows they fill: the lines, or more where the screen-reader mode writes
// symbols in words (the graph prompt goes below them).
int open_question_window(const bank_buffer& lines, int start,
                         int question_lines);

// Takes window 1 off the screen and releases it.
void close_question_window();

// The screen-reader mode's words for the mark on the answer row: " MARKED: "
// and the place's name on window 0 row `row`, then `more` (the time left,
// when told), the rest of the row blank. The attention goes there.
void marked_line(int row, std::string_view place, std::string_view more = {});
