/*
 * Makes a uniquely named folder, gives tests simple ways to put files in and read them back, and
 * deletes the tree on destruction. Failures to create or write throw, while a missing file on
 * reading is an ordinary empty result.
 */
#include "temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

temp_dir::temp_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/zel_test_XXXXXX";
  // mkdtemp replaces the X's in place, so the string holds the real folder name only after the
  // call succeeds.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a folder from " + pattern + ": " +
                             std::strerror(errno));
  }
  path_ = pattern;
}

temp_dir::~temp_dir() {
  std::error_code ignored;  // a folder left behind must not fail the test
  std::filesystem::remove_all(path_, ignored);
}

void temp_dir::copy_in(const std::filesystem::path& source,
                       std::string_view name) {
  std::filesystem::copy_file(
      source, name.empty() ? path_ / source.filename() : path_ / name,
      std::filesystem::copy_options::overwrite_existing);
}

void temp_dir::write_file(std::string_view name, std::string_view bytes) {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  // A failed open leaves the stream in error and makes this write do nothing, so the one check
  // below covers both.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

std::optional<std::string> temp_dir::read_file(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  // An empty file still opens, and so gives an empty string rather than nothing.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool temp_dir::exists(std::string_view name) const {
  return std::filesystem::exists(path_ / name);
}
