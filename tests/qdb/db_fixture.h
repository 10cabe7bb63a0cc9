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
#include "programs/start.h"
#include "project/settings.h"
#include "qdb/db.h"
#include "qdb/entity.h"
#include "qdb/file_record.h"
#include "qdb/head.h"
#include "qdb/kind.h"
#include "qdb/kind_registry.h"
#include "qdb/status.h"
#include "qdb/writer.h"
#include "tests/base/test_support.h"

// The id of the entity or reference kind with that long name (any case); 0 when none has it. The
// names are indexed once: the registry never changes, and fixtures look kinds up for every reference.
inline int32_t kindId(const char *longName) {
  static const std::unordered_map<std::string, int32_t> byName = [] {
    qdb_kInit();
    std::unordered_map<std::string, int32_t> names;
    for (int pass = 0; pass < 2; pass++) {  // entity kinds first: they win a shared name
      int32_t *ids = nullptr;
      int count = pass == 0 ? qdb_kListEntity(&ids) : qdb_kListReference(&ids);
      for (int i = 0; i < count; i++)
        if (const char *name = qdb_kNameLong(ids[i])) names.emplace(strLowerTemp(name), ids[i]);
      memFree(ids, "kindId");
    }
    return names;
  }();
  auto found = byName.find(strLowerTemp(longName ? longName : ""));
  if (found != byName.end()) return found->second;
  ADD_FAILURE() << "no kind named " << longName;
  return 0;
}

// A language code (1..10) for files of a kind's language: Ada 95, C++, Fortran 90, Java, Jovial, Pascal.
inline int languageCodeOfKind(int32_t kind) {
  switch (qdbKindLanguage(kind)) {
    case QDB_LANG_ADA: return QDB_CODE_ADA95;
    case QDB_LANG_C: return QDB_CODE_CPP;
    case QDB_LANG_FORTRAN: return QDB_CODE_FORTRAN90;
    case QDB_LANG_JAVA: return QDB_CODE_JAVA;
    case QDB_LANG_JOVIAL: return QDB_CODE_JOVIAL;
    case QDB_LANG_PASCAL: return QDB_CODE_PASCAL;
    default: return 0;
  }
}

// The first entity of the open database, in id order, with that name (and kind long name, when given).
inline QdbEntity *dbEntity(const char *name, const char *kind = nullptr) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  int32_t kindWanted = kind ? kindId(kind) : 0;
  for (int32_t i = 0; i < count; i++) {
    QdbFEntity *fe = all[i]->fentityCount ? all[i]->fentities[0] : nullptr;
    if (fe && strCmp(fe->name, name) == 0 && (!kindWanted || fe->kind == kindWanted)) return all[i];
  }
  return nullptr;
}

// An entity to write without references; the parent names one written before it in the same list.
struct NewEntity {
  const char *name, *kind;
  const char *parent = nullptr, *longName = nullptr, *externalName = nullptr, *typeText = nullptr;
};

class DbFixture {
 public:
  // Creates dir()/test.qdb of a language code (1..10) and opens it; DbFixture(0, mask) makes a multi-language one.
  explicit DbFixture(int languageCode, uint32_t multiLanguageMask = 0) : language_(languageCode) {
    qorvexStart(nullptr);
    dbPath_ = temp_.at("test.qdb");
    qdbDbClose();  // a database a failed test left open
    if (multiLanguageMask) {
      EXPECT_EQ(qdbDbCreateML(dbPath_.c_str(), multiLanguageMask, 0), QDB_OK);
    } else {
      EXPECT_EQ(qdbDbCreate(dbPath_.c_str(), languageCode), QDB_OK);
      EXPECT_EQ(qdbDbOpen(dbPath_.c_str()), QDB_OK);
    }
  }
  ~DbFixture() {
    while (qdb_wfileCurrent()) qdbWriteFileEnd();
    if (qdbDbIsUpdating()) qdbDbUpdateEnd();
    qdbDbClose();
  }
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
  QdbWEntity *file(const std::string &relative, const char *fileKind) {
    std::string name = !relative.empty() && relative[0] == '/' ? relative : path(relative);
    if (!qdbDbIsML() && !qdb_pFileFind(name.c_str())) qdb_pFileAdd(name.c_str());
    int32_t kind = kindId(fileKind);
    int code = language_ ? language_ : languageCodeOfKind(kind);
    QdbWEntity *own = qdbWriteFileBegin(name.c_str(), nullptr, kind, code);
    EXPECT_NE(own, nullptr) << name;
    return own;
  }
  // A new entity of the current file.
  QdbWEntity *entity(const char *name, const char *kind, QdbWEntity *parent = nullptr, const char *longName = nullptr,
                     const char *typeText = nullptr, const char *externalName = nullptr) {
    QdbWEntity *e = qdbWriteEntity(name, longName, externalName, typeText, kindId(kind), parent);
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
  // A reference of a kind (long name) from one entity to another, and its inverse.
  void ref(QdbWEntity *from, QdbWEntity *to, const char *kind, int32_t line, int32_t column = 1) {
    qdbWriteReference(from, to, kindId(kind), line, column, nullptr, 0);
  }
  void endFile() { EXPECT_EQ(qdbWriteFileEnd(), QDB_OK); }  // stores the current file

  // Writes the entities into the current file, in order.
  void entities(std::initializer_list<NewEntity> list) {
    std::vector<std::pair<std::string, QdbWEntity *>> written;
    for (const NewEntity &n : list) {
      QdbWEntity *parent = nullptr;
      for (auto it = written.rbegin(); n.parent && it != written.rend() && !parent; ++it)
        if (it->first == n.parent) parent = it->second;
      EXPECT_TRUE(!n.parent || parent) << "no parent " << n.parent << " before " << n.name;
      written.emplace_back(n.name, entity(n.name, n.kind, parent, n.longName, n.typeText, n.externalName));
    }
  }
  // A whole update of one file that holds the entities.
  void oneFile(const std::string &relative, const char *fileKind, std::initializer_list<NewEntity> list) {
    begin();
    file(relative, fileKind);
    entities(list);
    endFile();
    end();
  }

  // Closes and opens the database again (entity handles are gone).
  void reopen() {
    qdbDbClose();
    EXPECT_EQ(qdbDbOpen(dbPath_.c_str()), QDB_OK);
  }

 private:
  TempDir temp_;
  std::string dbPath_;
  int language_;
};
