// A small C++ project for the publishing tests, written through the database
// writer the way the analyser writes one, with its source files on disk. Its
// names exercise escaping: a folder "it's & <odd>", a file B.c beside a.c, two
// x files in different folders, a function operator<, a class vector<int> and
// an object a&b. Every reference stands where its name stands in the text, so
// pages that show source lines and link names can be checked against it.
// The sources are fixtures, not programs: they need not compile.
//
//   PublishTest: SampleProject sample(*db); sample.write(); publish();
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"
#include "tests/publish/publish_fixture.h"

struct SampleSource {
  const char *path;  // below the database's folder
  const char *text;
};

extern const SampleSource kSampleSources[5];

class SampleProject {
 public:
  explicit SampleProject(DbFixture &db) : db_(db) {}

  // The sources on disk and the project written into the open database.
  void write();

  // Line and column (from 1) of the first occurrence of a name in a source's text.
  static std::pair<int, int> position(const std::string &path, const std::string &name);

 private:
  struct Where {
    int line, column;
  };

  static void makeParents(const std::string &path);
  Where at(const std::string &path, const std::string &name);
  QdbWEntity *entity(const char *name, const char *kind, QdbWEntity *parent = nullptr);
  void refAt(QdbWEntity *from, QdbWEntity *to, const char *kind, Where where);
  // The current file defines name, found in its text; metrics of a function go with it.
  QdbWEntity *define(QdbWEntity *file, const char *name, const char *kind, const char *textName);
  void include(QdbWEntity *file, const std::string &path);
  void metric(QdbWEntity *e, const char *name, int value);
  void fileMetrics(QdbWEntity *file, const std::string &path);
  template <typename Body>
  void writeSmallFile(const char *path, Body body);
  void writeHeader();
  void writeA();

  DbFixture &db_;
  std::string current_;
};

// A small Ada 95 project in the open database: package P (declaration and body) with a procedure Q,
// its sources on disk; the comment on Q's declaration needs escaping.
void writeAdaSample(DbFixture &db);
