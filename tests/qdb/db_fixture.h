// A real database file for tests, written through the writer interface the way
// an analyser writes one: files with their entities and references (each
// written with its inverse), inactive ranges and whatever else the writer
// takes, for any language, also those that have no analyser. The process has
// one open database, so one DbFixture lives at a time.
//
//   DbFixture db(4);                       // a C++ database in a temporary folder
//   db.begin();
//   QdbWEntity *file = db.file("a.c", "c code file");
//   QdbWEntity *f = db.entity("f", "c function");
//   db.ref(file, f, "c define", 3, 5);
//   db.endFile();
//   db.end();                              // the entity index now holds a.c and f
//   QdbEntity *e = dbEntity("f");
//
//   db.oneFile("b.c", "c code file", {{"g", "c function"}, {"n", "c parameter", "g"}});  // entities alone
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"

// The id of the entity or reference kind with that long name (any case); 0 when none has it. The
// names are indexed once: the registry never changes, and fixtures look kinds up for every reference.
int32_t kindId(const char *longName);

// A language code (1..10) for files of a kind's language: Ada 95, C++, Fortran 90, Java, Jovial, Pascal.
int languageCodeOfKind(int32_t kind);

// The first entity of the open database, in id order, with that name (and kind long name, when given).
QdbEntity *dbEntity(const char *name, const char *kind = nullptr);

// An entity to write without references; the parent names one written before it in the same list.
struct NewEntity {
  const char *name, *kind;
  const char *parent = nullptr, *longName = nullptr, *externalName = nullptr, *typeText = nullptr;
};

// The start of the layers a test program links, which each fixture calls first: the whole system's
// (qdb_test_support, tests/qdb/whole_start.cpp) or a layer's own (project_test_support).
void qdbTestStart();

class DbFixture {
 public:
  // Creates dir()/test.qdb of a language code (1..10) and opens it; DbFixture(0, mask) makes a multi-language one.
  explicit DbFixture(int languageCode, uint32_t multiLanguageMask = 0);
  ~DbFixture();
  DbFixture(const DbFixture &) = delete;
  DbFixture &operator=(const DbFixture &) = delete;

  const std::string &dir() const { return temp_.path(); }                   // the temporary folder
  const std::string &dbPath() const { return dbPath_; }                     // the database file
  std::string path(const std::string &relative) const { return temp_.at(relative); }  // a name below dir()

  void begin() { EXPECT_EQ(qdbDbUpdateBegin(), QDB_OK); }  // starts an update
  void end() { qdbDbUpdateEnd(); }                          // ends it: the written files are indexed

  // Begins a file dir()/relative (an absolute name is kept) of a file kind; its own entity. The file
  // joins the project's files first, as analysed files do (a multi-language database has no such table).
  // The language code is the fixture's, or the kind's language in a multi-language database.
  QdbWEntity *file(const std::string &relative, const char *fileKind);
  // A new entity of the current file.
  QdbWEntity *entity(const char *name, const char *kind, QdbWEntity *parent = nullptr, const char *longName = nullptr,
                     const char *typeText = nullptr, const char *externalName = nullptr);
  // A reference of a kind (long name) from one entity to another, and its inverse.
  void ref(QdbWEntity *from, QdbWEntity *to, const char *kind, int32_t line, int32_t column = 1);
  void endFile() { EXPECT_EQ(qdbWriteFileEnd(), QDB_OK); }  // stores the current file

  // Writes the entities into the current file, in order.
  void entities(std::initializer_list<NewEntity> list);
  // A whole update of one file that holds the entities.
  void oneFile(const std::string &relative, const char *fileKind, std::initializer_list<NewEntity> list);

  // Closes and opens the database again (entity handles are gone).
  void reopen();

  // The C fixture many tests draw or query, as one whole update: a.c, where main calls f at 4:3,
  // g at 5:3 and f again at 6:3.
  void mainCallsFAndG();

 private:
  TempDir temp_;
  std::string dbPath_;
  int language_;
};
