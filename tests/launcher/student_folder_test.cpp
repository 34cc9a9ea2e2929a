// The student's folder as a shared class folder meets it: another user who
// can rename the folder's entries swaps it for a link or a folder of their
// own while a start goes on, and a start killed half way leaves its
// temporaries behind.
#include "student_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "student_lock.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t someone_else = 65534;

// A course of three files, enough to be linked and to give a score file.
void write_course(temp_dir& course) {
  course.write_file("zelm01.dat", "bank\r\n");
  course.write_file("am_zel.dat", "ZEL MATH ANSWER KEY\r\n");
  course.write_file("sm_zel.dat", "NEW STUDENT\r\n");
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a start does before the menu: the folder, the lock, the course.
std::string start_in(const fs::path& data, const std::string& student,
                     const fs::path& course) {
  student_folder folder;
  if (std::string problem = folder.open(data, student); !problem.empty()) {
    return problem;
  }
  student_lock lock;
  lock_holder holder;
  std::string error;
  if (lock.take(folder, holder, error) != student_lock::outcome::taken) {
    return "lock: " + error;
  }
  clear_launcher_temporaries(folder);
  return furnish_student_folder(folder, course);
}

enum class swapped_for { link, foreign_folder };

class student_folder_swap : public ::testing::TestWithParam<swapped_for> {};

// Each round starts a new student while another thread exchanges that
// student's folder with the attacker's entry as fast as it can. A start
// either is refused or does everything in the student's own folder.
TEST_P(student_folder_swap, never_sends_a_file_outside_the_students_folder) {
  const swapped_for partner = GetParam();
  if (partner == swapped_for::foreign_folder && geteuid() != 0) {
    GTEST_SKIP() << "a folder of another user needs root to be made";
  }
  temp_dir root, course;
  write_course(course);
  const fs::path data = root / "data", attacker = root / "attacker";
  fs::create_directory(data);
  fs::create_directory(attacker);
  constexpr int rounds = 300;
  for (int r = 0; r < rounds; ++r) {
    const fs::path entry = data / ("x" + std::to_string(r));
    if (partner == swapped_for::link) {
      fs::create_directory_symlink(attacker, entry);
    } else {
      fs::create_directory(entry);
      ASSERT_EQ(chown(entry.c_str(), someone_else, someone_else), 0);
    }
  }

  std::atomic<int> round{0};
  std::atomic<bool> stop{false};
  std::atomic<long> exchanges{0};
  std::thread swapper([&] {
    while (!stop) {
      const std::string r = std::to_string(round.load());
      if (renameat2(AT_FDCWD, (data / ("s" + r)).c_str(), AT_FDCWD,
                    (data / ("x" + r)).c_str(), RENAME_EXCHANGE) == 0) {
        ++exchanges;
      }
    }
  });
  std::vector<std::string> outcomes(rounds);
  for (int r = 0; r < rounds; ++r) {
    round = r;
    outcomes[r] = start_in(data, "s" + std::to_string(r), course.path());
  }
  stop = true;
  swapper.join();
  EXPECT_GT(exchanges.load(), 0);

  const std::string refusal = partner == swapped_for::link
                                  ? " is not a folder"
                                  : " belongs to another user";
  int started = 0;
  for (int r = 0; r < rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const std::string& outcome = outcomes[r];
    EXPECT_TRUE(outcome.empty() || outcome.ends_with(refusal)) << outcome;
    // Whichever name the student's own folder has now, it holds all a
    // start makes, and the attacker's entry nothing.
    for (const char* name : {"s", "x"}) {
      const fs::path entry = data / (name + std::to_string(r));
      if (fs::is_symlink(entry)) continue;
      struct stat info {};
      ASSERT_EQ(lstat(entry.c_str(), &info), 0);
      if (info.st_uid == someone_else) {
        EXPECT_TRUE(fs::is_empty(entry)) << entry;
      } else if (outcome.empty()) {
        ++started;
        EXPECT_EQ(names_in(entry),
                  (std::vector<std::string>{".lock", "am_zel.dat", "sm_zel.dat",
                                            "zelm01.dat"}));
      }
    }
  }
  EXPECT_TRUE(fs::is_empty(attacker)) << names_in(attacker).front();
  RecordProperty("started", started);
}

INSTANTIATE_TEST_SUITE_P(swapped_for, student_folder_swap,
                         ::testing::Values(swapped_for::link,
                                           swapped_for::foreign_folder),
                         [](const auto& info) {
                           return info.param == swapped_for::link
                                      ? std::string("link")
                                      : std::string("foreign_folder");
                         });

TEST(student_folder, a_folder_others_can_change_or_rename_is_refused) {
  const bool root = geteuid() == 0;
  struct {
    const char* what;
    mode_t data_mode;
    bool foreign_data;    // the data folder another user's (root only)
    mode_t folder_mode;   // 0: the student's folder is not made beforehand
    bool foreign_folder;  // the student's folder another user's (root only)
    const char* problem;  // the end of the refusal; "" when accepted
  } const cases[] = {
      {"private data folder", 0700, false, 0, false, ""},
      {"class folder without the sticky bit", 02770, false, 0, false,
       "needs the sticky bit (chmod +t "},
      {"class folder with the sticky bit", 03770, false, 0, false, ""},
      {"world-writable sticky folder", 01777, false, 0, false, ""},
      {"world-writable folder", 0777, false, 0, false, "(chmod +t "},
      {"another user's data folder", 0755, true, 0, false,
       "needs the sticky bit (chmod +t "},
      {"another user's sticky data folder", 01755, true, 0, false, ""},
      {"student folder others can write to", 0700, false, 0770, false,
       "can be changed by other users (chmod go-w "},
      {"student folder of another user", 0700, false, 0700, true,
       " belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.foreign_data || c.foreign_folder) && !root) continue;
    temp_dir root_dir, course;
    write_course(course);
    const fs::path data = root_dir / "data";
    fs::create_directory(data);
    if (c.folder_mode != 0) {
      fs::create_directory(data / "ana");
      ASSERT_EQ(chmod((data / "ana").c_str(), c.folder_mode), 0);
      if (c.foreign_folder) {
        ASSERT_EQ(chown((data / "ana").c_str(), someone_else, 0), 0);
      }
    }
    ASSERT_EQ(chmod(data.c_str(), c.data_mode), 0);
    if (c.foreign_data) {
      ASSERT_EQ(chown(data.c_str(), someone_else, 0), 0);
    }
    const std::string outcome = start_in(data, "ana", course.path());
    if (c.problem[0] == '\0') {
      EXPECT_EQ(outcome, "");
      EXPECT_TRUE(fs::exists(data / "ana/sm_zel.dat"));
    } else {
      EXPECT_NE(outcome.find(c.problem), std::string::npos) << outcome;
      EXPECT_FALSE(fs::exists(data / "ana/sm_zel.dat"));
    }
  }
  if (!root) GTEST_SKIP() << "the cases of another user's folders need root";
}

TEST(student_folder, a_link_in_the_students_place_is_refused) {
  temp_dir root, course, elsewhere;
  write_course(course);
  const fs::path data = root / "data";
  fs::create_directory(data);
  fs::create_directory_symlink(elsewhere.path(), data / "ana");
  EXPECT_EQ(start_in(data, "ana", course.path()),
            (data / "ana").string() + " is not a folder");
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(student_folder, a_start_clears_only_the_launchers_own_temporaries) {
  temp_dir root, course;
  write_course(course);
  const fs::path data = root / "data", folder = data / "ana";
  fs::create_directories(folder);
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
  auto plain = [&](const char* name) {
    std::ofstream(folder / name) << "x";
  };
  // Left by a start killed while it wrote the score file or a link.
  plain(".sm_zel.dat.Ab3xY9");
  fs::create_symlink(course / "zelm01.dat", folder / ".zelm01.dat.link");
  fs::create_symlink("/nowhere", folder / ".am_zel.dat.link");
  // Not of the launcher's patterns, or not of the launcher's kind.
  plain("sm_zel.dat.Ab3xY9");   // the programs' own, theirs to clear
  plain(".sm_zel.dat.Ab3xY");   // five letters
  plain(".sm_zel.dat.Ab3xY9Z"); // seven
  plain(".sm_zel.dat.Ab-xY9");
  plain(".notes.link");  // a plain file, not a link
  plain("notes.link");
  EXPECT_EQ(start_in(data, "ana", course.path()), "");
  EXPECT_EQ(names_in(folder),
            (std::vector<std::string>{
                ".lock", ".notes.link", ".sm_zel.dat.Ab-xY9",
                ".sm_zel.dat.Ab3xY", ".sm_zel.dat.Ab3xY9Z", "am_zel.dat",
                "notes.link", "sm_zel.dat", "sm_zel.dat.Ab3xY9",
                "zelm01.dat"}));
}

}  // namespace
