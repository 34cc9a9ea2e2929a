// Reading and adding to the history of attempts.
#include "attempt_history.h"

#include <cstdio>

#include "dos_text.h"
#include "record_file.h"

namespace {

// Turns each start and each finished attempt into one line of "key=value" words, and turns such
// lines back into records. Writing goes through start_line or attempt_line, whose result
// add_to_history appends. Reading goes from read_history_at to take_history, which tries each line
// as a start and then as an attempt. The writers and readers share the version number, the key
// order and the name's encoding, so a change to one side needs the same change to the other. A
// line that fits neither kind is counted as damaged, and reading goes on.
constexpr int record_version = 1;
// 2^40 is 1099511627776, which has 13 digits, so number() can read it within its length limit.
constexpr int64_t latest_time = int64_t{1} << 40;  // calendar seconds
constexpr int most_seconds = 1'000'000;

std::string hex(uint64_t value, int digits) {
  char text[20];
  std::snprintf(text, sizeof text, "%0*llx", digits,
                static_cast<unsigned long long>(value));
  return text;
}

// The name's bytes as they can stand in a line of words: a blank, "%",
// "=", control characters and the PC's own characters as %XX.
std::string encoded(std::string_view name) {
  // "Ann Lee" becomes "Ann%20Lee". Encoding the blank keeps the name one word, since fields()
  // splits at blanks, and encoding "%" itself lets decoded() undo the result exactly.
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '%' || c == '=') {
      out += '%' + hex(byte, 2);
    } else {
      out += c;
    }
  }
  return out;
}

// Takes lower-case digits only, as hex() writes them; "A" to "F" give -1 and so make the record
// damaged.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A "%" needs two characters after it: "%4" at the end of the text is refused, "%41" gives
    // "A".
    if (i + 2 >= text.size()) return {};
    const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
    if (high < 0 || low < 0) return {};
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::optional<int64_t> number(std::string_view text, int64_t low,
                              int64_t high) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // At most 13 digits are taken, so the sum below cannot overflow 64 bits. A lone "-" is empty by
  // now and is refused too.
  if (text.empty() || text.size() > 13) return {};
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return {};
  return value;
}

// The length must match exactly; the 16 digits asked for a fingerprint just fill 64 bits.
std::optional<uint64_t> hex_number(std::string_view text, size_t digits) {
  if (text.size() != digits) return {};
  uint64_t value = 0;
  for (const char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return {};
    value = value * 16 + static_cast<uint64_t>(d);
  }
  return value;
}

// The words of a record after its kind and version, each "key=value", in
// the order `keys` gives; nothing when the line is not that record.
template <size_t n>
std::optional<std::array<std::string_view, n>> fields(
    std::string_view line, std::string_view kind,
    const std::array<std::string_view, n>& keys) {
  // The blank after the version is part of the match, so version 1 does not accept a line of
  // version 10.
  const std::string head =
      std::string(kind) + " " + std::to_string(record_version) + " ";
  const auto text = checked_text(line);
  if (!text || !text->starts_with(head)) return {};
  std::string_view rest = text->substr(head.size());
  std::array<std::string_view, n> values;
  for (size_t k = 0; k < n; ++k) {
    const size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    // The "=" must follow the key at once, but the value may be empty, as it is for an attempt
    // with an empty name.
    if (!word.starts_with(keys[k]) || word.size() < keys[k].size() + 1 ||
        word[keys[k].size()] != '=') {
      return {};
    }
    values[k] = word.substr(keys[k].size() + 1);
    // The last key must end the line and every earlier one must be followed by a blank, so missing
    // and extra words are both refused.
    if ((end == std::string_view::npos) != (k + 1 == n)) return {};
    if (end != std::string_view::npos) rest.remove_prefix(end + 1);
  }
  return values;
}

constexpr std::array<std::string_view, 2> start_keys = {"at", "allowed"};
// attempt_line writes its words in this order, and take_attempt picks values by position: 0 is
// "started", 9 is "name".
constexpr std::array<std::string_view, 10> attempt_keys = {
    "started", "ended",   "allowed", "left", "status",
    "answers", "correct", "topics",  "print", "name"};

std::optional<attempt_start> take_start(std::string_view line) {
  const auto f = fields(line, "start", start_keys);
  if (!f) return {};
  const auto at = number((*f)[0], 0, latest_time);
  const auto allowed = number((*f)[1], 0, most_seconds);
  if (!at || !allowed) return {};
  return attempt_start{*at, static_cast<int>(*allowed)};
}

std::optional<kept_attempt> take_attempt(std::string_view line) {
  const auto f = fields(line, "attempt", attempt_keys);
  if (!f) return {};
  kept_attempt a;
  // A dash marks a start that was not recorded; a.started then keeps its default.
  if ((*f)[0] != "-") {
    const auto started = number((*f)[0], 0, latest_time);
    if (!started) return {};
    a.started = *started;
  }
  const auto ended = number((*f)[1], 0, latest_time);
  const auto allowed = number((*f)[2], 0, most_seconds);
  // The time left may be below zero, unlike the time allowed.
  const auto left = number((*f)[3], -most_seconds, most_seconds);
  const auto status = number((*f)[4], 0, 99);
  if (!ended || !allowed || !left || !status) return {};
  a.ended = *ended;
  a.allowed = static_cast<int>(*allowed);
  a.left = static_cast<int>(*left);
  a.status = static_cast<int>(*status);
  const std::string_view codes = (*f)[5];
  if (codes.size() != question_count) return {};
  for (int i = 0; i < question_count; ++i) {
    if (codes[i] < '0' || codes[i] > '9') return {};
    a.answers[i] = codes[i] - '0';
  }
  if ((*f)[6] != "-") {
    const auto correct = number((*f)[6], 0, question_count);
    if (!correct) return {};
    a.correct = static_cast<int>(*correct);
  }
  if ((*f)[7] != "-") {
    // Topics count from 1, so element 0 stays zero and is not stored.
    std::array<int, 7> topics{};
    std::string_view list = (*f)[7];
    for (int t = 1; t <= 6; ++t) {
      const size_t comma = list.find(',');
      // Six counts need exactly five commas: "3,4,5,0,2,1" passes, and five or seven counts are
      // refused.
      if ((comma == std::string_view::npos) != (t == 6)) return {};
      const auto count = number(list.substr(0, comma), 0, question_count);
      if (!count) return {};
      topics[t] = static_cast<int>(*count);
      if (comma != std::string_view::npos) list.remove_prefix(comma + 1);
    }
    a.topic_correct = topics;
  }
  const auto print = hex_number((*f)[8], 16);
  const auto name = decoded((*f)[9]);
  if (!print || !name) return {};
  a.fingerprint = *print;
  a.name = *name;
  return a;
}

}  // namespace

uint64_t score_fingerprint(std::string_view bytes) {
  // The 64-bit FNV-1a hash: XOR first, then multiply, wrapping at 64 bits. Fingerprints are kept
  // in the history, so other constants or another order would no longer match those already
  // written.
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash;
}

std::string start_line(const attempt_start& start) {
  return checked_line("start " + std::to_string(record_version) +
                    " at=" + std::to_string(start.at) +
                    " allowed=" + std::to_string(start.allowed));
}

std::string attempt_line(const kept_attempt& a) {
  std::string codes;
  for (const int code : a.answers) {
    // Each answer must take exactly one digit, because the reader finds question i at character i;
    // a code outside 0 to 9 is written as 0.
    codes += static_cast<char>('0' + (code >= 0 && code <= 9 ? code : 0));
  }
  std::string topics = "-";
  if (a.topic_correct) {
    topics.clear();
    for (int t = 1; t <= 6; ++t) {
      if (t > 1) topics += ',';
      topics += std::to_string((*a.topic_correct)[t]);
    }
  }
  return checked_line(
      "attempt " + std::to_string(record_version) +
      " started=" + (a.started ? std::to_string(*a.started) : "-") +
      " ended=" + std::to_string(a.ended) +
      " allowed=" + std::to_string(a.allowed) +
      " left=" + std::to_string(a.left) +
      " status=" + std::to_string(a.status) + " answers=" + codes +
      " correct=" + (a.correct ? std::to_string(*a.correct) : "-") +
      " topics=" + topics + " print=" + hex(a.fingerprint, 16) +
      " name=" + encoded(a.name));
}

attempt_history take_history(std::string_view bytes) {
  attempt_history history;
  for (const std::string_view line : text_lines(bytes)) {
    if (line.empty()) continue;
    if (const auto start = take_start(line)) {
      // A later start replaces an earlier one that no attempt followed. The last fingerprint is
      // set only while an attempt is the newest good record.
      history.current_start = start;
      history.last_fingerprint.reset();
    } else if (auto attempt = take_attempt(line)) {
      history.last_fingerprint = attempt->fingerprint;
      // A finished attempt closes the start before it, so current_start is set only when a start
      // is the newest good record.
      history.current_start.reset();
      history.attempts.push_back(std::move(*attempt));
    } else {
      // A damaged line leaves the current start and last fingerprint as they were.
      ++history.damaged_lines;
    }
  }
  return history;
}

bool read_history_at(int folder, attempt_history& history, std::string& bytes,
                     std::string& problem) {
  // Cleared first, so a failed read leaves an empty history and not the caller's old one.
  history = {};
  if (!read_record_file(folder, history_file_name, "history of attempts",
                        history_size_limit, bytes, problem)) {
    return false;
  }
  history = take_history(bytes);
  // Damaged lines still count as a successful read: the result is true, the good records are in
  // history, and problem carries the warning. Callers must look at problem as well as the result.
  if (history.damaged_lines > 0) {
    problem = damaged_record_problem("the history of attempts",
                                     history.damaged_lines);
  }
  return true;
}

std::string add_to_history(int folder, const std::string& line) {
  return add_record_line(folder, history_file_name, "history of attempts",
                         history_size_limit, line);
}
