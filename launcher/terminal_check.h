// Whether the launcher's standard input and output are a terminal that can
// show the suite's screens: asked before anything is made, so that a start
// from a script, a pipe or a terminal without a description ends with one
// line that says what is wrong.
#pragma once

#include <string>

// Empty when the terminal can be used; else what is wrong, as the end of
// "zel-math needs a terminal; ...".
std::string terminal_problem();
