// A fresh folder for one test: the course directory a program runs in, with
// the fixtures copied in and the files it writes read back. Removed with
// everything in it when the test ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class temp_dir {
 public:
  // Under TMPDIR, else /tmp. Throws std::runtime_error when it cannot be
  // made.
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const {
    return path_ / name;
  }

  // Copies `source` in, under its own name or `name`.
  void copy_in(const std::filesystem::path& source, std::string_view name = {});
  void write_file(std::string_view name, std::string_view bytes);
  // The file's bytes; nothing when it does not exist or cannot be read.
  std::optional<std::string> read_file(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};
