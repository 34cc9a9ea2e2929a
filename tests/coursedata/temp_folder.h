// Each test works in a fresh folder of its own, as the programs work in the
// student's folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class in_temp_folder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/zel_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Step out first, so that the folder being removed is not the current one.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  static void write_file(const std::string& name, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement; binary mode keeps \r\n as given.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string.
  static std::string read_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};
