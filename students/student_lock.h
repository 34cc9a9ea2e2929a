// One session per student: the launcher takes the kernel's lock on the
// student's ".lock" file, and every program of the session holds it with
// the descriptor it inherits, so the lock lasts as long as any of them runs,
// the launcher killed or not. It goes with the last of them, so a session
// that died leaves nothing that blocks; the file's text ("pid host
// terminal") only tells who took it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class student_folder;

// Who holds a student's lock, as its holder wrote it.
struct lock_holder {
  std::string pid, host, terminal;  // each "" when not known
};

// "process 1234 on /dev/pts/3 at lab-7", as much of it as is known, with
// control characters shown as "?".
std::string describe_holder(const lock_holder& holder);

class student_lock {
 public:
  student_lock() = default;
  ~student_lock();
  student_lock(const student_lock&) = delete;
  student_lock& operator=(const student_lock&) = delete;

  enum class outcome { taken, held, failed };
  // Takes the lock of the student's folder and writes this process into the
  // file. `held`: another session has it, described in `holder`. `failed`:
  // the file cannot be used, why in `error`. The descriptor stays open
  // across exec: the programs of the session hold the lock with it.
  outcome take(const student_folder& folder, lock_holder& holder,
               std::string& error);

 private:
  int fd_ = -1;
};

// Who has the student's folder open; nothing when no session holds its lock.
// Takes no lock that a session could wait on or find taken for longer than
// the look itself.
std::optional<lock_holder> session_holding(const std::filesystem::path& folder);
