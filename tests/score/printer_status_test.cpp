// Printer 0's status byte from what the print system says of its queues.
#include <gtest/gtest.h>
#include <unistd.h>

#include "pc.h"

namespace {

constexpr uint8_t ready = 0x90;
constexpr uint8_t not_selected = 0x80;
constexpr uint8_t busy = 0x10;

struct status_case {
  const char* lpstat_output;
  uint8_t status;
};

class printer_status : public testing::TestWithParam<status_case> {};

TEST_P(printer_status, follows_the_default_queue) {
  EXPECT_EQ(printer_status_of(GetParam().lpstat_output), GetParam().status)
      << GetParam().lpstat_output;
}

INSTANTIATE_TEST_SUITE_P(
    answers, printer_status,
    testing::Values(
        status_case{"", not_selected},
        status_case{"no system default destination\n", not_selected},
        status_case{"lpstat: error - PRINTER environment variable names "
                    "non-existent destination \"x\".\n",
                    not_selected},
        status_case{"system default destination: office\n"
                    "printer office is idle.  enabled since Mon 01 Jan\n",
                    ready},
        status_case{"system default destination: office\n"
                    "printer lab now printing lab-3.  enabled since Mon\n"
                    "printer office now printing office-12.  enabled since\n",
                    busy},
        status_case{"system default destination: office\n"
                    "printer office disabled since Mon 01 Jan -\n"
                    "\treason unknown\n",
                    not_selected},
        // Another queue's state says nothing of the default one's.
        status_case{"system default destination: off\n"
                    "printer office now printing office-1.  enabled\n"
                    "printer off is idle.  enabled since Mon\n",
                    ready},
        // A destination without a printer line (a class, a remote queue).
        status_case{"system default destination: remote\n", ready},
        status_case{"system default destination: office/duplex\n"
                    "printer office now printing office-2.  enabled\n",
                    busy}));

// This machine's own printer: without the print system's client, nothing is
// selected, and nothing is printed.
TEST(printer_status_here, no_print_client_means_not_selected) {
  if (access("/usr/bin/lp", X_OK) == 0) GTEST_SKIP() << "lp is installed";
  EXPECT_EQ(bios_printer_status(), not_selected);
}

}  // namespace
