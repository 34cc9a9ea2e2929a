/*
 * Keeps files of one-line records, each line carrying a hash of its own text. checked_line builds
 * such a line and checked_text verifies it and strips the check. add_record_line reads the old
 * bytes through read_record_file, appends the new line and has replace_file_at swap in the whole
 * result. It does not verify the old lines, so damaged ones are carried along unchanged.
 */
#include "record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "plain_file.h"
#include "replace_file.h"

namespace {

// FNV-1a: enough to tell a changed line.
uint32_t check_of(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    // Without the cast, a byte above 127 could be sign-extended where char is signed and give
    // another hash.
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

constexpr std::string_view check_word = " check=";
constexpr size_t check_digits = 8;

}  // namespace

// Eight digits with leading zeros give the check a fixed width, which checked_text counts on. An
// empty text gives " check=811c9dc5" and the line end.
std::string checked_line(const std::string& text) {
  char check[16];
  std::snprintf(check, sizeof check, "%08x", check_of(text));
  return text + std::string(check_word) + check + "\n";
}

std::optional<std::string_view> checked_text(std::string_view line) {
  if (line.size() < check_word.size() + check_digits) return std::nullopt;
  // The check is the last 15 characters, found from the end, so a text that itself contains "
  // check=" still reads correctly.
  const size_t at = line.size() - check_word.size() - check_digits;
  if (line.substr(at, check_word.size()) != check_word) return std::nullopt;
  uint32_t check = 0;
  for (const char c : line.substr(at + check_word.size())) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    check = check * 16 + static_cast<uint32_t>(digit);
  }
  const std::string_view text = line.substr(0, at);
  if (check != check_of(text)) return std::nullopt;
  return text;
}

std::string damaged_record_problem(std::string_view what, int damaged) {
  return std::string(what) + " is damaged: " + std::to_string(damaged) +
         (damaged == 1 ? " line cannot be read" : " lines cannot be read") +
         ", the rest is kept";
}

bool read_record_file(int folder, const std::string& name,
                      std::string_view what, off_t limit, std::string& bytes,
                      std::string& problem) {
  bytes.clear();
  std::string why;
  if (read_plain_file_at(folder, name, plain_file_links::refuse, what, bytes,
                         why, limit)) {
    return true;
  }
  bytes.clear();
  // A missing file is recognised only by this wording, which must stay equal to the ENOENT message
  // of read_plain_file_at.
  if (why == "no " + std::string(what)) return true;
  problem = why;
  return false;
}

std::string add_record_line(int folder, const std::string& name,
                            std::string_view what, off_t limit,
                            const std::string& line) {
  std::string bytes, problem;
  if (!read_record_file(folder, name, what, limit, bytes, problem)) {
    // Kept as it is under a name of its own, for whoever looks into it.
    bool moved = false;
    for (int n = 1; n < 100 && !moved; ++n) {
      const std::string aside = name + ".unusable." + std::to_string(n);
      struct stat info {};
      // A name already taken, even by a dangling link, is passed over so that an earlier file set
      // aside is not overwritten.
      if (::fstatat(folder, aside.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        continue;
      }
      moved = ::renameat(folder, name.c_str(), folder, aside.c_str()) == 0;
      if (!moved) break;
    }
    // Returning before the write leaves the unusable file in place. After a successful move
    // `bytes` is empty, so the new file starts with `line` alone.
    if (!moved) return problem + ", and it cannot be moved aside";
  }
  // A last line cut short stays a line of its own.
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  bytes += line;
  int error = 0;
  if (replace_file_at(folder, name, bytes, error) != replace_outcome::done) {
    return "the " + std::string(what) +
           " cannot be written: " + std::strerror(error);
  }
  return {};
}
