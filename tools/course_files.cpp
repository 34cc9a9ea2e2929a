/*
 * Builds the digit strings and small text files that go with a built course, and reads one of
 * them, the manifest, back. Everything works on text in memory; no file is opened here. The
 * manifest's writer and parser share one heading and one line layout, so a change to either needs
 * the same change in the other.
 */
#include "course_files.h"

#include <cstdio>

#include "dos_text.h"

std::string answer_key_digits(const std::array<std::vector<question_record>,
                                               practice_bank_count>& banks) {
  std::string answers(question_count, '0');
  std::string topics(question_count, '0');
  for (int b = 0; b < practice_bank_count; ++b) {
    const auto& records = banks[b];
    for (int k = 0;
         k < static_cast<int>(records.size()) && k < records_per_bank; ++k) {
      const record_header& h = records[k].header;
      // The place comes from the bank, not from a running count: with 15 records per bank, record
      // 3 of banks[2] is place 33 even when an earlier bank is short.
      const int q = records_per_bank * b + k;
      if (h.correct_answer >= 0 && h.correct_answer <= 9) {
        answers[q] = static_cast<char>('0' + h.correct_answer);
      }
      if (h.topic_number >= 0 && h.topic_number <= 9) {
        topics[q] = static_cast<char>('0' + h.topic_number);
      }
    }
  }
  return answers + topics;
}

std::string fresh_score_file(std::string_view name) {
  std::string text(name);
  text += "\r\n3600\r\n3600\r\n0\r\n99\r\n";
  text += std::string(question_count, '0');
  return text;
}

uint32_t file_hash(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    // The cast keeps a byte above 127 from being sign-extended into the upper bits; the product
    // wraps modulo 2^32, as FNV-1a needs.
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

std::string course_manifest_text(const std::vector<manifest_entry>& files) {
  std::string out = std::string(course_manifest_heading) + "\r\n";
  for (const manifest_entry& f : files) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " %ju %08x\r\n", f.size, f.hash);
    out += f.name + numbers;
  }
  return out;
}

bool parse_course_manifest(std::string_view text,
                           std::vector<manifest_entry>& files, int& line,
                           std::string& reason) {
  const std::vector<std::string_view> lines = text_lines(text);
  files.clear();
  if (lines.empty() || lines[0] != course_manifest_heading) {
    line = 1;
    reason = "does not start with \"ZEL MATH COURSE FILES\"";
    return false;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string entry(lines[i]);
    char name[64];
    uintmax_t size = 0;
    unsigned hash = 0;
    char rest = 0;
    // Exactly 3 conversions means nothing follows the hash: a ninth hexadecimal digit or a
    // trailing blank lands in rest and makes it 4.
    if (std::sscanf(entry.c_str(), "%63s %ju %8x%c", name, &size, &hash,
                    &rest) != 3 ||
        entry.size() > 80) {
      line = static_cast<int>(i) + 1;
      reason = "is not a line \"name size hash\"";
      return false;
    }
    // Entries read before a bad line stay in files, so the list counts only when the result is
    // true.
    files.push_back({name, size, hash});
  }
  return true;
}
