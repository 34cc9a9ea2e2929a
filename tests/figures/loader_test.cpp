// The picture loader: records of offset (low byte first) and value, as
// load_graph stores them into graphics memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "test_picture.h"

namespace {

// Holds the given bytes in a temporary file that closes with the object, so the loader reads
// through a real stdio stream. The stream is borrowed from `file` and must not be used after this
// object is gone.
struct memory_file {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
  explicit memory_file(const std::string& bytes)
      : file(std::tmpfile(), std::fclose) {
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // Writing leaves the position at the end; without this the loader would see each case as an
    // empty file.
    std::rewind(file.get());
  }
};

// The braces build a string of exactly three chars, so zero bytes count too: record(0x1234, 0xAB)
// gives 34 12 AB. The offset has to fit in 16 bits.
std::string record(unsigned offset, uint8_t value) {
  return {static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8),
          static_cast<char>(value)};
}

struct loader_case {
  const char* label;
  std::string file;
  // The expected return value, which counts records read even if their offset is not stored.
  int records;
  std::vector<std::pair<unsigned, uint8_t>> stored;  // offset, value
};

class picture_loader : public testing::TestWithParam<loader_case> {};

TEST_P(picture_loader, stores_the_records) {
  const loader_case& c = GetParam();
  memory_file file(c.file);
  picture_memory vram{};
  EXPECT_EQ(load_picture(file.file.get(), vram.data()), c.records);
  picture_memory want{};
  for (auto [offset, value] : c.stored) want[offset] = value;
  // Comparing the whole memory also catches writes to offsets that no record named.
  for (unsigned offset = 0; offset < vram.size(); ++offset) {
    ASSERT_EQ(vram[offset], want[offset]) << "offset " << offset;
  }
}

// Cutting a record to two bytes leaves its offset without a value, and it still counts; a single
// left-over byte does not. Offset 16383 is stored and 16384 is not, yet both are counted.
INSTANTIATE_TEST_SUITE_P(
    files, picture_loader,
    testing::Values(
        loader_case{"empty_file", "", 0, {}},
        loader_case{"offset_low_byte_first",
                    record(0x1234, 0xAB) + record(0x0001, 0x55),
                    2,
                    {{0x1234, 0xAB}, {0x0001, 0x55}}},
        loader_case{"missing_value_byte_reads_ff",
                    record(10, 1) + record(0x2050, 0).substr(0, 2),
                    2,
                    {{10, 1}, {0x2050, 0xFF}}},
        loader_case{
            "lone_final_byte_ignored", record(10, 1) + "\x07", 1, {{10, 1}}},
        loader_case{
            "later_record_wins", record(99, 1) + record(99, 2), 2, {{99, 2}}},
        loader_case{"outside_the_memory_not_stored",
                    record(16384, 9) + record(0xFFFF, 9) + record(16383, 3),
                    3,
                    {{16383, 3}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(picture_loader_limit, records_after_the_16000th_are_ignored) {
  std::string bytes;
  for (unsigned i = 0; i < 16000; ++i) bytes += record(i, 0x11);
  // Both extra records would show if they were loaded: one at the untouched offset 16000, the
  // other over the 0x11 at offset 0.
  bytes += record(16000, 0x22) + record(0, 0x33);
  memory_file file(bytes);
  picture_memory vram{};
  EXPECT_EQ(load_picture(file.file.get(), vram.data()), 16000);
  EXPECT_EQ(vram[0], 0x11);
  EXPECT_EQ(vram[15999], 0x11);
  EXPECT_EQ(vram[16000], 0);
}

}  // namespace
