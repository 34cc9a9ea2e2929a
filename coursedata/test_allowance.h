// The time a student is allowed for the test: 60 minutes unless the student's
// settings give another number, which the launcher hands to the programs in
// the environment variable ZEL_MINUTES. A fresh score file starts from it.
#pragma once

#include <optional>
#include <string_view>

constexpr int designed_minutes = 60;
constexpr int fewest_minutes = 1;
constexpr int most_minutes = 600;
constexpr const char* minutes_variable = "ZEL_MINUTES";

// The minutes that `text` gives: a whole number from 1 to 600 in decimal
// digits alone, or nothing.
std::optional<int> minutes_value(std::string_view text);

// The minutes a fresh score file starts from: ZEL_MINUTES where it holds a
// good value, else 60.
int allowed_minutes();
