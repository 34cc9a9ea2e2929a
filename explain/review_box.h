// The review box (window 3): the walk met the first or the last question.
#pragma once

#include <cstdint>

constexpr int review_first_question = 2;
constexpr int review_last_question = 3;

// Shows message `index` and returns the key that closed the box: the space
// bar or ESC.
uint16_t review_box(int index);
