// A class taking the test at once on one server: student accounts of their
// own logging in through a private sshd on a loopback port, each answering
// questions in a terminal, while their teacher writes the class's page
// again and again and someone keeps reading it. Run by a test (a few
// students, a few questions) and by the benchmark (a whole class, the whole
// test).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct class_load_options {
  int students = 30;
  int questions = 60;                    // each student answers 1 to this
  std::chrono::milliseconds think{200};  // between a question and the answer
  std::chrono::milliseconds page_every{2000};
  std::filesystem::path prefix;  // the installed suite
  std::filesystem::path work;    // a folder for the class, the keys, sshd
};

struct class_load_result {
  std::string skipped;              // why the run could not be made
  std::vector<std::string> faults;  // what went wrong; empty when all held
  // Seconds from a key to the next question on the student's screen.
  std::vector<double> answer_seconds;
  std::vector<double> page_seconds;  // each writing of the page
  int page_reads = 0, torn_page_reads = 0;
  double largest_clock_error = 0;  // seconds the test charged off the wall
  double run_seconds = 0;
  long page_bytes = 0;
};

// Needs root (accounts are made and removed), sshd, ssh, ssh-keygen and the
// account tools; without one of them the result says what is missing.
class_load_result run_class_load(const class_load_options& options);

// The figure at `share` (0 to 1) of the sorted values; 0 for none.
double quantile(std::vector<double> values, double share);
