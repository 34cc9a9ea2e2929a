#include "dos_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

text_read load_dos_text(const char* file_name, std::string& text) {
  text.clear();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(file_name, "rb"), std::fclose);
  if (!file) return text_read::cannot_open;
  char block[4096];
  bool carriage_return = false;
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file.get());
    for (size_t i = 0; i < got; ++i) {
      const char c = block[i];
      if (c == 0x1A) return text_read::ok;
      if (carriage_return && c != '\n') text.push_back('\r');
      carriage_return = c == '\r';
      if (!carriage_return) text.push_back(c);
    }
    if (got < sizeof block) break;
  }
  if (std::ferror(file.get())) return text_read::io_error;
  if (carriage_return) text.push_back('\r');
  return text_read::ok;
}

bool text_cursor::get_line(char* out, int size) {
  if (at_ >= text_.size()) return false;
  int length = 0;
  while (length < size - 1 && at_ < text_.size()) {
    const char c = text_[at_++];
    out[length++] = c;
    if (c == '\n') break;
  }
  out[length] = '\0';
  return true;
}

int text_cursor::get_char() {
  if (at_ >= text_.size()) return -1;
  return static_cast<unsigned char>(text_[at_++]);
}

bool text_cursor::get_int(int& value) {
  while (at_ < text_.size() &&
         std::isspace(static_cast<unsigned char>(text_[at_]))) {
    ++at_;
  }
  size_t at = at_;
  bool negative = false;
  if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) {
    negative = text_[at] == '-';
    ++at;
  }
  if (at >= text_.size() ||
      !std::isdigit(static_cast<unsigned char>(text_[at]))) {
    return false;
  }
  long long number = 0;
  while (at < text_.size() &&
         std::isdigit(static_cast<unsigned char>(text_[at]))) {
    if (number < 1'000'000'000) number = number * 10 + (text_[at] - '0');
    ++at;
  }
  at_ = at;
  value = static_cast<int>(negative ? -number : number);
  return true;
}
