// A clean text screen and window table for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pc.h"
#include "screen.h"

class screen_test : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_memory = video_segment(0xB800);
    std::memset(screen_memory, 0, text_bytes);
    for (auto& slot : window_table) slot = window_slot{};
    // Both outlast a call, so a value left by one test would change how the next one's text is
    // written.
    highlight = 0;
    symbol_pending = 0;
  }
  static uint8_t char_at(int row, int col) {
    // A row is 80 cells of two bytes, character first and then attribute: row 1, column 2 is at
    // 164, its colour at 165.
    return screen_memory[row * 160 + col * 2];
  }
  static uint8_t attr_at(int row, int col) {
    return screen_memory[row * 160 + col * 2 + 1];
  }
  static std::string text_at(int row, int col, int length) {
    std::string out;
    for (int i = 0; i < length; ++i)
      out += static_cast<char>(char_at(row, col + i));
    return out;
  }
  static void fill_screen() {
    for (int i = 0; i < text_bytes; i += 2) {
      screen_memory[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
      // The cycles of 26 and 251 share no factor, so a pair of letter and colour recurs only after
      // 6526 cells and misplaced text shows.
      screen_memory[i + 1] = static_cast<uint8_t>((i / 2) % 251);
    }
  }
};
