// The start of both menus, up to the loaded help text.
#pragma once

#include "help.h"

// Sets the cursor, probes the graphics mode, checks the display, and loads
// "menu1.hlp" into a help buffer held for the whole run.
help_buffer& menu_start();
