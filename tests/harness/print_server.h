// A real print system for one test: a private CUPS scheduler with its own
// configuration folder, listening on its own port on 127.0.0.1, with one raw
// queue whose device is a socket in the test that captures every byte
// printed.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

// The printer at the end of the queue: a socket on 127.0.0.1 that takes each
// job's connection and keeps its bytes. While held, it takes connections but
// reads nothing and closes none, so that the queue goes on printing.
class raw_printer {
 public:
  raw_printer();
  ~raw_printer();
  raw_printer(const raw_printer&) = delete;
  raw_printer& operator=(const raw_printer&) = delete;

  int port() const { return port_; }
  void hold(bool held);
  // The bytes of every job ended so far, in order.
  std::string printed() const;
  // Waits until `jobs` jobs have ended, at most `timeout`.
  bool wait_for_jobs(int jobs, std::chrono::milliseconds timeout);
  // How many connections the queue has opened.
  int connections() const { return connections_; }

 private:
  void serve();

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string printed_;
  int jobs_ended_ = 0;
  bool held_ = false;
  bool stopping_ = false;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

struct print_server_options {
  bool default_queue = true;  // the queue is the server's default
  // New jobs need a password that no one has.
  bool refuse_jobs = false;
};

class print_server {
 public:
  static constexpr const char* queue = "zel";

  explicit print_server(print_server_options options = {});
  ~print_server();
  print_server(const print_server&) = delete;
  print_server& operator=(const print_server&) = delete;

  // Why the scheduler does not run here; empty when it does.
  const std::string& unavailable() const { return unavailable_; }
  raw_printer& printer() { return printer_; }
  // The environment of a program that is to print here: the server, and a
  // home of its own, so that no one's own printer choice comes in.
  std::vector<std::string> client_environment() const;

  // Runs one of the print system's administration programs (cupsdisable,
  // cupsreject, ...) on the queue; its exit status.
  int administer(const std::string& program);
  // Sends `bytes` as a raw job to the queue, as another user would.
  bool submit(const std::string& bytes);
  // The queue's printer-state (3 idle, 4 processing, 5 stopped), once it
  // reaches `state` or at most after `timeout`.
  int wait_for_state(int state, std::chrono::milliseconds timeout);

 private:
  bool start(const print_server_options& options);
  std::optional<int> queue_state() const;

  raw_printer printer_;
  temp_dir folder_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string unavailable_;
};
