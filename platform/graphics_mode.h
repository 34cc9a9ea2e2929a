// Mode 4 on the terminal: whether a picture can be shown at all, and the
// bytes that show one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics_view.h"

// Asks the terminal on `out_fd` what it can show, once a session and
// without waiting for the answer: a program started by one that asked takes
// the answer from the environment instead.
void graphics_mode_ask(int out_fd, bool colours);
// An answer of the terminal that the key decoder set apart.
void graphics_mode_take_answer(std::string_view answer);
// While the question waits for the terminal: until when it waits.
std::optional<uint64_t> graphics_mode_waiting();
// The question is over: what the terminal has not answered by now it is
// taken not to have. The answer then goes to the environment of the
// programs started from here, a terminal that said nothing as well, so
// that none of them asks it again.
void graphics_mode_settle();

// Whether a picture can be shown, by the settled answer.
bool graphics_mode_available();

// The whole graphics screen, picture and grid, for a terminal of
// `cols` x `rows` cells.
std::string graphics_mode_frame(const uint8_t* picture, const text_grid& grid,
                                std::string_view marks, int cols, int rows);

// What the terminal needs before the text screen comes back.
std::string graphics_mode_leave();
