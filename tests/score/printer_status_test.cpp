// Printer 0's status byte from what the print system says of the default
// queue.
#include <gtest/gtest.h>

#include "pc.h"

namespace {

constexpr uint8_t ready = 0x90;
constexpr uint8_t not_selected = 0x80;
constexpr uint8_t busy = 0x10;

constexpr int idle = 3;
constexpr int processing = 4;
constexpr int stopped = 5;

struct status_case {
  const char* name;
  print_queue_state queue;
  uint8_t status;
};

void PrintTo(const status_case& c, std::ostream* out) {
  *out << c.name;
}

class printer_status : public testing::TestWithParam<status_case> {};

TEST_P(printer_status, follows_the_default_queue) {
  EXPECT_EQ(printer_status_of(GetParam().queue), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    queues, printer_status,
    testing::Values(
        status_case{"no_default_queue", {}, not_selected},
        status_case{"idle", {true, idle, true, "none"}, ready},
        // A destination that tells nothing of its state takes jobs as they
        // come.
        status_case{"nothing_told", {true, idle, true, ""}, ready},
        status_case{"printing", {true, processing, true, "none"}, busy},
        status_case{"stopped", {true, stopped, true, "paused"}, not_selected},
        status_case{"rejecting", {true, idle, false, "none"}, not_selected},
        // A queue that refuses jobs is not selected, printing or not.
        status_case{"rejecting_while_printing",
                    {true, processing, false, "none"},
                    not_selected},
        status_case{
            "paused_reason", {true, idle, true, "paused"}, not_selected},
        status_case{"offline_among_others",
                    {true, idle, true, "media-low-warning,offline-report"},
                    not_selected},
        status_case{"shutdown_error",
                    {true, idle, true, "shutdown-error"},
                    not_selected},
        // Reasons that leave the printer on line, and words that only
        // resemble the ones that do not.
        status_case{"harmless_reasons",
                    {true, idle, true, "media-low-warning,toner-low-report"},
                    ready},
        status_case{"lookalike_reasons",
                    {true, processing, true, "offline-soon,paused-not"},
                    busy}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
