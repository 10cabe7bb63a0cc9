// The GNAT runtime's sources as an Ada 95 project of the whole analysis chain, for the real-code
// tests and benchmarks: the runtime's files less those that declare a unit the install home's
// predefined library declares (System, Ada, Interfaces ...: each unit declared once), found by the
// pre-scan, or a unit the library declares inside one of its packages (the runtime's child generic
// Ada.Text_IO.Integer_IO is the library's Integer_IO of Ada.Text_IO); and one analysis of a file list as a project of its own, kept open for queries.
//
//   AdaProjectAnalysis run(adaRuntimeProjectFiles(true));   // GNAT.* only
//   EXPECT_EQ(run.status, 0);
//   run.log("GNAT.*");                                       // message counts to the test log
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/base/test_support.h"

// The units the install home's predefined library declares (lower case), by the pre-scan.
std::set<std::string> adaLibraryUnits();
// The packages and generic units (lower case) that a library package of the predefined library
// declares directly, by an analysis of the library alone: Ada.Text_IO.Integer_IO ...
std::set<std::string> adaLibraryNestedUnits();
// The files of the list that declare no unit of the predefined library (one of its units or of the
// units its library packages declare), nor are subunits of one, in the list's order.
std::vector<std::string> adaWithoutLibraryUnits(const std::vector<std::string> &files);
// The runtime's Ada 95 part so (gnatOnly: package GNAT and its descendants, gnat.ads and g-*).
std::vector<std::string> adaRuntimeProjectFiles(bool gnatOnly);

// Copies of the files in the folder, older than any analysis that reads them; their paths.
std::vector<std::string> adaCopiedFiles(const std::vector<std::string> &files, const std::string &folder);

// What the host heard of one analysis.
struct AdaRunRecord {
  std::map<int, int> codes;             // messages of each code
  std::vector<std::string> unknownExp;  // "file:line" of each "Unknown EXP module error."
  std::set<std::string> syntaxErrors;   // base names of the files the pre-scan found syntax errors in
  std::map<std::string, int> parsed;    // base names of the files parsed, and how often
  std::vector<AdaMessage> messages;     // every message but the progress reports
  std::string file;                     // the file being parsed
};

// A project of the files in a folder of its own over the install home's predefined library,
// analysed by a rebuild with the semantic reports on; the database stays open while it lives.
struct AdaProjectAnalysis {
  TempDir dir;
  std::vector<std::string> files;
  AdaRunRecord run;
  int status = -1;
  double seconds = 0;  // wall time of the rebuild

  explicit AdaProjectAnalysis(std::vector<std::string> sources, bool analyse = true);
  ~AdaProjectAnalysis();
  AdaProjectAnalysis(const AdaProjectAnalysis &) = delete;
  AdaProjectAnalysis &operator=(const AdaProjectAnalysis &) = delete;

  int analyze(bool rebuild);                            // qoradaAnalyze's status; run and seconds are its
  std::vector<std::string> filesWithoutEntity() const;  // of files, those the database has no file entity of
  void log(const char *what) const;                     // the run's figures on standard output
};
