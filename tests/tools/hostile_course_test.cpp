// A course folder made to hurt whoever reads it: each file of the built
// course in turn replaced by a pipe, a link to the zero device, a link to
// itself, a sparse file of 8 GiB or a folder. zel_check reports each with
// the file named, in bounded time and memory, and so does every loader the
// programs read the course with.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "dos_text.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

enum class hostile { pipe, zero_device, loop, sparse, folder };

const char* label(hostile kind) {
  switch (kind) {
    case hostile::pipe:
      return "pipe";
    case hostile::zero_device:
      return "zero_device";
    case hostile::loop:
      return "loop";
    case hostile::sparse:
      return "sparse";
    case hostile::folder:
      return "folder";
  }
  return "";
}

constexpr off_t sparse_size = off_t{8} << 30;

void put_in_place(hostile kind, const fs::path& path) {
  fs::remove(path);
  switch (kind) {
    case hostile::pipe:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      break;
    case hostile::zero_device:
      fs::create_symlink("/dev/zero", path);
      break;
    case hostile::loop:
      fs::create_symlink(path.filename(), path);
      break;
    case hostile::sparse: {
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(ftruncate(fd, sparse_size), 0);
      close(fd);
      break;
    }
    case hostile::folder:
      fs::create_directory(path);
      break;
  }
}

// One file of each kind the course holds, each read by its own loader.
constexpr const char* course_files[] = {
    "zelm01.dat",  "zel_tst.hlp", "zelm01.g1",  "am_zel.dat",  "zel_crs.dat",
    "zel_fg1.dat", "zellogo.pic", "sm_zel.dat", "figdesc.txt",
};

struct checked {
  int status = -1;  // -1: did not end in time, or ended by a signal
  std::string out;
  long peak_kib = 0;
};

// zel_check over `folder`, ended if it runs longer than the deadline.
checked run_check(const fs::path& folder, const fs::path& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(o, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(ZEL_BIN_DIR "/zel_check", "zel_check", folder.c_str(), nullptr);
    _exit(127);
  }
  checked result;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t got = wait4(pid, &status, WNOHANG, &usage);
    if (got == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      result.peak_kib = usage.ru_maxrss;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  result.peak_kib = usage.ru_maxrss;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  std::ifstream in(out, std::ios::binary);
  result.out.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

class hostile_course : public ::testing::TestWithParam<hostile> {};

TEST_P(hostile_course, is_reported_by_the_checker_naming_each_file) {
  temp_dir root;
  for (const char* name : course_files) {
    SCOPED_TRACE(name);
    const fs::path folder = root / name;
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(ZEL_COURSE_DIR)) {
      fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    ASSERT_NO_FATAL_FAILURE(put_in_place(GetParam(), folder / name));
    const checked result = run_check(folder, root / "out");
    EXPECT_EQ(result.status, 1) << "did not end in time, or crashed";
    EXPECT_NE(result.out.find((folder / name).string() + ":"),
              std::string::npos)
        << result.out;
    // The whole course is checked in far less; a read of the file itself
    // would take gigabytes.
    EXPECT_LT(result.peak_kib, 512 * 1024);
    fs::remove_all(folder);
  }
}

// The programs' own reader of course text: nothing waited on, nothing
// taken in beyond the bound, a loop refused.
TEST_P(hostile_course, is_refused_by_the_programs_text_reader) {
  temp_dir root;
  const fs::path path = root / "zelm01.dat";
  ASSERT_NO_FATAL_FAILURE(put_in_place(GetParam(), path));
  std::string text;
  const text_read read = load_dos_text(path.c_str(), text, 4096);
  if (GetParam() == hostile::sparse) {
    EXPECT_EQ(read, text_read::too_large);
    EXPECT_EQ(text.size(), 4096u);
  } else {
    EXPECT_EQ(read, text_read::cannot_open);
    EXPECT_EQ(text, "");
  }
}

INSTANTIATE_TEST_SUITE_P(kinds, hostile_course,
                         ::testing::Values(hostile::pipe, hostile::zero_device,
                                           hostile::loop, hostile::sparse,
                                           hostile::folder),
                         [](const auto& info) {
                           return std::string(label(info.param));
                         });

// A bank of exactly the bound is read whole, one byte more is refused; a
// Ctrl-Z before the bound ends the data, whatever follows it.
TEST(course_text_bound, is_exact_and_stops_at_the_end_of_the_data) {
  temp_dir root;
  const fs::path path = root / "text.dat";
  struct {
    std::string bytes;
    text_read read;
    size_t text_size;
  } const cases[] = {
      {std::string(100, 'a'), text_read::ok, 100},
      {std::string(101, 'a'), text_read::too_large, 100},
      {std::string(50, 'a') + "\x1a" + std::string(5000, 'b'), text_read::ok,
       50},
      {std::string(49, 'a') + "\r\n", text_read::ok, 50},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string text;
    EXPECT_EQ(load_dos_text(path.c_str(), text, 100), c.read) << c.bytes.size();
    EXPECT_EQ(text.size(), c.text_size);
  }
}

}  // namespace
