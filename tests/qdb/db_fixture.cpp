// The database fixture's bodies, compiled once for every test that uses it.
#include "tests/qdb/db_fixture.h"

int32_t kindId(const char *longName) {
  // Built by the lambda on the first call and kept for the whole process. Keys are in lower case,
  // and lookups lower their name the same way.
  static const std::unordered_map<std::string, int32_t> byName = [] {
    qdb_kInit();
    std::unordered_map<std::string, int32_t> names;
    for (int pass = 0; pass < 2; pass++) {  // entity kinds first: they win a shared name
      int32_t *ids = nullptr;
      int count = pass == 0 ? qdb_kListEntity(&ids) : qdb_kListReference(&ids);
      // emplace leaves an existing key alone, which is what lets the first pass win. Kinds without
      // a long name are skipped.
      for (int i = 0; i < count; i++)
        if (const char *name = qdb_kNameLong(ids[i])) names.emplace(strLowerTemp(name), ids[i]);
      memFree(ids, "kindId");
    }
    return names;
  }();
  auto found = byName.find(strLowerTemp(longName ? longName : ""));
  if (found != byName.end()) return found->second;
  // The failure does not stop the test: it goes on with kind 0.
  ADD_FAILURE() << "no kind named " << longName;
  return 0;
}

int languageCodeOfKind(int32_t kind) {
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

QdbEntity *dbEntity(const char *name, const char *kind) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  // Zero stands for any kind, so the name alone decides.
  int32_t kindWanted = kind ? kindId(kind) : 0;
  for (int32_t i = 0; i < count; i++) {
    // Name and kind are read from the entity's first per-file record; an entity without one cannot
    // match.
    QdbFEntity *fe = all[i]->fentityCount ? all[i]->fentities[0] : nullptr;
    if (fe && strCmp(fe->name, name) == 0 && (!kindWanted || fe->kind == kindWanted)) return all[i];
  }
  return nullptr;
}

DbFixture::DbFixture(int languageCode, uint32_t multiLanguageMask) : language_(languageCode) {
  qdbTestStart();
  dbPath_ = temp_.at("test.qdb");
  // Comes before the creation because the process holds only one open database.
  qdbDbClose();  // a database a failed test left open
  if (multiLanguageMask) {
    EXPECT_EQ(qdbDbCreateML(dbPath_.c_str(), multiLanguageMask, 0), QDB_OK);
  } else {
    EXPECT_EQ(qdbDbCreate(dbPath_.c_str(), languageCode), QDB_OK);
    EXPECT_EQ(qdbDbOpen(dbPath_.c_str()), QDB_OK);
  }
}

// Files may still be open when an assertion ended the test early, so they are ended first, then
// the update, then the database. temp_ is destroyed after this body, when the database is already
// closed.
DbFixture::~DbFixture() {
  while (qdb_wfileCurrent()) qdbWriteFileEnd();
  if (qdbDbIsUpdating()) qdbDbUpdateEnd();
  qdbDbClose();
}

QdbWEntity *DbFixture::file(const std::string &relative, const char *fileKind) {
  std::string name = !relative.empty() && relative[0] == '/' ? relative : path(relative);
  // The lookup keeps a file that is written again from being added twice.
  if (!qdbDbIsML() && !qdb_pFileFind(name.c_str())) qdb_pFileAdd(name.c_str());
  int32_t kind = kindId(fileKind);
  int code = language_ ? language_ : languageCodeOfKind(kind);
  QdbWEntity *own = qdbWriteFileBegin(name.c_str(), nullptr, kind, code);
  EXPECT_NE(own, nullptr) << name;
  return own;
}

QdbWEntity *DbFixture::entity(const char *name, const char *kind, QdbWEntity *parent, const char *longName,
                              const char *typeText, const char *externalName) {
  // The writer takes the external name before the type text, the reverse of this method's own
  // order. Both are plain strings, so a swap would compile.
  QdbWEntity *e = qdbWriteEntity(name, longName, externalName, typeText, kindId(kind), parent);
  EXPECT_NE(e, nullptr) << name;
  return e;
}

void DbFixture::ref(QdbWEntity *from, QdbWEntity *to, const char *kind, int32_t line, int32_t column) {
  qdbWriteReference(from, to, kindId(kind), line, column, nullptr, 0);
}

void DbFixture::entities(std::initializer_list<NewEntity> list) {
  std::vector<std::pair<std::string, QdbWEntity *>> written;
  for (const NewEntity &n : list) {
    QdbWEntity *parent = nullptr;
    // Searching from the back gives the nearest earlier entity when a name repeats: in f, n, f, n
    // with parent f, the second n goes under the second f.
    for (auto it = written.rbegin(); n.parent && it != written.rend() && !parent; ++it)
      if (it->first == n.parent) parent = it->second;
    EXPECT_TRUE(!n.parent || parent) << "no parent " << n.parent << " before " << n.name;
    written.emplace_back(n.name, entity(n.name, n.kind, parent, n.longName, n.typeText, n.externalName));
  }
}

void DbFixture::oneFile(const std::string &relative, const char *fileKind, std::initializer_list<NewEntity> list) {
  begin();
  file(relative, fileKind);
  entities(list);
  endFile();
  end();
}

void DbFixture::reopen() {
  qdbDbClose();
  EXPECT_EQ(qdbDbOpen(dbPath_.c_str()), QDB_OK);
}

void DbFixture::mainCallsFAndG() {
  begin();
  QdbWEntity *file = this->file("a.c", "c code file");
  QdbWEntity *main = entity("main", "c function");
  QdbWEntity *f = entity("f", "c function");
  QdbWEntity *g = entity("g", "c function");
  ref(file, main, "c define", 1, 5);
  ref(file, f, "c define", 2, 5);
  ref(file, g, "c define", 3, 5);
  // Two references to f and one to g let tests tell calls from called functions: three calls, two
  // callees.
  ref(main, f, "c call", 4, 3);
  ref(main, g, "c call", 5, 3);
  ref(main, f, "c call", 6, 3);
  endFile();
  end();
}
