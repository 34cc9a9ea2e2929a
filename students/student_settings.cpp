// Reading and writing a student's settings.
#include "student_settings.h"

#include <algorithm>
#include <cstring>

#include "dos_text.h"
#include "pc.h"
#include "plain_file.h"
#include "replace_file.h"
#include "test_allowance.h"

namespace fs = std::filesystem;

namespace {

// A key that passes holds no "=" and cannot start with "#", so a line `settings_text` makes from
// it is split at the right place when read back.
bool good_key(std::string_view key) {
  return !key.empty() && key.size() <= 64 &&
         std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
         });
}

// The empty value passes. Without the cast, bytes from 0x80 up would be negative where char is
// signed and fail the 0x20 test, which would refuse accented letters.
bool good_value(std::string_view value) {
  return value.size() <= 256 &&
         std::all_of(value.begin(), value.end(), [](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return byte >= 0x20 && byte != 0x7f;
         });
}

struct setting_variable {
  const char* key;
  const char* variable;
  // The value as the programs take it, or nothing for a value they would
  // not understand.
  std::optional<std::string> (*program_value)(const std::string& value);
};

// `minutes_value` only judges the text; the programs get it as it was written.
std::optional<std::string> minutes_for_programs(const std::string& value) {
  if (!minutes_value(value)) return std::nullopt;
  return value;
}

// The programs take the mode from "1" alone; "0" removes the variable.
std::optional<std::string> screen_reader_for_programs(
    const std::string& value) {
  if (value != "1") return std::nullopt;
  return value;
}

// Only settings with a row here reach the programs; other keys are still read, kept and written
// back.
constexpr setting_variable setting_variables[] = {
    {minutes_key, minutes_variable, minutes_for_programs},
    {screen_reader_key, screen_reader_variable, screen_reader_for_programs},
};

}  // namespace

// The pointer leads into `entries`, so a later `set` may change what it points at.
const std::string* student_settings::value(std::string_view key) const {
  for (const auto& [k, v] : entries) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Overwriting in place keeps one entry per key and the order of the file.
void student_settings::set(const std::string& key, const std::string& value) {
  for (auto& [k, v] : entries) {
    if (k == key) {
      v = value;
      return;
    }
  }
  entries.emplace_back(key, value);
}

std::string settings_text(const student_settings& settings) {
  std::string text = "# ZEL Math: this student's settings\n";
  for (const auto& [key, value] : settings.entries) {
    text += key + "=" + value + "\n";
  }
  return text;
}

// Bad lines are counted and skipped, the rest still taken; the first "=" divides a line and a
// repeated key keeps its last value. The lines "a=1", "b" and "a=2=3" give one entry, a with
// "2=3", and `bad_lines` 1.
student_settings take_settings(std::string_view text, int& bad_lines) {
  student_settings settings;
  bad_lines = 0;
  for (std::string_view line : text_lines(text)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos
                                       ? std::string_view{}
                                       : line.substr(equals + 1);
    if (equals == std::string_view::npos || !good_key(key) ||
        !good_value(value)) {
      ++bad_lines;
      continue;
    }
    settings.set(std::string(key), std::string(value));
  }
  return settings;
}

namespace {

student_settings settings_read(bool read, const std::string& bytes,
                               const std::string& why, std::string& problem) {
  // `problem` is written only when there is something to report, so the caller passes it in empty.
  // The test below relies on the exact words the reader gives for a missing file, which must stay
  // in step with the "settings file" name passed to it.
  if (!read) {
    // No file is no settings.
    if (why != "no settings file") problem = why + "; it is not used";
    return {};
  }
  int bad_lines = 0;
  student_settings settings = take_settings(bytes, bad_lines);
  if (bad_lines > 0) {
    problem = "the settings file is damaged: " + std::to_string(bad_lines) +
              (bad_lines == 1 ? " line" : " lines") + " cannot be read";
  }
  return settings;
}

}  // namespace

student_settings read_student_settings(const fs::path& folder,
                                       std::string& problem) {
  std::string bytes, why;
  const bool read =
      read_plain_file(folder / settings_file_name, plain_file_links::refuse,
                      "settings file", bytes, why);
  return settings_read(read, bytes, why, problem);
}

// Reads through an open folder descriptor, so a folder renamed or swapped after it was opened does
// not change which file is read.
student_settings read_student_settings(int folder, std::string& problem) {
  std::string bytes, why;
  const bool read =
      read_plain_file_at(folder, settings_file_name, plain_file_links::refuse,
                         "settings file", bytes, why);
  return settings_read(read, bytes, why, problem);
}

// The file is replaced whole from `entries`: comments and bad lines that `take_settings` skipped
// are gone after a read and a write.
std::string write_student_settings(int folder,
                                   const student_settings& settings) {
  int error = 0;
  if (replace_file_at(folder, settings_file_name, settings_text(settings),
                      error) != replace_outcome::done) {
    return std::string("cannot write the settings file: ") +
           std::strerror(error);
  }
  return {};
}

// Nothing both when the key is absent and when its value is not understood.
std::optional<int> settings_minutes(const student_settings& settings) {
  const std::string* minutes = settings.value(minutes_key);
  return minutes ? minutes_value(*minutes) : std::nullopt;
}

// Gives an element for every row of the table, set or not, so that the caller also learns which
// variables must not be passed on. With screen reader "0" and no minutes, both elements come
// without a value.
std::vector<program_variable> program_environment(
    const student_settings& settings) {
  std::vector<program_variable> variables;
  for (const setting_variable& s : setting_variables) {
    const std::string* value = settings.value(s.key);
    variables.push_back(
        {s.variable, value ? s.program_value(*value) : std::nullopt});
  }
  return variables;
}
