// The suite's run: zel_menu started in the student's folder, and the
// launcher waiting for it, so that what the launcher holds (the student's
// lock) lasts exactly as long as the suite runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "student_settings.h"

// Runs `menu` with the open folder `folder` as its current folder and
// `environment` set (the student's settings for the programs), and waits
// for it. The exit status for the launcher: 0 when the student left the
// menu, else the menu's own status (128 + the signal when one ended it).
// -1, with `error` set, when the menu could not be started.
int run_menu(const std::filesystem::path& menu, int folder,
             const std::vector<program_variable>& environment,
             std::string& error);

// Runs `program` with `arguments` (argument 0 first) in the open folder
// `folder` as run_menu does, and returns its exit status as it is (128 +
// the signal when one ended it), or -1 with `error` set.
int run_program(const std::filesystem::path& program,
                const std::vector<std::string>& arguments, int folder,
                const std::vector<program_variable>& environment,
                std::string& error);
