/*
 * Shows the shared topic status box for a single topic, with drill_topic as both first and last.
 */
#include "drill_status.h"

int drill_topic = 1;

void session_status(int mode) {
  show_topic_status({.heading_row = 1,
                     .first_topic = drill_topic,
                     .last_topic = drill_topic,
                     .message_row = 4,
                     .prompt_row = 5},
                    mode);
}
