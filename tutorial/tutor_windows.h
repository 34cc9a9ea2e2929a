// The window table of the tutorial's question screen, which the drills share,
// beside the shared numbers of screen.h (frame, help, figure save) and the
// question window of the question header (window 1).
#pragma once

constexpr int solution_window = 2;  // the worked solution
constexpr int hint_window = 3;      // " HINT "
constexpr int status_window = 6;    // " SESSION STATUS ": the topic tallies
