// The Ada sample project (samples/ada_calc) as an Ada 95 project of its own: the sample's files
// copied into a temporary folder (an update test touches one), a database made with
// adaProjDbCreate over the install home's predefined library, and analysed by qoradaAnalyze with
// the semantic reports on. The facts the database then holds, read as texts for tables.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/base/test_support.h"

struct AdaProjectRun {
  std::vector<AdaMessage> messages;  // every message of the last run
  std::map<std::string, int> parsed;  // base name of each file parsed by the last run, and how often
  std::map<int, int> codeCounts;     // messages of each code
};

class AdaSampleProject {
 public:
  // Copies the files of the sample folder (all when none are named) and makes the project.
  explicit AdaSampleProject(const std::string &sampleFolder);
  ~AdaSampleProject();
  AdaSampleProject(const AdaSampleProject &) = delete;
  AdaSampleProject &operator=(const AdaSampleProject &) = delete;

  int analyze(bool rebuild);  // qoradaAnalyze's status; run holds what it reported
  std::string path(const std::string &name) const { return dir.at(name); }
  std::vector<std::string> files;  // the copies, sorted
  AdaProjectRun run;

 private:
  TempDir dir;
};

// Facts of the open database, each one text, sorted.
struct AdaDbFacts {
  std::vector<std::string> units;        // "Long.Name  kind" of every library unit, once
  // A parent that is a file entity is named by its base name.
  std::vector<std::string> subprograms;  // "Long.Name  kind  parent  (parameters)"
  std::vector<std::string> calls;        // "caller -> callee  file:line  kind"
  std::vector<std::string> withs;        // "unit -> withed  file:line  kind"
  std::vector<std::string> metrics;      // "Long.Name  Cyclomatic Essential CountPath Knots" of each with a Cyclomatic
  bool operator==(const AdaDbFacts &) const = default;
};
AdaDbFacts adaDbFacts();
std::ostream &operator<<(std::ostream &out, const AdaDbFacts &f);
