// The twenty lines zel_scr prints for Ann Student when only question 1 is
// right, byte for byte: the report's unit test and the printing test both
// hold the printed report to it.
#pragma once

#include <string>

inline const std::string report_with_question_1_right =
    "      ZEL MATH - [Score & Analysis]\n\n"
    "STUDENT: Ann Student\n\n\n"
    "   Total Questions      = 60\n"
    "   Questions Correct    =  1\n"
    "   Questions Incorrect  = 59\n"
    "   Percent Correct      =  1.7\n"
    "\n"
    "     TOPIC                                      QUESTIONS   CORRECT  "
    "PERCENT\n"
    "  Pre-Algebra & Elementary Algebra                  26         1       "
    "3.8\n"
    "  Intermediate Algebra & Coordinate Geometry        18         0       "
    "0.0\n"
    "  Plane Geometry & Trigonometry                     16         0       "
    "0.0\n"
    "\n"
    "     ITEM                                       QUESTIONS   CORRECT  "
    "PERCENT\n"
    "  Pre-Algebra                                       16         1       "
    "6.3\n"
    "  Elementary Algebra                                10         0       "
    "0.0\n"
    "  Intermediate Algebra                               8         0       "
    "0.0\n"
    "  Coordinate Geometry                               10         0       "
    "0.0\n"
    "  Plane Geometry                                     8         0       "
    "0.0\n"
    "  Trigonometry                                       8         0       "
    "0.0\n"
    "\n";
