/*
 * Lists topics 1 to 6 on rows 1 to 6, between heading and message.
 */
#include "session_status.h"

void session_status(int mode) {
  show_topic_status({.heading_row = 0,
                     .first_topic = 1,
                     .last_topic = 6,
                     .message_row = 7,
                     .prompt_row = 8},
                    mode);
}
