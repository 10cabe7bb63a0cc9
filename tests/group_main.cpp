// The main of a test program that holds several test sources (QORVEX_SOURCE_GROUPS in tests/CMakeLists.txt):
// "--qorvex_source=<folder>/<name>_test.cpp" runs only the tests that source defines, so that each source
// stays a ctest entry of its own, run in a process of its own; a --gtest_filter given too narrows the
// choice further. Without it every test of the program runs, the filter applied as usual.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#ifndef QORVEX_GROUP_SOURCES
#error "QORVEX_GROUP_SOURCES names the program's test sources, separated by ','"
#endif

namespace {

std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

bool endsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// GoogleTest's wildcards: '*' any text, '?' any one character.
bool wildcardMatch(const char *pattern, const char *name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return wildcardMatch(pattern + 1, name) || (*name && wildcardMatch(pattern, name + 1));
  return *name && (*pattern == '?' || *pattern == *name) && wildcardMatch(pattern + 1, name + 1);
}

bool anyMatches(const std::string &patterns, const std::string &name) {
  for (const std::string &pattern : split(patterns, ':'))
    if (wildcardMatch(pattern.c_str(), name.c_str())) return true;
  return false;
}

// GoogleTest's filter: positive patterns, then after '-' the negative ones.
bool filterMatches(const std::string &filter, const std::string &name) {
  const size_t dash = filter.find('-');
  std::string positive = filter.substr(0, dash);
  if (positive.empty()) positive = "*";
  return anyMatches(positive, name) && (dash == std::string::npos || !anyMatches(filter.substr(dash + 1), name));
}

}  // namespace

int main(int argc, char **argv) {
  const char *const option = "--qorvex_source=";
  std::string source;
  int kept = 1;
  for (int i = 1; i < argc; i++) {
    if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
      source = argv[i] + std::strlen(option);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  ::testing::InitGoogleTest(&argc, argv);
  if (source.empty()) return RUN_ALL_TESTS();

  // Every test must belong to one of the program's sources, else no entry would run it.
  const std::vector<std::string> sources = split(QORVEX_GROUP_SOURCES, ',');
  const std::string filter = GTEST_FLAG_GET(filter);
  std::string chosen;
  int ofSource = 0;
  const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); i++) {
    const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); j++) {
      const ::testing::TestInfo &test = *suite.GetTestInfo(j);
      const std::string file = test.file() ? test.file() : "";
      bool known = false;
      for (const std::string &s : sources) known = known || endsWith(file, "/" + s);
      if (!known) {
        std::fprintf(stderr, "%s.%s (%s) belongs to none of the program's sources\n", test.test_suite_name(),
                     test.name(), file.c_str());
        return 1;
      }
      if (!endsWith(file, "/" + source)) continue;
      ofSource++;
      const std::string name = std::string(test.test_suite_name()) + "." + test.name();
      if (filterMatches(filter, name)) chosen += (chosen.empty() ? "" : ":") + name;
    }
  }
  if (ofSource == 0) {
    std::fprintf(stderr, "the program holds no test of %s\n", source.c_str());
    return 1;
  }
  GTEST_FLAG_SET(filter, chosen.empty() ? "-*" : chosen);
  return RUN_ALL_TESTS();
}
