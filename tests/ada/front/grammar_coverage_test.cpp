// Every rule of the Ada grammar is reduced: the hand-written Ada 95 corpus of
// tests/fixtures/ada/grammar (every construct of the language, without a
// syntax error), its error corpus (the error productions, each file with a
// syntax error) and the runtime's Ada 95 part are parsed with every action and
// the recording double by a copy of the parser that counts its reductions; the
// rules come from bison's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/front/parse_run.h"

std::vector<long> reductions;  // by the report's rule number
void adaGrammarRuleReduced(int rule) {
  if (rule >= 0 && size_t(rule) < reductions.size()) reductions[size_t(rule)]++;
}

namespace {

// The rules of the report's "Grammar" section, by number: "lhs: rhs".
std::vector<std::string> grammarRules() {
  std::ifstream in(ADA_GRAMMAR_REPORT);
  std::vector<std::string> rules;
  const std::regex first(R"(^\s*(\d+) (\S+): (.*)$)"), alternative(R"(^\s*(\d+)\s+\| (.*)$)");
  std::string line, lhs;
  bool inGrammar = false;
  while (std::getline(in, line)) {
    if (line == "Grammar") inGrammar = true;
    if (line.starts_with("Terminals")) break;
    if (!inGrammar) continue;
    std::smatch m;
    std::string rhs;
    if (std::regex_match(line, m, first)) {
      lhs = m[2];
      rhs = m[3];
    } else if (std::regex_match(line, m, alternative)) {
      rhs = m[2];
    } else {
      continue;
    }
    const size_t number = std::stoul(m[1]);
    if (rules.size() <= number) rules.resize(number + 1);
    rules[number] = lhs + ": " + rhs;
  }
  return rules;
}

std::vector<std::string> errors;  // the current file's syntax messages
void messages(int code, const char *, int line, float, const char *text) {
  if (code == QORADA_MSG_ERROR) errors.push_back(std::to_string(line) + ": " + text);
}
void noHook(const CntRecord *) {}

// The syntax messages of each file, parsed in order as one analysis run.
std::map<std::string, std::vector<std::string>> parseAll(const std::vector<std::string> &paths) {
  std::map<std::string, std::vector<std::string>> parsed;
  ParseRun run(messages, noHook, false);
  for (const std::string &path : paths) {
    errors.clear();
    if (run.parse(path) < 0) ADD_FAILURE() << path;
    parsed[path] = errors;
  }
  return parsed;
}

std::vector<std::string> adaFilesIn(const std::string &folder) {
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".ada") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

const std::string kCorpus = std::string(QORVEX_TEST_FIXTURES) + "/ada/grammar";

// The rules not reduced, shown one a line.
std::string unreduced(const std::vector<std::string> &rules) {
  std::string shown;
  for (size_t r = 1; r < rules.size(); r++)
    if (reductions[r] == 0) shown += "  " + std::to_string(r) + " " + rules[r] + "\n";
  return shown;
}

TEST(GrammarCoverage, EveryRuleIsReduced) {
  const std::vector<std::string> rules = grammarRules();
  ASSERT_GT(rules.size(), 600u);
  reductions.assign(rules.size(), 0);

  // The corpus parses without a syntax error; each file of the error corpus has one.
  for (const auto &[path, messages] : parseAll(adaFilesIn(kCorpus)))
    EXPECT_EQ(messages, std::vector<std::string>{}) << path;
  for (const auto &[path, messages] : parseAll(adaFilesIn(kCorpus + "/errors"))) EXPECT_FALSE(messages.empty()) << path;
  const std::string byCorpus = unreduced(rules);
  // The corpus alone is meant to reach every rule; the runtime is checked beside it.
  EXPECT_EQ(byCorpus, "") << "rules the corpus does not reduce";

  ADA_RUNTIME_OR_SKIP();
  const std::vector<std::string> &runtime = adaRuntimeAda95Files();
  ASSERT_GT(runtime.size(), 800u);
  parseAll(runtime);
  EXPECT_EQ(unreduced(rules), "") << "rules reduced nowhere";
}

}  // namespace
