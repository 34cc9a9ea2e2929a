// Starting the programs of the menus.
#pragma once

#include <string>
#include <vector>

// Starts a program as a child and waits for it. A child that ended through
// its fatal exit (status 99) leaves its last screen in view until the student
// presses a key, which does nothing more; any other status is not looked at.
// When it cannot be started, the blank screen shows the system's text for the
// failure 25 times and the menu ends with status 99.
void start_program(const std::string& name,
                   const std::vector<std::string>& args);
