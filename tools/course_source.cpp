/*
 * Reads course.txt into a course_texts by way of a table that ties each key to its target string
 * and its rule. One pass over the lines fills the values and notes where each key stood; then
 * missing keys are reported, and last the topic names are checked in pairs. Problems do not stop
 * the reading, so the returned texts are usable only if none was added.
 */
#include "course_source.h"

#include <array>
#include <functional>

namespace {

struct course_key {
  std::string name;
  std::string* value;
  std::function<std::string(std::string_view)> rule;
};

}  // namespace

course_texts parse_course_source(const source_file& file,
                                 problem_list& problems) {
  course_texts out;
  // The pointers lead into out, and the order matters: three keys come first, so topic t stands at
  // index 3 + t - 1.
  std::vector<course_key> keys = {
      {"id", &out.id, course_id_problem},
      {"test", &out.test_name, test_name_problem},
      {"title", &out.title, course_title_problem},
  };
  for (int t = 1; t <= topic_count_of_course; ++t) {
    keys.push_back({"topic " + std::to_string(t), &out.topics[t],
                    topic_name_problem});
  }
  std::vector<int> seen_at(keys.size(), 0);
  for (int i = 0; i < static_cast<int>(file.lines.size()); ++i) {
    const std::string& line = file.lines[i];
    if (is_comment(line) || is_blank(line)) continue;
    const size_t colon = line.find(':');
    // A line without a colon gets an empty key, which matches no entry, so the code after the
    // lookup can count on a colon.
    const std::string_view key =
        colon == std::string::npos ? std::string_view()
                                   : trim(std::string_view(line).substr(0, colon));
    size_t k = 0;
    while (k < keys.size() && keys[k].name != key) ++k;
    if (k == keys.size()) {
      problems.add(file.path, i + 1,
                   "is not a line \"id:\", \"test:\", \"title:\" or \"topic "
                   "N:\" (N from 1 to 6)");
      continue;
    }
    if (seen_at[k] != 0) {
      problems.add(file.path, i + 1,
                   "\"" + keys[k].name + ":\" is given twice (first at line " +
                       std::to_string(seen_at[k]) + ")");
      continue;
    }
    // Marked before the rule runs, so a refused value is not reported as missing too.
    seen_at[k] = i + 1;
    *keys[k].value = trim(std::string_view(line).substr(colon + 1));
    if (std::string problem = keys[k].rule(*keys[k].value); !problem.empty()) {
      problems.add(file.path, i + 1, problem);
    }
  }
  for (size_t k = 0; k < keys.size(); ++k) {
    if (seen_at[k] == 0) {
      problems.add(file.path, 0, "has no \"" + keys[k].name + ":\" line");
    }
  }
  for (int t = 2; t <= topic_count_of_course; t += 2) {
    const std::string problem =
        topic_pair_problem(out.topics[t - 1], out.topics[t]);
    // A pair is reported at its even topic, topic 4 at index 6; if that line is missing, the loop
    // above has already said so.
    const int line = seen_at[3 + t - 1];
    if (!problem.empty() && line != 0) problems.add(file.path, line, problem);
  }
  return out;
}
