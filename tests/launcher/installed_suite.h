// The suite as `cmake --install` lays it out, in a temporary prefix that is
// moved after the install (nothing in an installed tree may depend on where
// it was put), and zel-math run from there with a data folder of the test's
// own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "terminal_session.h"

struct command_result {
  int status = -1;  // the exit status; -1 when a signal ended it
  std::string out, err;
};

class installed_suite {
 public:
  // Installs the build into <temp>/installed and moves it to <temp>/moved.
  // Throws std::runtime_error when the install fails. With `every_course`
  // false only the bundled course stays installed, so that a start goes to
  // its title screen without the course chooser.
  explicit installed_suite(bool every_course = false);

  const std::filesystem::path& prefix() const { return prefix_; }
  std::filesystem::path bin(const std::string& program) const {
    return prefix_ / "bin" / program;
  }
  // The data folder zel-math uses: $XDG_DATA_HOME/zel-math.
  std::filesystem::path data() const { return xdg_ / "zel-math"; }
  std::filesystem::path student(const std::string& name) const {
    return data() / name;
  }
  // Where the student's progress in the bundled course lives.
  std::filesystem::path progress(const std::string& name) const {
    return student(name) / "courses/test2";
  }
  std::filesystem::path course() const {
    return prefix_ / "share/zel-math/courses/test2";
  }

  // How a terminal runs zel-math from the install: in the suite's folder,
  // with its data folder and the clock's test seam.
  session_options terminal_options() const;
  // A program of the installed tree without a terminal, its output taken.
  command_result run(const std::string& program,
                     const std::vector<std::string>& arguments) const;
  // The sleeps of every session started here, in milliseconds, in the order
  // they were asked for: the programs' clock skips them (its test seam).
  std::vector<long> sleeps() const;

  temp_dir root;

 private:
  std::filesystem::path prefix_;
  std::filesystem::path xdg_;
  std::filesystem::path sleep_log_;
};
