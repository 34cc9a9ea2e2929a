// Course content compiled into the programs: the overlay texts of the figures
// and the title screen. The definitions are generated from the sources under
// course/ by the course compiler.
#pragma once

#include <array>
#include <span>

#include "figures.h"

// Practice-test figures 1 to 22 (zel_tst, zel_exp, zel_tut); entry 0 unused.
extern const std::span<const figure_overlay_entry> practice_overlays;
// Skill-builder figures 1 to 23 (zel_sbx); entry 0 unused.
extern const std::span<const figure_overlay_entry> skill_overlays;

// The nine lines of the title screen, top to bottom.
extern const std::array<const char*, 9> title_texts;
