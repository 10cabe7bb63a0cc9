// The Ada sample project (samples/ada_calc) as an Ada 95 project of its own: the sample's files
// copied into a temporary folder (an update test touches one), a database made with
// adaProjDbCreate over the install home's predefined library, and analysed by qoradaAnalyze with
// the semantic reports on (tests/ada/runtime_project.h). The facts the database then holds, read as
// texts for tables.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ada/runtime_project.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/base/test_support.h"

// The sample's files copied into a folder of their own, and the project of the copies.
class AdaSampleProject {
  TempDir sources_;

 public:
  explicit AdaSampleProject(const std::string &sampleFolder);
  std::string path(const std::string &name) const { return sources_.at(name); }
  int analyze(bool rebuild) { return project.analyze(rebuild); }
  std::vector<std::string> files;  // the copies, sorted
  AdaProjectAnalysis project;
  const AdaRunRecord &run = project.run;  // what the last analysis reported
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
