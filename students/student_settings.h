// A student's settings: the file "settings" in the student's folder, one
// "key=value" line each, written in one step as the score file is. The
// launcher reads it and hands what the programs need to them in environment
// variables; the programs never read it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr const char* settings_file_name = "settings";
constexpr const char* minutes_key = "minutes";
// "1" when the student uses the screen-reader mode, "0" when not.
constexpr const char* screen_reader_key = "screen_reader";

struct student_settings {
  // In the order of the file; keys the launcher does not know are kept as
  // they are, for the version of the suite that wrote them.
  std::vector<std::pair<std::string, std::string>> entries;

  const std::string* value(std::string_view key) const;
  void set(const std::string& key, const std::string& value);
};

// The settings in `folder`. A folder without the file has none, and that is
// no problem. A file that cannot be used (a link, a pipe, too large) or
// lines that cannot be read are told in `problem`, one line; every line that
// can be read is kept.
student_settings read_student_settings(const std::filesystem::path& folder,
                                       std::string& problem);
// The same in the open folder `folder`.
student_settings read_student_settings(int folder, std::string& problem);

// Puts the settings in place in the open folder `folder`, in one step.
// Empty, or what failed.
std::string write_student_settings(int folder,
                                   const student_settings& settings);

// The text of the file, and the settings taken back from such a text (the
// unreadable lines counted in `bad_lines`).
std::string settings_text(const student_settings& settings);
student_settings take_settings(std::string_view text, int& bad_lines);

// The minutes the settings allow for the test, when they give a good value.
std::optional<int> settings_minutes(const student_settings& settings);

// An environment variable of the programs: set to `value`, or removed when
// the settings give none, so that only the student's own settings count.
struct program_variable {
  const char* name;
  std::optional<std::string> value;
};
std::vector<program_variable> program_environment(
    const student_settings& settings);
