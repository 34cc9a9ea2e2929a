// The graphics screen in character art, for terminals that show colours but
// no pixels: the picture in symbols of the four colours, the grid's texts
// as terminal text over it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics_view.h"

// The block symbols a cell may show: the quarter and half blocks, the half
// blocks alone where the font has no quarters, or none at all (each cell a
// blank in one colour) where the font has no half blocks either.
enum class art_symbols { quarters, halves, cells };

// Every character the art of `symbols` may write besides the texts: its
// blocks and the glyphs of the marks. The common terminal fonts have them
// all (the tests ask the fonts).
std::vector<char32_t> art_glyphs(art_symbols symbols);

// The bytes that show the whole graphics screen from the top left corner
// of a terminal of term_cols x term_rows cells, the picture at the PC's
// shape (4:3) in cells of `cell_w` x `cell_h` pixels, and every cell around
// it black.
// `marks` are the picture's marks file: its dots, arrowheads, ticks,
// right-angle marks, dashes and lines drawn with glyphs that every common
// font has, its curves kept whole across the axes.
std::string character_art_frame(const uint8_t* vram, const text_grid& grid,
                                int cell_w, int cell_h, int term_cols,
                                int term_rows, art_symbols symbols,
                                std::string_view marks = {});
