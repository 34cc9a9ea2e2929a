// A class on one shared server, with real accounts: the test (as root) acts
// as two students, a student without a folder yet and a teacher, each a uid
// of its own in a child process, in a class folder set up by --init-class.
// What each may see and do, a name taken by another student, and a
// student's tricks against the report that the teacher or root runs.
#include "class_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "course_questions.h"
#include "replace_file.h"
#include "student_folder.h"
#include "student_lock.h"
#include "student_progress.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The teachers' group: one that every Debian system has and no user of the
// test is otherwise in.
constexpr const char* teachers_group = "nogroup";

struct account {
  uid_t uid;
  std::vector<gid_t> groups;  // the first is the primary group
};

// Uids without an account from `first` on, so that no file of a real user
// is ever touched.
uid_t free_uids(uid_t first, int count) {
  for (uid_t base = first;; base += count) {
    bool free = true;
    for (int k = 0; k < count && free; ++k) {
      free = ::getpwuid(base + k) == nullptr && ::getgrgid(base + k) == nullptr;
    }
    if (free) return base;
  }
}

// In a child process: takes on `who`'s groups and uid for good.
void become(const account& who) {
  if (::setgroups(who.groups.size(), who.groups.data()) != 0 ||
      ::setresgid(who.groups[0], who.groups[0], who.groups[0]) != 0 ||
      ::setresuid(who.uid, who.uid, who.uid) != 0) {
    ::_exit(100);
  }
}

// `work` in a child process as `who`; its exit status, or -1 when the child
// could not become `who` or was killed.
int as(const account& who, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    become(who);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return -1;
  return WEXITSTATUS(status);
}

// errno of a call that failed, 0 for one that did not.
int outcome(int result) {
  return result < 0 ? errno : 0;
}

std::string score_text(const std::string& name) {
  std::string text = name + "\r\n3600\r\n3600\r\n1\r\n99\r\n";
  return text + std::string(60, '1');
}

class class_server : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) {
      GTEST_SKIP() << "acting as several users needs root";
    }
    const group* teachers = ::getgrnam(teachers_group);
    if (teachers == nullptr) GTEST_SKIP() << "no group " << teachers_group;
    const uid_t base = free_uids(42500, 4);
    alice = {base, {base}};
    bob = {base + 1, {base + 1}};
    carol = {base + 2, {base + 2}};
    teacher = {base + 3, {base + 3, teachers->gr_gid}};
    teachers_gid = teachers->gr_gid;
    fs::permissions(root.path(), fs::perms(0755));
    fs::create_directory(course);
    for (const char* file : {"zelm01.dat", "am_zel.dat", "sm_zel.dat"}) {
      std::ofstream(course / file) << score_text("NEW STUDENT");
    }
    std::string done;
    ASSERT_EQ(init_class(data, teachers_group, done), "");
    EXPECT_NE(done.find("is a class folder"), std::string::npos) << done;
    ASSERT_EQ(start(alice), 0);
    ASSERT_EQ(start(bob), 0);
  }

  fs::path folder_of(const account& who) const {
    return data / ("uid " + std::to_string(who.uid));
  }

  // A start as the launcher makes it, and a save as the programs make it:
  // 0 when both went through, else the step that failed.
  int start(const account& who) {
    return as(who, [&] {
      const student_folder_choice choice = choose_student_folder(data, {});
      if (!choice.problem.empty()) return 3;
      student_folder folder;
      if (!folder.open(data, choice.student, choice.mode).empty()) return 4;
      student_lock lock;
      lock_holder holder;
      std::string error;
      if (lock.take(folder, holder, error) != student_lock::outcome::taken) {
        return 5;
      }
      if (!furnish_student_folder(folder, course).empty()) return 6;
      int replace_error = 0;
      return replace_file_at(folder.fd(), "sm_zel.dat",
                             score_text(choice.student), replace_error) ==
                     replace_outcome::done
                 ? 0
                 : 7;
    });
  }

  std::vector<student_progress> report() {
    answer_key_table key{};
    std::vector<student_progress> students;
    std::string problem;
    EXPECT_TRUE(read_course_key(course, key, problem)) << problem;
    EXPECT_TRUE(read_class_progress(
        data,
        [&](const std::string&, answer_key_table& k, std::string&) {
          k = key;
          return true;
        },
        students, problem))
        << problem;
    return students;
  }

  const student_progress* row_of(const std::vector<student_progress>& rows,
                                 const account& who) {
    for (const student_progress& row : rows) {
      if (row.folder == folder_of(who).filename()) return &row;
    }
    return nullptr;
  }

  temp_dir root;
  fs::path course = root / "course";
  fs::path data = root / "class";
  account alice{}, bob{}, carol{}, teacher{};
  gid_t teachers_gid = 0;
};

TEST_F(class_server, folders_and_files_are_the_students_and_the_teachers) {
  struct stat info {};
  ASSERT_EQ(::stat(data.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, class_folder_mode);
  EXPECT_EQ(info.st_gid, teachers_gid);
  ASSERT_EQ(::stat(folder_of(alice).c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, alice.uid);
  EXPECT_EQ(info.st_gid, teachers_gid);
  EXPECT_EQ(info.st_mode & 07777, 02750u);
  ASSERT_EQ(::stat((folder_of(alice) / "sm_zel.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_gid, teachers_gid);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Another name than the login's is refused in a class folder.
  EXPECT_EQ(as(alice,
               [&] {
                 return choose_student_folder(data, "uid 1").problem.empty()
                            ? 0
                            : 1;
               }),
            1);
}

struct access_case {
  const char* label;
  int who;  // 0 Bob, 1 the teacher
  std::function<int(const fs::path& data, const fs::path& alice)> attempt;
  int expected;  // errno, 0 for allowed
};

void PrintTo(const access_case& c, std::ostream* out) {
  *out << c.label;
}

class class_access : public class_server,
                     public testing::WithParamInterface<access_case> {};

TEST_P(class_access, is_as_the_class_folder_allows) {
  const access_case& c = GetParam();
  const fs::path alice_folder = folder_of(alice);
  const int got = as(c.who == 0 ? bob : teacher,
                     [&] { return c.attempt(data, alice_folder); });
  EXPECT_EQ(got, c.expected) << std::strerror(got);
}

int list(const fs::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return errno;
  ::closedir(dir);
  return 0;
}

int open_file(const fs::path& file, int flags) {
  const int fd = ::open(file.c_str(), flags);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

INSTANTIATE_TEST_SUITE_P(
    attempts, class_access,
    testing::Values(
        access_case{"student_lists_the_class", 0,
                    [](const fs::path& d, const fs::path&) { return list(d); },
                    EACCES},
        access_case{"student_lists_another_folder", 0,
                    [](const fs::path&, const fs::path& a) { return list(a); },
                    EACCES},
        access_case{"student_reads_another_score_file", 0,
                    [](const fs::path&, const fs::path& a) {
                      return open_file(a / "sm_zel.dat", O_RDONLY);
                    },
                    EACCES},
        access_case{"student_writes_into_another_folder", 0,
                    [](const fs::path&, const fs::path& a) {
                      return open_file(a / "sm_zel.dat.new",
                                       O_WRONLY | O_CREAT);
                    },
                    EACCES},
        access_case{"student_renames_another_folder", 0,
                    [](const fs::path& d, const fs::path& a) {
                      return outcome(::rename(a.c_str(), (d / "x").c_str()));
                    },
                    EPERM},
        access_case{"student_removes_another_folder", 0,
                    [](const fs::path&, const fs::path& a) {
                      return outcome(::rmdir(a.c_str()));
                    },
                    EPERM},
        access_case{"teacher_lists_the_class", 1,
                    [](const fs::path& d, const fs::path&) { return list(d); },
                    0},
        access_case{"teacher_reads_a_score_file", 1,
                    [](const fs::path&, const fs::path& a) {
                      return open_file(a / "sm_zel.dat", O_RDONLY);
                    },
                    0},
        access_case{"teacher_changes_a_score_file", 1,
                    [](const fs::path&, const fs::path& a) {
                      return open_file(a / "sm_zel.dat", O_WRONLY);
                    },
                    EACCES},
        access_case{"teacher_removes_a_score_file", 1,
                    [](const fs::path&, const fs::path& a) {
                      return outcome(::unlink((a / "sm_zel.dat").c_str()));
                    },
                    EACCES},
        access_case{"teacher_renames_a_folder", 1,
                    [](const fs::path& d, const fs::path& a) {
                      return outcome(::rename(a.c_str(), (d / "x").c_str()));
                    },
                    EACCES}),
    [](const auto& info) { return std::string(info.param.label); });

// The teacher's report reads every student, as the teacher.
TEST_F(class_server, teacher_reports_every_student) {
  const int got = as(teacher, [&] {
    const std::vector<student_progress> rows = report();
    if (rows.size() != 2) return 1;
    for (const student_progress& row : rows) {
      if (!row.problem.empty() || row.name != row.folder) return 2;
    }
    return 0;
  });
  EXPECT_EQ(got, 0);
}

// Bob makes a folder in Carol's name before her first start: her start is
// refused rather than using it, and the report tells whose it is.
TEST_F(class_server, a_name_taken_by_another_student_is_refused) {
  const fs::path carols = folder_of(carol);
  ASSERT_EQ(as(bob, [&] { return outcome(::mkdir(carols.c_str(), 0777)); }),
            0);
  EXPECT_EQ(start(carol), 4);
  const std::vector<student_progress> rows = report();
  const student_progress* row = row_of(rows, carol);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->problem, "made by uid " + std::to_string(bob.uid) +
                              ", not by the student " +
                              carols.filename().string() + ": not read");
}

struct trick {
  const char* label;
  // Done as Alice in her own folder (and her class folder); the root-only
  // file is `secret`.
  std::function<int(const fs::path& alice, const fs::path& bob,
                    const fs::path& secret)>
      as_alice;
  const char* problem;
};

void PrintTo(const trick& t, std::ostream* out) {
  *out << t.label;
}

class report_tricks : public class_server,
                      public testing::WithParamInterface<trick> {};

// The report, run by root, reads none of what a trick points it at, never
// waits and tells the trick in Alice's row; Bob's row is as it was.
TEST_P(report_tricks, are_refused_in_the_students_row) {
  const fs::path secret = root / "secret";
  std::ofstream(secret) << score_text("ROOT ONLY");
  fs::permissions(secret, fs::perms(0600));
  const fs::path alice_folder = folder_of(alice), bob_folder = folder_of(bob);
  ASSERT_EQ(as(alice,
               [&] {
                 return GetParam().as_alice(alice_folder, bob_folder, secret);
               }),
            0);
  const auto began = std::chrono::steady_clock::now();
  const std::vector<student_progress> rows = report();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  const student_progress* alice_row = row_of(rows, alice);
  ASSERT_NE(alice_row, nullptr);
  EXPECT_EQ(alice_row->problem, GetParam().problem);
  EXPECT_EQ(alice_row->name, "");
  const student_progress* bob_row = row_of(rows, bob);
  ASSERT_NE(bob_row, nullptr);
  EXPECT_EQ(bob_row->name, bob_folder.filename().string());
}

int replace_score_file(const fs::path& alice,
                       const std::function<int(const fs::path&)>& make) {
  const fs::path score = alice / "sm_zel.dat";
  if (::unlink(score.c_str()) != 0) return 1;
  return make(score) == 0 ? 0 : 2;
}

INSTANTIATE_TEST_SUITE_P(
    tricks, report_tricks,
    testing::Values(
        trick{"link_to_another_students_file",
              [](const fs::path& a, const fs::path& b, const fs::path&) {
                return replace_score_file(a, [&](const fs::path& s) {
                  return ::symlink((b / "sm_zel.dat").c_str(), s.c_str());
                });
              },
              "the score file is a link, not the student's own"},
        trick{"link_to_a_file_only_root_reads",
              [](const fs::path& a, const fs::path&, const fs::path& secret) {
                return replace_score_file(a, [&](const fs::path& s) {
                  return ::symlink(secret.c_str(), s.c_str());
                });
              },
              "the score file is a link, not the student's own"},
        trick{"link_loop",
              [](const fs::path& a, const fs::path&, const fs::path&) {
                return replace_score_file(a, [](const fs::path& s) {
                  return ::symlink(s.filename().c_str(), s.c_str());
                });
              },
              "the score file is a link, not the student's own"},
        trick{"fifo",
              [](const fs::path& a, const fs::path&, const fs::path&) {
                return replace_score_file(a, [](const fs::path& s) {
                  return ::mkfifo(s.c_str(), 0640);
                });
              },
              "the score file is not a plain file"},
        trick{"huge_sparse_file",
              [](const fs::path& a, const fs::path&, const fs::path&) {
                return replace_score_file(a, [](const fs::path& s) {
                  const int fd = ::open(s.c_str(), O_WRONLY | O_CREAT, 0640);
                  const bool made =
                      fd >= 0 && ::ftruncate(fd, off_t{8} << 30) == 0;
                  if (fd >= 0) ::close(fd);
                  return made ? 0 : -1;
                });
              },
              "the score file is too large to be one"},
        trick{"folder_swapped_for_a_link",
              [](const fs::path& a, const fs::path& b, const fs::path&) {
                const fs::path away = a.parent_path() / ".away";
                return ::rename(a.c_str(), away.c_str()) == 0 &&
                               ::symlink(b.c_str(), a.c_str()) == 0
                           ? 0
                           : 1;
              },
              "a link or a file, not a student's folder: not read"}),
    [](const auto& info) { return std::string(info.param.label); });

// A file in Alice's folder that is not hers (root's, here; a hard link to
// another's file where the system allows one) is not read as her score file.
TEST_F(class_server, a_score_file_of_another_owner_is_refused) {
  const fs::path score = folder_of(alice) / "sm_zel.dat";
  fs::remove(score);
  std::ofstream(score) << score_text("ROOT ONLY");
  const std::vector<student_progress> rows = report();
  const student_progress* row = row_of(rows, alice);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->problem,
            "the score file belongs to root, not to the folder's owner: not "
            "read");
}

// Alice swaps her folder for a link to Bob's, over and over, while root
// reports: her row never shows what lies behind the link.
TEST_F(class_server, folder_swapped_between_check_and_use_is_never_followed) {
  const fs::path alice_folder = folder_of(alice);
  const fs::path swap = data / ".swap";
  ASSERT_EQ(as(alice,
               [&] {
                 return ::symlink(folder_of(bob).c_str(), swap.c_str()) == 0
                            ? 0
                            : 1;
               }),
            0);
  const pid_t swapper = ::fork();
  if (swapper == 0) {
    become(alice);
    for (;;) {
      ::renameat2(AT_FDCWD, alice_folder.c_str(), AT_FDCWD, swap.c_str(),
                  RENAME_EXCHANGE);
    }
  }
  int shown = 0, refused = 0, other = 0;
  for (int round = 0; round < 300; ++round) {
    const std::vector<student_progress> rows = report();
    const student_progress* row = row_of(rows, alice);
    if (row == nullptr) continue;
    if (row->name == alice_folder.filename().string()) {
      ++shown;
    } else if (row->problem ==
               "a link or a file, not a student's folder: not read") {
      ++refused;
    } else {
      ++other;
      ADD_FAILURE() << "name \"" << row->name << "\", problem \""
                    << row->problem << "\"";
    }
  }
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  EXPECT_EQ(other, 0);
  EXPECT_GT(shown + refused, 0);
}

// A student who had a folder before the class was set up: root's second
// --init-class opens it to the teachers, files and all, links left alone.
TEST_F(class_server, init_opens_folders_made_before_to_the_teachers) {
  const fs::path carols = folder_of(carol);
  ASSERT_EQ(as(carol,
               [&] {
                 ::umask(077);
                 if (::mkdir(carols.c_str(), 0700) != 0) return 1;
                 std::ofstream(carols / "sm_zel.dat") << score_text("C");
                 return ::symlink("/etc/passwd", (carols / "am_zel.dat").c_str());
               }),
            0);
  std::string done;
  ASSERT_EQ(init_class(data, teachers_group, done), "");
  EXPECT_NE(done.find("3 student folders are now open"), std::string::npos)
      << done;
  struct stat info {};
  ASSERT_EQ(::stat(carols.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 02750u);
  EXPECT_EQ(info.st_gid, teachers_gid);
  ASSERT_EQ(::stat((carols / "sm_zel.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(info.st_gid, teachers_gid);
  ASSERT_EQ(::stat("/etc/passwd", &info), 0);
  EXPECT_NE(info.st_gid, teachers_gid);
}

TEST(init_class, refuses_what_it_cannot_set_up) {
  temp_dir root;
  std::string done;
  EXPECT_EQ(init_class(root / "class", "no-such-group-of-zel", done),
            "there is no group no-such-group-of-zel");
  const fs::path link = root / "link";
  fs::create_symlink(root.path(), link);
  EXPECT_EQ(init_class(link, teachers_group, done),
            link.string() + " is not a folder");
  EXPECT_EQ(init_class(root / "missing" / "class", teachers_group, done),
            "cannot make the folder " + (root / "missing" / "class").string() +
                ": No such file or directory");
}

}  // namespace
