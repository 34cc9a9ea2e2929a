#include "dos_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

std::string dos_text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  bool carriage_return = false;
  for (const char c : bytes) {
    if (c == 0x1A) return text;
    if (carriage_return && c != '\n') text.push_back('\r');
    carriage_return = c == '\r';
    if (!carriage_return) text.push_back(c);
  }
  if (carriage_return) text.push_back('\r');
  return text;
}

text_read load_dos_text(const char* file_name, std::string& text) {
  text.clear();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(file_name, "rb"), std::fclose);
  if (!file) return text_read::cannot_open;
  std::string bytes;
  char block[4096];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file.get());
    bytes.append(block, got);
    // Nothing after a Ctrl-Z is data.
    if (std::memchr(block, 0x1A, got) != nullptr) break;
    if (got < sizeof block) {
      if (std::ferror(file.get())) return text_read::io_error;
      break;
    }
  }
  text = dos_text(bytes);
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

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}
