// The window table of the test, beside the shared numbers of screen.h
// (frame, help, figure save) and the question window of the question header
// (window 1).
#pragma once

constexpr int status_window = 6;  // " SESSION STATUS ": the status box
