// A tmux server of a test's own, for the tests that look at a real
// terminal's pane: its socket in the test's folder, no configuration read,
// stopped when the test ends.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "temp_dir.h"

// The output of a shell command, with its exit status.
inline std::string run_command(const std::string& command,
                               int* status = nullptr) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, n);
  }
  const int result = pclose(pipe);
  if (status != nullptr) *status = result;
  return out;
}

// The server itself.
class private_tmux {
 public:
  explicit private_tmux(const temp_dir& folder)
      : prefix_("env -u TMUX -u TMUX_PANE tmux -S '" +
                (folder / "tmux.sock").string() + "' -f /dev/null ") {}
  ~private_tmux() { run_command(prefix_ + "kill-server"); }

  std::string operator()(const std::string& arguments, int* status = nullptr) {
    return run_command(prefix_ + arguments, status);
  }
  std::string format(const std::string& what) {
    std::string value = (*this)("display-message -p -t zel '" + what + "'");
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  std::string pane_text() { return (*this)("capture-pane -p -t zel"); }

  // Polls the pane until `done` holds for its text.
  template <typename Done>
  bool wait_for(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      if (done(pane_text())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string prefix_;
};

inline bool has_tmux() {
  int status = -1;
  run_command("tmux -V", &status);
  return status == 0;
}
