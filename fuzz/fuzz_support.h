// What every harness shares: the fatal exit taken back as a normal outcome,
// a scratch folder to stand in for the student's, and a clean screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bank.h"
#include "help.h"

// The designed fatal exit, thrown by the fatal exit's hook instead of
// ending the process.
struct fatal_exit {
  int code;
  const char* tag;
};

// Installs the hook; every harness calls it before its first input.
void take_back_fatal_exits();

// Runs `step`; false when it ended through the fatal exit.
template <typename step_type>
bool survives(step_type&& step) {
  try {
    step();
    return true;
  } catch (const fatal_exit&) {
    return false;
  }
}

// The loaders' buffers, held for the whole run as the programs hold theirs.
struct bank_store {
  bank_buffer lines;
};
struct help_store {
  help_buffer lines;
};

// The process works in a private folder of its own, made on the first call,
// as the programs work in the student's folder.
void enter_scratch_folder();

void write_bytes(const char* name, std::string_view bytes);
std::string read_bytes(const char* name);
// The names in the current folder other than `kept`.
int other_files(const char* kept);

// Text video memory blank, every window slot empty, window 0 (the programs'
// full-screen frame) described and open.
void reset_screen();

// Standard input from /dev/null: no terminal shows a harness's screens, and
// a key the harness forgot to type ends the wait at once instead of for
// ever. For LLVMFuzzerInitialize.
void read_no_keys();

// Stops the run with a message, as a sanitizer report does.
[[noreturn]] void finding(const char* what);

inline std::string_view bytes_of(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
