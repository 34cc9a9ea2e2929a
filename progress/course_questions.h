// What the teacher's page and the per-question CSV need of the course
// itself: the answer key with each question's topic, and the letters each
// question's choices carry on the screen.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "answer_key.h"
#include "scores.h"

struct course_questions {
  answer_key_table key{};
  // Per question: 1 when its choices are lettered F, G, H, J, K, else 0
  // (A to E); A to E for every question of a bank that cannot be read.
  std::array<int, question_count> letter_set{};
};

// Reads the answer key of the built course in `course`, refusing a link in
// its place: the key is the course's own file. False, with `problem` saying
// why, when it cannot be used.
bool read_course_key(const std::filesystem::path& course, answer_key_table& key,
                     std::string& problem);

// Reads the answer key and the practice banks of the built course in
// `course`. False, with `problem` saying why, when the answer key cannot be
// used; a bank that cannot be read leaves its questions lettered A to E.
bool read_course_questions(const std::filesystem::path& course,
                           course_questions& questions, std::string& problem);

// The letter of `choice` (1 to 5) in the letter set; "-" for no choice.
std::string choice_letter(int letter_set, int choice);

// Letter sets of the records of one bank's text (as DOS text mode delivers
// it), record 0 first; records the bank lacks are lettered A to E.
std::array<int, 15> bank_letter_sets(const std::string& text);
