// Mode 4 on the terminal: whether a picture can be shown at all, and the
// bytes that show one.
#pragma once

#include <cstdint>
#include <string>

#include "graphics_view.h"
#include "keys.h"

// Asks the terminal once what it can show; later calls give the same
// answer. Keys typed during the question go to `keys`.
bool graphics_mode_available(int in_fd, int out_fd, bool colours,
                             key_decoder& keys);

// The whole graphics screen, picture and grid, for a terminal of
// `cols` x `rows` cells.
std::string graphics_mode_frame(const uint8_t* picture, const text_grid& grid,
                                std::string_view marks, int cols, int rows);

// What the terminal needs before the text screen comes back.
std::string graphics_mode_leave();
