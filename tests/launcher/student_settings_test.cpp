// A student's settings file: what is read from it however it was left, and
// what the programs are handed.
#include "student_settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so it shows up as a failed comparison in
// the test.
std::string read_back(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(student_settings, lines_are_taken_as_written_and_bad_ones_skipped) {
  using namespace std::string_view_literals;
  struct {
    // A view carries its own length, so with the sv suffix the case holding \x00 keeps its second
    // line; converted from a bare literal it would end after \xff\xfe.
    std::string_view text;
    const char* minutes;  // nullptr: no minutes setting
    // Notes, empty lines and a repeated key cost nothing; a line without =, with an empty key,
    // with the key Minutes or with a control byte in its value counts as one.
    int bad_lines;
  } const cases[] = {
      {"minutes=90\n", "90", 0},
      {"# note\n\nminutes=90\r\n", "90", 0},
      {"minutes=45\nminutes=90", "90", 0},  // the later line wins
      {"minutes 90\n", nullptr, 1},
      {"=90\nMinutes=90\n", nullptr, 2},
      {"minutes=9\x01" "0\n", nullptr, 1},
      {"\xff\xfe\x00\x01garbage\nminutes=30\n"sv, "30", 1},
      {"screen_reader=1\nminutes=600\n", "600", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    // No expected count is negative, so a take_settings that leaves this unset fails the
    // comparison below.
    int bad = -1;
    const student_settings s = take_settings(c.text, bad);
    EXPECT_EQ(bad, c.bad_lines);
    const std::string* minutes = s.value(minutes_key);
    if (c.minutes == nullptr) {
      EXPECT_EQ(minutes, nullptr);
    } else {
      ASSERT_NE(minutes, nullptr);
      EXPECT_EQ(*minutes, c.minutes);
    }
  }
}

// The variable `name` as the settings hand it to the programs: every
// variable is named, set or removed, whatever the settings hold.
static program_variable variable_named(const student_settings& s, const char* name) {
  const auto variables = program_environment(s);
  for (const program_variable& v : variables) {
    if (std::string_view(v.name) == name) return v;
  }
  // This records the failure without leaving the function, which must return a value, so the
  // ASSERT macros cannot be used here. The valueless result alone would pass for a removed
  // variable.
  ADD_FAILURE() << name << " is not handed to the programs";
  return {name, std::nullopt};
}

// The limits are tested from both sides: 1 and 600 are handed on, while 0 and 601 remove the
// variable, as do words and an empty value.
TEST(student_settings, the_programs_get_the_minutes_only_when_they_are_good) {
  struct {
    const char* stored;  // nullptr: none
    const char* handed;  // nullptr: the variable is removed
  } const cases[] = {
      {"90", "90"}, {"1", "1"}, {"600", "600"}, {nullptr, nullptr},
      {"0", nullptr}, {"601", nullptr}, {"ninety", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    student_settings s;
    // A null leaves the key unset, which is a different case from the empty string, set as a
    // value.
    if (c.stored) s.set(minutes_key, c.stored);
    const program_variable minutes = variable_named(s, "ZEL_MINUTES");
    EXPECT_EQ(minutes.value.has_value(), c.handed != nullptr);
    if (c.handed) {
      EXPECT_EQ(*minutes.value, c.handed);
    }
  }
}

TEST(student_settings, the_programs_get_the_screen_reader_mode_only_for_1) {
  struct {
    const char* stored;  // nullptr: none
    bool handed;
  } const cases[] = {
      {"1", true}, {"0", false}, {nullptr, false}, {"yes", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    student_settings s;
    if (c.stored) s.set(screen_reader_key, c.stored);
    const program_variable mode = variable_named(s, "ZEL_SCREEN_READER");
    EXPECT_EQ(mode.value.has_value(), c.handed);
    if (c.handed) {
      EXPECT_EQ(*mode.value, "1");
    }
  }
}

TEST(student_settings, a_write_keeps_what_it_does_not_know_and_reads_back) {
  temp_dir folder;
  { std::ofstream(folder / "settings") << "screen_reader=1\nminutes=60\n"; }
  std::string problem;
  student_settings s = read_student_settings(folder.path(), problem);
  EXPECT_EQ(problem, "");
  s.set(minutes_key, "90");
  // The writer takes an open descriptor of the folder, not its path, and the test closes it
  // afterwards.
  const int fd = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write_student_settings(fd, s), "");
  close(fd);
  const std::string text = read_back(folder / "settings");
  // The two lines must stand together in this order: 90 takes the place of 60, after the untouched
  // screen_reader line. A search rather than equality allows other text around them.
  EXPECT_NE(text.find("screen_reader=1\nminutes=90\n"), std::string::npos)
      << text;
  EXPECT_EQ(settings_minutes(read_student_settings(folder.path(), problem)),
            90);
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    static_cast<void>(entry);
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(student_settings, a_file_it_cannot_trust_is_told_and_not_used) {
  temp_dir folder;
  std::string problem;
  EXPECT_TRUE(read_student_settings(folder.path(), problem).entries.empty());
  EXPECT_EQ(problem, "") << "no file is no problem";

  { std::ofstream(folder / "elsewhere") << "minutes=600\n"; }
  // The link leads to a file with a valid setting, so entries would appear if it were read
  // through.
  fs::create_symlink(folder / "elsewhere", folder / "settings");
  EXPECT_TRUE(read_student_settings(folder.path(), problem).entries.empty());
  EXPECT_NE(problem.find("is a link"), std::string::npos) << problem;

  fs::remove(folder / "settings");
  // The pipe has no writer, so a plain blocking open in the read below would hang the test rather
  // than fail it.
  ASSERT_EQ(mkfifo((folder / "settings").c_str(), 0600), 0);
  // Emptied so that the message from the link cannot pass for this one.
  problem.clear();
  EXPECT_TRUE(read_student_settings(folder.path(), problem).entries.empty());
  EXPECT_NE(problem.find("not a plain file"), std::string::npos) << problem;

  fs::remove(folder / "settings");
  { std::ofstream(folder / "settings") << std::string(100000, 'm'); }
  problem.clear();
  EXPECT_TRUE(read_student_settings(folder.path(), problem).entries.empty());
  EXPECT_NE(problem.find("too large"), std::string::npos) << problem;
  EXPECT_EQ(problem.find('\n'), std::string::npos);
}

}  // namespace
