// Picture files by figure number (entry 0 names no file). The programs load
// them on F9 and the course tools write and check the same names, so both
// read this one table.
#pragma once

#include <array>

// zel_exp and zel_tut show figures 1 to 22; zel_tst reaches 1 to 21.
inline constexpr std::array<const char*, 23> practice_figure_files = {
    "         ", "zelm01.g1", "zelm02.g1", "zelm03.g1", "zelm04.g1",
    "zelm05.g1", "zelm06.g1", "zelm07.g1", "zelm08.g1", "zelm09.g1",
    "zelm10.g1", "zelm11.g1", "zelm12.g1", "zelm13.g1", "zelm14.g1",
    "zelm15.g1", "zelm16.g1", "zelm17.g1", "zelm18.g1", "zelm19.g1",
    "zelm20.g1", "zelm21.g1", "zelm22.g1"};

// zel_sbx's own pictures: figures 12 and 21 show zelm09.gs, 16 and 17
// zelm15.gs, 19 zelm18.gs; the others their own.
inline constexpr std::array<const char*, 24> skill_figure_files = {
    "         ", "zelm01.gs", "zelm02.gs", "zelm03.gs", "zelm04.gs",
    "zelm05.gs", "zelm06.gs", "zelm07.gs", "zelm08.gs", "zelm09.gs",
    "zelm10.gs", "zelm11.gs", "zelm09.gs", "zelm13.gs", "zelm14.gs",
    "zelm15.gs", "zelm15.gs", "zelm15.gs", "zelm18.gs", "zelm18.gs",
    "zelm20.gs", "zelm09.gs", "zelm22.gs", "zelm23.gs"};
