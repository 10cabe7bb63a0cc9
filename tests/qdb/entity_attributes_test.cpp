/*
 * Exercises what can be asked of an entity: its several names, kind, parent, container, free text,
 * metric values, relation flags and library. Entities come from two sources. DbFixture writes a
 * database (begin, file, its entities and references, endFile, end) and dbEntity finds them again
 * afterwards, while Memory links records, file-entities and entities by hand for shapes that are
 * easier to state directly, such as an entity without file-entities. Relative names depend on all
 * the files of the open database, so those tests choose the set of files with care.
 */
#include "qdb/index/entity_attributes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/list.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/file_table.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric.h"
#include "qdb/store/storage.h"
#include "qdb/index/unique_names.h"
#include "qdb/index/writer.h"
#include "tests/qdb/db_fixture.h"

namespace {

// Turns null into a visible text, so that a missing value and an empty one compare as different,
// and so that std::string is never built from a null pointer.
std::string str(const char *text) { return text ? text : "(null)"; }

// Entities built in memory: records whose file-entities the test fills in,
// and entities over them (the primary file-entity first).
struct Memory {
  // Deques, because growing at the end leaves existing elements where they are. Files,
  // file-entities and entities point at each other, and keep() hands out pointers into the
  // strings; a vector would break these links when it reallocates.
  std::deque<QdbFile> files;
  std::deque<QdbFEntity> fentities;
  std::deque<std::vector<QdbFEntity *>> arrays;
  std::deque<QdbEntity> entities;
  std::deque<std::string> texts;

  ~Memory() {
    for (QdbFile &f : files) lsDestroy(f.libraries);  // the library lookup's cache
  }
  // The pointer stays good as long as the Memory lives. Null is passed through, so a test can
  // leave a field absent rather than empty.
  char *keep(const char *text) {
    if (!text) return nullptr;
    texts.emplace_back(text);
    return texts.back().data();
  }
  // Only the language is set. A test that needs the record's own file-entity, its count or its
  // flag fills them in itself, as PlainAccessors does.
  QdbFile *file(int32_t language) {
    QdbFile &f = files.emplace_back();
    f.language = language;
    return &f;
  }
  // The file-entity has no entity until it is passed to entity(). That holds for a parent too,
  // which is given here as a file-entity and needs an entity of its own before it can be answered
  // as one.
  QdbFEntity *fentity(QdbFile *file, const char *kind, const char *name, const char *longName = nullptr,
                      const char *freetext = nullptr, QdbFEntity *parent = nullptr) {
    QdbFEntity &fe = fentities.emplace_back();
    fe.file = file;
    fe.kind = kindId(kind);
    fe.name = keep(name);
    fe.longName = keep(longName);
    fe.freetext = keep(freetext);
    fe.parent = parent;
    return &fe;
  }
  // Moves the pieces into a vector that Memory owns, because the entity keeps a bare pointer to
  // the array. The entity is linked to itself as a ring of one, and each piece gets its back
  // pointer. An empty list is allowed and gives a count of 0.
  QdbEntity *entity(std::vector<QdbFEntity *> pieces) {
    std::vector<QdbFEntity *> &array = arrays.emplace_back(std::move(pieces));
    QdbEntity &e = entities.emplace_back();
    e.fentityCount = int32_t(array.size());
    e.fentities = array.data();
    e.ringNext = &e;
    for (QdbFEntity *fe : array) fe->entity = &e;
    return &e;
  }
  QdbEntity *entity(QdbFile *file, const char *kind, const char *name, const char *longName = nullptr) {
    return entity({fentity(file, kind, name, longName)});
  }
};

TEST(EntityAttributes, FreetextFields) {
  DbFixture db(4);
  db.begin();
  db.file("a.c", "c code file");
  QdbWEntity *f = db.entity("f", "c function");
  qdbWriteFreetext(f, QDB_FREETEXT_PARAMETERS, "int a@b");
  qdbWriteFreetext(f, QDB_FREETEXT_INIT_VALUE, "X");
  QdbWEntity *t = db.entity("T", "c typedef type");
  qdbWriteFreetext(t, QDB_FREETEXT_ATTR_ARRAY_INDEX_RANGES, "1..10");
  qdbWriteFreetext(t, QDB_FREETEXT_ATTR_ARRAY_COMPONENT_SIZE, "32");
  qdbWriteFreetext(t, QDB_FREETEXT_INLINE, "");
  QdbWEntity *macro = db.entity("M", "c macro", nullptr, nullptr, "1");
  qdbWriteFreetext(macro, QDB_FREETEXT_INIT_VALUE, "9");
  QdbWEntity *x = db.entity("x", "c object global");
  qdbWriteFreetext(x, QDB_FREETEXT_INIT_VALUE, "5");
  db.entity("plain", "c object global");
  QdbWEntity *ats = db.entity("ats", "c function");
  qdbWriteFreetext(ats, QDB_FREETEXT_PARAMETERS, "@a@@");  // "@" first, last and twice in a row
  db.endFile();
  db.end();

  QdbEntity *ef = dbEntity("f"), *et = dbEntity("T");
  // In the stored text a single "@" and a letter open a field, so an "@" inside a value is doubled
  // when written. "int a@b" and then "X" become "@P" + "int a@@b" + "@i" + "X". By the same rule
  // "@a@@" turns into "@@a@@@@" after its "@P".
  ASSERT_EQ(str(ef->fentities[0]->freetext), "@Pint a@@b@iX");
  EXPECT_EQ(str(dbEntity("ats")->fentities[0]->freetext), "@P@@a@@@@");
  // Fields are asked for by number: 4 gives the parameters, 2 the initial value, 8 the index
  // ranges, 7 the component size and 3 the inline field. Numbers whose field was not written
  // answer null, and so must 0 and -3.
  struct Case {
    QdbEntity *entity;
    int number;
    const char *value;
  } cases[] = {
      {ef, 4, "int a@@b"},  // the doubled "@" stays as stored
      {ef, 2, "X"},  {ef, 1, "(null)"}, {ef, 14, "(null)"}, {ef, 0, "(null)"}, {ef, -3, "(null)"},
      {et, 8, "1..10"}, {et, 7, "32"},  {et, 9, "(null)"},  {et, 3, ""},  // an empty value is not a missing one
      {dbEntity("plain"), 2, "(null)"}, {nullptr, 2, "(null)"},
  };
  for (const Case &c : cases) EXPECT_EQ(str(qdbEntityFreetext(c.entity, c.number)), c.value) << c.number;

  // A macro's value is its type text, whatever its InitValue field says.
  EXPECT_EQ(str(qdbEntityValue(dbEntity("M"))), "1");
  EXPECT_EQ(str(qdbEntityValue(dbEntity("x"))), "5");
  EXPECT_EQ(qdbEntityValue(nullptr), nullptr);
}

TEST(EntityAttributes, FreetextOfTheFirstFileEntityThatHasOne) {
  Memory m;
  QdbFile *file = m.file(2);
  // The first file-entity has no free text, so a lookup that stopped at the primary one would find
  // nothing; the answer has to come from the second.
  QdbEntity *e = m.entity({m.fentity(file, "Ada Procedure", "Run"), m.fentity(file, "Ada Procedure", "Run", nullptr, "@Pa: Integer")});
  EXPECT_EQ(str(qdbEntityFreetext(e, 4)), "a: Integer");
}

// For types and members the display name is the last two dotted parts of the long name:
// "pkg.Outer.Inner.method" is cut after the second dot and leaves "Inner.method". With fewer dots
// there is less to cut, and a leading dot is dropped. The simple and long names must stay as they
// were given.
TEST(EntityAttributes, JavaDisplayName) {
  Memory m;
  QdbFile *file = m.file(8);
  struct Case {
    const char *kind, *name, *longName, *display;
  } cases[] = {
      {"Java Method Public Member", "method", "pkg.Outer.Inner.method", "Inner.method"},
      {"Java Class Type Public Member", "Outer", "pkg.Outer", "pkg.Outer"},  // two parts: all of it
      {"Java Class Type Public Member", "A", "A", "A"},                      // no "."
      {"Java Class Type Public Member", "A", ".A", "A"},                     // the only "." is the first
      {"Java Class Type Public Member", "B", ".A.B", "A.B"},
      {"Java Parameter", "p", "pkg.Outer.m.p", "p"},  // parameters, locals and files show their name
      {"Java Variable Local", "v", "pkg.Outer.m.v", "v"},
      {"Java File", "A.java", "/src/pkg/A.java", "A.java"},
  };
  for (const Case &c : cases) {
    QdbEntity *e = m.entity(file, c.kind, c.name, c.longName);
    EXPECT_EQ(str(qdbEntityName(e)), c.display) << c.longName;
    EXPECT_EQ(str(qdbEntityNameSimple(e)), c.name);
    EXPECT_EQ(str(qdbEntityNameLong(e)), c.longName);
  }
  // Other languages show the name.
  EXPECT_EQ(str(qdbEntityName(m.entity(file, "C Function", "f", "ns::f"))), "f");
  EXPECT_EQ(qdbEntityName(nullptr), nullptr);
}

TEST(EntityAttributes, PlainAccessors) {
  Memory m;
  QdbFile *file = m.file(4);
  // qdbEntityFileFlag is expected to answer this field for an entity whose file-entity lies in the
  // record.
  file->alternate = 1;
  QdbFEntity *own = m.fentity(file, "C Code File", "a.c", "/p/a.c");
  QdbFEntity *cls = m.fentity(file, "C Class Type", "S");
  QdbFEntity *member = m.fentity(file, "C Public Member Function", "get", "S::get", nullptr, cls);
  member->externalName = m.keep("_get");
  member->typeText = m.keep("int");
  file->fentities = own;  // the record's own file-entity is its first
  file->entityCount = 1;
  QdbEntity *fileEntity = m.entity({own});
  QdbEntity *clsEntity = m.entity({cls});
  QdbEntity *e = m.entity({member});

  EXPECT_EQ(qdbEntityKind(e), kindId("C Public Member Function"));
  // The answer is not the record's language code, which is 4 here. In records the code 2 goes with
  // Ada, so the two numberings must not be mixed.
  EXPECT_EQ(qdbEntityLanguage(e), 2);
  EXPECT_EQ(str(qdbEntityExtname(e)), "_get");
  EXPECT_EQ(str(qdbEntityType(e)), "int");
  EXPECT_EQ(qdbEntityParent(e), clsEntity);
  EXPECT_EQ(qdbEntityParent(clsEntity), nullptr);
  EXPECT_EQ(qdbEntityIsFile(fileEntity), 1);
  EXPECT_EQ(qdbEntityIsFile(e), 0);
  EXPECT_EQ(qdbEntityFileFlag(e), 1);
  EXPECT_EQ(qdb_eEntityFileOf(e), fileEntity);
  EXPECT_EQ(qdbEntityContainer(e), fileEntity);
  EXPECT_EQ(qdbEntityContainer(fileEntity), fileEntity);  // a file is its own container
  qdb_eEntityKindSet(e, kindId("C Public Member Function Virtual"));
  EXPECT_EQ(qdbEntityKind(e), kindId("C Public Member Function Virtual"));

  // An unknown entity has no container, even though its file-entity does point at a file record.
  QdbEntity *unknown = m.entity({m.fentity(file, "C Unknown Function", "u")});
  EXPECT_EQ(qdbEntityContainer(unknown), nullptr);
  // There are two ways to be absent, an entity with a count of 0 and a null pointer, and the
  // accessors must answer alike for both. The first catches code that reads fentities[0] without
  // looking at the count.
  QdbEntity *none = m.entity(std::vector<QdbFEntity *>{});
  for (QdbEntity *absent : {none, static_cast<QdbEntity *>(nullptr)}) {
    EXPECT_EQ(qdbEntityKind(absent), 0);
    EXPECT_EQ(qdbEntityNameLong(absent), nullptr);
    EXPECT_EQ(qdbEntityParent(absent), nullptr);
    EXPECT_EQ(qdbEntityContainer(absent), nullptr);
    EXPECT_EQ(qdb_eEntityFileOf(absent), nullptr);
    EXPECT_EQ(qdbEntityFreetext(absent, 2), nullptr);
    EXPECT_EQ(qdb_eEntityRefFlags(absent), 0u);
  }
  EXPECT_STREQ(qdbBuild(), "337");
}

// The kind decides, and a name containing "Function" is not enough: "C Asm Function Global"
// answers 0. Procedures, Fortran subroutines and Java constructors answer 0 as well.
TEST(EntityAttributes, IsFunction) {
  Memory m;
  QdbFile *file = m.file(4);
  // Parent of the constructor case at the end. That case has the ordinary kind "C Public Member
  // Function", so only its name S, the same as its class, tells it from other members.
  QdbFEntity *cls = m.fentity(file, "C Class Type", "S");
  m.entity({cls});
  struct Case {
    const char *kind, *name;
    int expected;
  } cases[] = {
      {"Ada Function", "f", 1},          {"Ada Procedure", "p", 0},     {"C Function", "f", 1},
      {"C Asm Function Global", "a", 0}, {"Fortran Function", "f", 1}, {"Fortran Subroutine", "s", 0},
      {"Java Method Public Member", "m", 1}, {"Java Method Constructor Member Public", "A", 0},
      {"Jovial Local Function Subroutine", "f", 1}, {"Jovial Local Procedure Subroutine", "p", 0},
      {"Pascal Routine Function Global", "f", 1},   {"Pascal Routine Procedure Global", "p", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(qdbEntityIsFunction(m.entity(file, c.kind, c.name)), c.expected) << c.kind;
  // A C constructor is no ordinary function.
  EXPECT_EQ(qdbEntityIsFunction(m.entity({m.fentity(file, "C Public Member Function", "S", "S::S", nullptr, cls)})), 0);
  EXPECT_EQ(qdbEntityIsFunction(nullptr), 0);
}

// Relation flags mean different things in different languages' kinds.
TEST(EntityAttributes, RefFlagsAcrossLanguages) {
  Memory m;
  QdbFile *c = m.file(3), *cpp = m.file(4), *ada = m.file(2);
  // Both file-entities have a C kind, so their flags can be combined bit by bit: 0x1 from one and
  // 0x4 from the other give 0x5.
  QdbFEntity *a = m.fentity(c, "C Function", "f"), *b = m.fentity(cpp, "C Function", "f");
  a->refFlags = 0x1;
  b->refFlags = 0x4;
  EXPECT_EQ(qdb_eEntityRefFlags(m.entity({a, b})), 0x5u);  // C and C++ files are one language
  // Neither side is given any flags here, yet the expected answer has every bit set. It comes from
  // mixing a C and an Ada file-entity, not from the stored flags.
  QdbFEntity *x = m.fentity(c, "C Function", "g"), *y = m.fentity(ada, "Ada Procedure", "g");
  EXPECT_EQ(qdb_eEntityRefFlags(m.entity({x, y})), 0xffffffffu);
}

TEST(EntityAttributes, MetricValueSumsOverFileEntities) {
  DbFixture db(2);
  QdbMetric *lines = qdbMetricLookup("CountLine");
  ASSERT_NE(lines, nullptr);
  db.begin();
  for (const char *name : {"a.adb", "b.adb"}) {
    db.file(name, "ada file");
    QdbWEntity *run = db.entity("Run", "ada procedure", nullptr, "P.Run", nullptr, "3");
    // The same procedure is counted once per file, 10 in a.adb and 5 in b.adb, so the entity's
    // total is 15.
    qdbWriteMetric(run, lines, name[0] == 'a' ? 10 : 5);
    db.endFile();
  }
  db.end();
  QdbEntity *run = dbEntity("Run");
  ASSERT_NE(run, nullptr);
  // Both files must have been joined into one entity first; without this check a failed join would
  // look like a wrong sum.
  ASSERT_EQ(run->fentityCount, 2);
  EXPECT_EQ(qdb_eEntityMetricValue(run, lines), 15.0);
  EXPECT_EQ(qdb_eEntityMetricValue(run, nullptr), 0.0);
  EXPECT_EQ(qdb_eEntityMetricValue(nullptr, lines), 0.0);
}

// File names below a multi-language database's folder, which keeps them absolute.
std::vector<std::string> relativeNames(DbFixture &db, const std::vector<std::string> &files) {
  db.begin();
  for (const std::string &file : files) {
    db.file(file, "c code file");
    db.endFile();
  }
  db.end();
  std::vector<std::string> names;
  for (const std::string &file : files) {
    // Looks the file up by what follows the last slash, so the files of one call need different
    // simple names. Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the
    // whole name.
    QdbEntity *e = dbEntity(file.substr(file.rfind('/') + 1).c_str());
    names.push_back(str(qdbEntityNameRelative(e)));
  }
  return names;
}

// The expected names fit one rule: take the common start of the folder paths and cut after its
// last slash. Two files in p/src share "p/src", so "p/" goes and "src" stays. The folders p/src
// and p/inc share only "p/", which leaves "src" and "inc". The folders p and q share nothing below
// the database's folder, so both are kept.
TEST(RelativeNames, KeepTheLastCommonFolder) {
  struct Case {
    std::vector<std::string> files, relative;
  } cases[] = {
      {{"p/src/a.c", "p/src/b.c"}, {"src/a.c", "src/b.c"}},
      {{"p/src/a.c", "p/inc/x.c"}, {"src/a.c", "inc/x.c"}},
      {{"p/src/deep/a.c", "p/src/b.c"}, {"src/deep/a.c", "src/b.c"}},
      {{"p/a.c", "q/b.c"}, {"p/a.c", "q/b.c"}},
  };
  for (const Case &c : cases) {
    DbFixture db(0, 2);
    EXPECT_EQ(relativeNames(db, c.files), c.relative) << c.files[0];
  }
}

TEST(RelativeNames, OneFolderKeepsItsName) {
  DbFixture db(0, 2);
  // The files lie directly in the database's folder, so the folder that stays in their names is
  // that one; its name is only known at run time.
  std::string folder = db.dir().substr(db.dir().rfind('/') + 1);
  EXPECT_EQ(relativeNames(db, {"a.c", "b.c"}), (std::vector<std::string>{folder + "/a.c", folder + "/b.c"}));
}

TEST(RelativeNames, StandardUnknownAndOtherEntities) {
  DbFixture db(0, 2);
  db.oneFile("p/std/s.c", "c code file", {{"f", "c function"}, {"/usr/include/missing.h", "c unknown header file"}});
  // The library is assigned after the database is written, and the check of the library's name
  // below makes sure that it took effect before the relative name is judged.
  qdb_lProjectSetLibrary(db.path("p/std/s.c").c_str(), "Standard");
  QdbEntity *standard = dbEntity("s.c");
  ASSERT_NE(standard, nullptr);
  ASSERT_EQ(str(qdbLibraryName(qdbEntityLibrary(standard))), "Standard");
  // Only files of "Standard": no prefix, and theirs is the whole name anyway.
  EXPECT_EQ(str(qdbEntityNameRelative(standard)), db.path("p/std/s.c"));
  EXPECT_EQ(qdbEntityNameRelative(dbEntity("f")), nullptr);
  EXPECT_EQ(str(qdbEntityNameRelative(dbEntity("/usr/include/missing.h"))), "/usr/include/missing.h");
  EXPECT_EQ(qdbEntityNameRelative(nullptr), nullptr);
}

// The common prefix belongs to one open database: another one analysed in the
// same second must not see it, and a name shorter than it is never overrun.
TEST(RelativeNames, PrefixIsForgottenAtCloseAndNeverOverruns) {
  uint32_t time = 0;
  {
    // The inner block ends the first fixture before the second begins. The analysis time is copied
    // out beforehand, while that database is still the current one.
    DbFixture first(0, 2);
    EXPECT_EQ(relativeNames(first, {"a/very/deep/folder/src/x.c", "a/very/deep/folder/src/y.c"}),
              (std::vector<std::string>{"src/x.c", "src/y.c"}));
    time = qdbDbCurrent()->storage->parseTime;
  }
  DbFixture second(0, 2);
  second.begin();
  second.file("s/z.c", "c code file");
  second.endFile();
  second.end();
  // Takes away the one thing that a prefix remembered by analysis time could be told apart by. A
  // stale prefix from the first database's deeper folders would now be taken for this database's
  // own.
  qdbDbCurrent()->storage->parseTime = time;  // the same analysis time as the first
  EXPECT_EQ(str(qdbEntityNameRelative(dbEntity("z.c"))), "s/z.c");

  // A file entity that is not among the database's files, with a name shorter than the prefix.
  Memory m;
  QdbEntity *shortName = m.entity(m.file(4), "C Code File", "a", "/a");
  EXPECT_EQ(str(qdbEntityNameRelative(shortName)), "/a");
}

// Only names under the common folder lose it; a header elsewhere, however
// long its name, is given whole, and the comparison is byte for byte.
TEST(RelativeNames, NamesOutsideTheCommonFolderStayWhole) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *a = db.file("p/src/a.c", "c code file");
  db.ref(a, db.entity("types.h", "c header file", nullptr, "/usr/include/x86_64-linux-gnu/sys/types.h"), "c include", 1);
  db.endFile();
  db.file("p/src/b.c", "c code file");
  db.endFile();
  db.end();
  EXPECT_EQ(str(qdbEntityNameRelative(dbEntity("a.c"))), "src/a.c");
  EXPECT_EQ(str(qdbEntityNameRelative(dbEntity("types.h"))), "/usr/include/x86_64-linux-gnu/sys/types.h");

  // The same folder spelled in another case is another folder.
  std::string folder = db.path("p/src/a.c");
  // Searches from the end, since the path of the database's own folder might contain "/p/src/"
  // too.
  folder = folder.substr(0, folder.rfind("/p/src/"));
  // Differs from the names in the database only by "P" for "p", so a comparison that ignored case
  // would shorten it to "src/c.c".
  std::string upper = folder + "/P/src/c.c";
  Memory m;
  QdbEntity *other = m.entity(m.file(4), "C Code File", "c.c", upper.c_str());
  EXPECT_EQ(str(qdbEntityNameRelative(other)), upper);
}

TEST(EntityAttributes, StandardLibraryEntities) {
  DbFixture db(0, 1 | 2);
  const struct {
    const char *file, *kind;
    NewEntity entity;
  } files[] = {{"std/text_io.ads", "ada file", {"Put", "ada procedure", nullptr, "Text_IO.Put"}},
               {"std/s.c", "c code file", {"f", "c function"}},
               {"mine.ads", "ada file", {"Mine", "ada package"}}};
  db.begin();
  for (const auto &f : files) {
    db.file(f.file, f.kind);
    db.entities({f.entity});
    db.endFile();
  }
  db.end();
  // Only the first two files are put in the library, and mine.ads is left out. Put and f thus
  // share a library and differ in language, while Mine is Ada like Put and differs in library.
  for (const char *file : {"std/text_io.ads", "std/s.c"}) qdb_lProjectSetLibrary(db.path(file).c_str(), "standard");
  EXPECT_EQ(qdbEntityIsStandard(dbEntity("Put")), 1);  // the name compares without case
  EXPECT_EQ(qdbEntityIsStandard(dbEntity("f")), 0);    // C entities never are
  EXPECT_EQ(qdbEntityIsStandard(dbEntity("Mine")), 0);
  EXPECT_EQ(qdbEntityIsStandard(nullptr), 0);
}

}  // namespace

namespace {

// Names of Ada and Fortran entities are shown in the display case the open asks for.
TEST(EntityAttributes, DisplayCaseOfAdaAndFortranNames) {
  // As the rows show, style 2 gives upper case, 3 lower case, 4 a capital at the start of each
  // dotted part, and 5 a capital after each underscore too. So "put_line" becomes "Put_line" under
  // 4 and "Put_Line" under 5. Where no long name is given, the long name shown is the name.
  struct Case {
    int code, style;
    const char *fileKind, *kind, *name, *longName, *type;
    const char *shownName, *shownLong, *shownType;
  } cases[] = {
      {2, 4, "ada file", "ada procedure", "put_line", "ada.text_io.put_line", "double precision", "Put_line",
       "Ada.Text_io.Put_line", "Double Precision"},
      {2, 5, "ada file", "ada procedure", "put_line", "ada.text_io.put_line", nullptr, "Put_Line",
       "Ada.Text_Io.Put_Line", "(null)"},
      {2, 2, "ada file", "ada procedure", "Put_Line", "Ada.Text_IO.Put_Line", nullptr, "PUT_LINE",
       "ADA.TEXT_IO.PUT_LINE", "(null)"},
      {6, 4, "fortran file", "fortran variable", "total_sum", nullptr, "double precision", "Total_sum", "Total_sum",
       "Double precision"},  // the blank starts no word in Fortran
      {6, 3, "fortran file", "fortran variable", "TOTAL", nullptr, "INTEGER", "total", "total", "integer"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DbFixture db(c.code);
    db.oneFile("unit.src", c.fileKind, {{c.name, c.kind, nullptr, c.longName, nullptr, c.type}});
    // The style is an argument of the open, so the database the fixture left open is closed and
    // then opened again with the row's style.
    qdbDbClose();
    ASSERT_EQ(qdbDbOpenDisplay(db.dbPath().c_str(), c.style), 0);
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    QdbEntity *e = nullptr;
    // Picks the entity by its not being a file, because the name it shows depends on the style
    // under test.
    for (int32_t i = 0; i < count; i++)
      if (!qdbEntityIsFile(all[i])) e = all[i];
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(str(qdbEntityName(e)), c.shownName);
    EXPECT_EQ(str(qdbEntityNameLong(e)), c.shownLong);
    EXPECT_EQ(str(qdbEntityType(e)), c.shownType);
    EXPECT_EQ(str(qdbEntityName(dbEntity("unit.src"))), "unit.src");  // files keep their case
    // The unique name is found again whatever the display case.
    EXPECT_EQ(qdbLookupUniquename(qdbEntityNameUnique(e)), e);
    // Puts the style back to 0 so that the next row or test does not inherit it. The first
    // argument picks the language, 1 in the Ada rows and 4 in the Fortran ones.
    qdb_eDisplayCaseSet(c.code == 2 ? 1 : 4, 0);
  }
}

}  // namespace
