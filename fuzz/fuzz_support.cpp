/*
 * Gives the harnesses their process-wide surroundings: a fatal exit that throws, a working folder
 * in temporary storage, a known screen and a way to stop the run. The file helpers take names
 * relative to the current folder, so enter_scratch_folder has to come before them. Likewise
 * take_back_fatal_exits must come before code run under survives, which catches what the hook
 * throws.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pc.h"
#include "screen.h"

namespace {

[[noreturn]] void throw_fatal_exit(int code, const char* tag) {
  throw fatal_exit{code, tag};
}

// Empty until the folder is entered, so it also tells whether that has happened; afterwards it is
// the path removed at exit.
std::string scratch_folder;

void remove_scratch_folder() {
  // With an error code given, a failed removal is ignored instead of throwing during exit.
  std::error_code error;
  std::filesystem::remove_all(scratch_folder, error);
}

}  // namespace

void enter_scratch_folder() {
  // Later calls change nothing, so files written for one input are still there for the next.
  if (!scratch_folder.empty()) return;
  // A folder in memory where there is one: the score file's writer syncs
  // every file it writes, which a disk makes slow.
  const char* base = std::getenv("TMPDIR");
  if (base == nullptr) {
    base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  }
  std::string pattern = std::string(base) + "/zel_fuzz_XXXXXX";
  // mkdtemp replaces the X's in place, so from here on `pattern` holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
    finding("no scratch folder");
  }
  scratch_folder = pattern;
  std::atexit(remove_scratch_folder);
}

void take_back_fatal_exits() {
  error_exit_hook = throw_fatal_exit;
}

void write_bytes(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) finding("cannot write into the scratch folder");
}

std::string read_bytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int other_files(const char* kept) {
  DIR* folder = ::opendir(".");
  if (folder == nullptr) finding("cannot list the scratch folder");
  int count = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
        std::strcmp(name, kept) == 0) {
      continue;
    }
    ++count;
  }
  ::closedir(folder);
  return count;
}

void reset_screen() {
  screen_memory = video_segment(0xB800);
  // Each cell is two bytes, the character and then its attribute.
  for (int i = 0; i < text_bytes; i += 2) {
    screen_memory[i] = ' ';
    screen_memory[i + 1] = attr_normal;
  }
  // The slots are emptied first, as make_window then fills one of them.
  for (window_slot& slot : window_table) slot = window_slot{};
  highlight = 0;
  symbol_pending = 0;
  make_window(frame_window, "", 0, 0, 24, 78, 1);
  window_open(frame_window);
}

void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  // abort skips the atexit handlers, so the scratch folder stays behind with the input's files.
  std::abort();
}

void read_no_keys() {
  const int nothing = ::open("/dev/null", O_RDONLY);
  ::dup2(nothing, STDIN_FILENO);
  ::close(nothing);
}
