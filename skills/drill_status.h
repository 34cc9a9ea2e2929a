// The drill's status box: the counts of the drilled topic alone.
#pragma once

#include "topic_status.h"

// The topic whose row the box shows; set at start-up.
extern int drill_topic;

void session_status(int mode);
