// The course checker on a damaged course: a copy of the built course in
// which one file (picked by the first byte) is replaced by the rest of the
// input. Whatever the folder holds, the checker lists problems and returns;
// it never ends through the programs' fatal exit.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "course_checker.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

fs::path course;
std::vector<std::string> names;  // the course's files, sorted

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  take_back_fatal_exits();
  enter_scratch_folder();
  course = fs::current_path() / "course";
  fs::copy(ZEL_COURSE_DIR, course);
  for (const auto& entry : fs::directory_iterator(course)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) finding("no built course in " ZEL_COURSE_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string name = (course / names[data[0] % names.size()]).string();
  const std::string kept = read_bytes(name.c_str());
  write_bytes(name.c_str(), bytes_of(data + 1, size - 1));
  if (!survives([] { check_course(course.string()); })) {
    finding("the checker ended through the fatal exit");
  }
  write_bytes(name.c_str(), kept);
  return 0;
}
