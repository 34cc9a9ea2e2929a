// The window table of the explanation mode, beside the shared numbers of
// screen.h (frame, help, figure save) and the question window of the
// question header (window 1).
#pragma once

constexpr int solution_window = 2;        // the worked solution, on F5
constexpr int review_box_window = 3;      // " SESSION STATUS ": the review box
constexpr int my_choice_window = 5;       // " my choice "
constexpr int correct_choice_window = 6;  // " correct choice "
constexpr int option_window = 7;          // " OPTION SELECTION "
constexpr int searching_window =
    9;  // open while the filter passes over questions
