/*
 * Reads DOS text files into memory and takes them apart. load_dos_text gathers raw bytes up to a
 * limit and passes them through dos_text, which turns CR LF into a line feed; text_cursor and
 * text_lines then work on the cleaned text. load_dos_text_checked turns the outcome of a read into
 * a tagged failure or nothing.
 */
#include "dos_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

std::string dos_text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  bool carriage_return = false;
  for (const char c : bytes) {
    // The end of the data; a carriage return just before it had no line
    // feed after it, so it stays, as it does at the end of a file.
    if (c == 0x1A) break;
    // A carriage return is held back until the next byte shows whether it belongs to a line end:
    // CR CR LF becomes CR LF, as the second one alone is dropped.
    if (carriage_return && c != '\n') text.push_back('\r');
    carriage_return = c == '\r';
    if (!carriage_return) text.push_back(c);
  }
  if (carriage_return) text.push_back('\r');
  return text;
}

text_read load_dos_text(const char* file_name, std::string& text,
                        std::size_t limit) {
  text.clear();
  // Whatever stands at the name: a pipe would never end and a device might
  // not either, so neither is waited on nor read.
  const int fd =
      ::open(file_name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return text_read::cannot_open;
  struct stat info {};
  // Asking the open descriptor, not the name, means the file judged is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return text_read::cannot_open;
  }
  std::string bytes;
  text_read result = text_read::ok;
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = text_read::io_error;
      break;
    }
    if (got == 0) break;
    const size_t taken = static_cast<size_t>(got);
    // Nothing after a Ctrl-Z is data.
    if (const void* end = std::memchr(block, 0x1A, taken)) {
      bytes.append(block, static_cast<const char*>(end) - block);
      break;
    }
    if (bytes.size() + taken > limit) {
      // With a limit of 5000, a full first block leaves room for 904 bytes of the second. Earlier
      // blocks passed the test above, so the subtraction cannot wrap.
      bytes.append(block, limit - bytes.size());
      result = text_read::too_large;
      break;
    }
    bytes.append(block, taken);
  }
  ::close(fd);
  // A read error leaves text empty, while too_large still delivers the bytes that fitted.
  if (result == text_read::io_error) return result;
  text = dos_text(bytes);
  return result;
}

bool text_cursor::get_line(char* out, int size) {
  if (at_ >= text_.size()) return false;
  int length = 0;
  // The line feed is stored too, and an overlong line goes on in the next call: size 75 splits 100
  // characters into 74 and the rest.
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
  // The cast keeps byte 255 apart from the -1 that marks the end.
  return static_cast<unsigned char>(text_[at_++]);
}

bool text_cursor::get_int(int& value) {
  while (at_ < text_.size() &&
         std::isspace(static_cast<unsigned char>(text_[at_]))) {
    ++at_;
  }
  // A separate index, so that a failed read leaves at_ on the sign; the blanks before it stay
  // consumed.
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
  // The views point into the caller's text, which must outlive them. A closing line feed adds no
  // empty line.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<load_failure> load_dos_text_checked(const char* file_name,
                                                  const char* tag,
                                                  std::string& text,
                                                  std::size_t limit,
                                                  beyond_limit beyond) {
  switch (load_dos_text(file_name, text, limit)) {
    case text_read::cannot_open:
      return load_failure{error_cannot_open, tag};
    case text_read::too_large:
      if (beyond == beyond_limit::ignored) break;
      return load_failure{error_io, tag};
    case text_read::io_error:
      return load_failure{error_io, tag};
    case text_read::ok:
      break;
  }
  return std::nullopt;
}
