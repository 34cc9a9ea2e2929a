/*
 * Turns the minutes setting into a number in range, falling back to the default when it is unset
 * or refused.
 */
#include "test_allowance.h"

#include <cstdlib>

std::optional<int> minutes_value(std::string_view text) {
  // Three digits are enough for 600 and cannot overflow an int; "0060" is refused.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < fewest_minutes || value > most_minutes) return std::nullopt;
  return value;
}

int allowed_minutes() {
  const char* given = std::getenv(minutes_variable);
  if (given == nullptr) return designed_minutes;
  return minutes_value(given).value_or(designed_minutes);
}
