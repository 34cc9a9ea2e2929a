// The tutorial's status box: every topic's counts.
#pragma once

#include "topic_status.h"

void session_status(int mode);
