// Translation units and the include cache: what a later unit sees of an
// earlier one, what is freed at the end of a unit, and the cache switch.
#include <functional>

#include "qdb/store/status.h"
#include "tests/analyse_c/recorder_fixture.h"

namespace {

class Units : public Recorder {
 protected:
  // Unit 1: m1.cpp includes h.h (function g, class C, object o, macro HM) and defines g.
  void firstUnit() {
    begin("/src/m1.cpp");
    macroFileBegin("/src/m1.cpp", 1);
    macroFileBegin("/src/h.h", 1);  // first, as the preprocessor does: the cache pairs the two records
    DeclFile *h = include("/src/h.h");
    ASSERT_NE(h, nullptr);
    macroDefine("HM 1", 0, 0);
    declMacroDefine("HM", nullptr, "1", 1, 1, 8, h);
    header = declare(h, 2, "g", "void", "int");
    cls = classBegin(h, 3, "C");
    declEntityClassEnd(4, 0);
    object = variable(h, 5, "o", "int", DR_DECLARATION);
    macroFileEnd();
    declIncludeFileEnd();
    DeclEntity *def = define(main, 10, "g", "void", "int;x");
    declEntityFunctionEnd(11, 0);
    ASSERT_NE(def, header);
    EXPECT_EQ(declCodeFileEnd(), QDB_DB_UNABLE_MODIFY);  // no update open: the writer refuses
    macroFileEnd();
  }
  DeclEntity *header = nullptr, *cls = nullptr, *object = nullptr;

  // An include the cache does not serve is read: the macro table's record first, as the preprocessor begins
  // them; body is what the file holds. 1 when it was read.
  int includeFile(const char *path, const std::function<void(DeclFile *)> &body) {
    DeclFile *current = decl.file;
    DeclEntity *fileEntity = declRefInclude(path, 1, 0, current, 0, 0);
    macroIncludeStep(path);
    if (!declIncludeCached(path)) return 0;
    macroFileBegin(path, 1);
    DeclFile *f = declIncludeFileBegin(fileEntity, path, current, 100, 1);
    body(f);
    declIncludeFileEnd();
    macroFileEnd();
    return 1;
  }
  // A unit whose main file defines want (none when null) and then holds body.
  void unit(const char *path, const char *want, const std::function<void()> &body) {
    begin(path);
    macroFileBegin(path, 1);
    if (want) macroDefine(want, 0, 0);
    body();
    declCodeFileEnd();
    macroFileEnd();
  }
  // h.h declares "with" under #ifdef WANT, else "without", and includes n.h, which declares "nested".
  int includeH(std::vector<std::string> *readings = nullptr) {
    return includeFile("/src/h.h", [&](DeclFile *h) {
      macroConditionLookups(1);
      bool want = macroCheckDefined("WANT");
      macroConditionLookups(0);
      variable(h, 2, want ? "with" : "without", "int", DR_DECLARATION);
      if (readings) readings->push_back(want ? "with" : "without");
      includeFile("/src/n.h", [&](DeclFile *n) { variable(n, 1, "nested", "int", DR_DECLARATION); });
    });
  }
  bool sees(const char *name) { return decl_lookup(nullptr, nullptr, name, nullptr, DK_VARIABLE, 0) != nullptr; }
};

TEST_F(Units, EachReadingOfAHeaderIsKeptAndTheUnitsMacrosChooseOne) {
  declSetCacheInclude(1);
  macroSetCacheInclude(1);
  std::vector<std::string> readings;
  unit("/src/m1.cpp", nullptr, [&] { EXPECT_EQ(includeH(&readings), 1); });
  unit("/src/m2.cpp", "WANT 1", [&] { EXPECT_EQ(includeH(&readings), 1); });
  for (const char *want : {static_cast<const char *>(nullptr), "WANT 1"})
    unit("/src/m3.cpp", want, [&] {
      SCOPED_TRACE(want ? want : "no WANT");
      EXPECT_EQ(includeH(&readings), 0);  // each unit finds the reading its macros choose
      EXPECT_EQ(sees("with"), want != nullptr);
      EXPECT_EQ(sees("without"), want == nullptr);
      EXPECT_TRUE(sees("nested"));
    });
  EXPECT_EQ(readings, (std::vector<std::string>{"without", "with"}));
}

// A header that reads differently in every unit keeps only its latest readings. An includer's reading holds
// its own steps only: the file it includes is chosen afresh each time, so one that left the cache is read
// again, with the includer.
TEST_F(Units, ReadingsBeyondTheBoundLeaveTheCacheAndAreReadAgain) {
  declSetCacheInclude(1);
  macroSetCacheInclude(1);
  auto includeG = [&] { return includeFile("/src/g.h", [&](DeclFile *) { EXPECT_EQ(includeH(), 1); }); };
  unit("/src/a.cpp", "WANT 0", [&] { EXPECT_EQ(includeG(), 1); });
  for (int i = 1; i <= 40; i++) {
    std::string want = "WANT " + std::to_string(i);
    unit(("/src/b" + std::to_string(i) + ".cpp").c_str(), want.c_str(), [&] { EXPECT_EQ(includeH(), 1); });
  }
  EXPECT_LT(decl.includeCache.at("/src/h.h").size(), 40u);
  unit("/src/c.cpp", "WANT 0", [&] {
    EXPECT_EQ(includeG(), 1);  // its reading of h.h has left the cache
    EXPECT_TRUE(sees("with"));
    EXPECT_TRUE(sees("nested"));
  });
  unit("/src/d.cpp", "WANT 1", [&] { EXPECT_EQ(includeH(), 1); });  // left the cache: read again
  unit("/src/e.cpp", "WANT 40", [&] { EXPECT_EQ(includeH(), 0); });
}

// g.h tests nothing itself: its one reading serves every unit, with the reading of h.h each unit's macros
// choose (the readings another unit made without g.h too).
TEST_F(Units, AnIncluderIsTakenWithTheReadingOfItsIncludeThatHoldsNow) {
  declSetCacheInclude(1);
  macroSetCacheInclude(1);
  auto includeG = [&] { return includeFile("/src/g.h", [&](DeclFile *) { EXPECT_EQ(includeH(), 1); }); };
  unit("/src/a.cpp", nullptr, [&] { EXPECT_EQ(includeG(), 1); });
  unit("/src/b.cpp", "WANT 1", [&] { EXPECT_EQ(includeH(), 1); });
  for (const char *want : {"WANT 1", static_cast<const char *>(nullptr)})
    unit("/src/c.cpp", want, [&] {
      SCOPED_TRACE(want ? want : "no WANT");
      EXPECT_EQ(includeG(), 0);
      EXPECT_EQ(sees("with"), want != nullptr);
      EXPECT_EQ(sees("without"), want == nullptr);
      EXPECT_TRUE(sees("nested"));
    });
}

TEST_F(Units, CachedHeaderIsReusedByALaterUnit) {
  declSetCacheInclude(1);
  macroSetCacheInclude(1);
  firstUnit();
  begin("/src/m2.cpp");
  macroFileBegin("/src/m2.cpp", 1);
  EXPECT_FALSE(macroCheckDefined("HM"));
  DeclEntity *fileEntity = declRefInclude("/src/h.h", 1, 0, main, 0, 0);
  ASSERT_NE(fileEntity, nullptr);
  EXPECT_EQ(declIncludeCached("/src/h.h"), 0);
  EXPECT_TRUE(macroCheckDefined("HM"));
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "o", nullptr, DK_VARIABLE, 0), object);
  EXPECT_EQ(declLookupClass("C"), cls);
  DeclEntity *called = declRefId(DR_CALL, 0, ids(main, 3, "g"), nullptr, 0, 1);
  EXPECT_EQ(called, header);  // the header's declaration, not unit 1's freed definition
  EXPECT_TRUE(header->flags & DF_UNRESOLVED);
  EXPECT_TRUE(hasRef(main, "Call m2.cpp -> g"));
  declCodeFileEnd();
  macroFileEnd();
}

TEST_F(Units, UnitThatDoesNotIncludeTheHeaderSeesOnlyItsClasses) {
  declSetCacheInclude(1);
  macroSetCacheInclude(1);
  firstUnit();
  begin("/src/m2.cpp");
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "o", nullptr, DK_VARIABLE, 0), nullptr);
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "g", nullptr, DK_FUNCTION, 0), nullptr);
  EXPECT_EQ(declLookupClass("C"), cls);
  EXPECT_TRUE(cls->flags & DF_UNRESOLVED);  // counts as declared only in later units
  DeclEntity *called = declRefId(DR_CALL, 0, ids(main, 3, "g"), nullptr, 0, 1);
  ASSERT_NE(called, nullptr);
  EXPECT_NE(called, header);
  EXPECT_EQ(called->flags & DF_UNKNOWN, DF_UNKNOWN);
}

TEST_F(Units, WithoutTheCacheEveryUnitStartsEmpty) {
  firstUnit();
  EXPECT_TRUE(declViewEntities().empty());
  begin("/src/m2.cpp");
  DeclEntity *fileEntity = declRefInclude("/src/h.h", 1, 0, main, 0, 0);
  ASSERT_NE(fileEntity, nullptr);
  EXPECT_EQ(declIncludeCached("/src/h.h"), 1);
  EXPECT_EQ(declLookupClass("C"), nullptr);
  EXPECT_EQ(entitiesNamed(DK_FUNCTION, "g").size(), 0u);
}

TEST_F(Units, SwitchingTheCacheRecreatesTheTablesAndTheCache) {
  declSetCacheInclude(1);
  macroSetCacheInclude(1);
  firstUnit();
  EXPECT_EQ(declIncludeCached("/src/h.h"), 0);
  declReset();
  declSetCacheInclude(0);
  EXPECT_EQ(declIncludeCached("/src/h.h"), 1);
  declSetCacheInclude(1);
  EXPECT_EQ(declIncludeCached("/src/h.h"), 1);
  begin("/src/m2.cpp");
  EXPECT_EQ(declLookupClass("C"), nullptr);
}

TEST_F(Units, CacheComparesPathsByteExact) {
  declSetCacheInclude(1);
  firstUnit();
  EXPECT_EQ(declIncludeCached("/src/h.h"), 0);
  EXPECT_EQ(declIncludeCached("/src/H.h"), 1);
}

TEST_F(Units, EndOfUnitLeavesOpenContextsAndFreesWhatIsNotKept) {
  for (int cache : {0, 1}) {
    SCOPED_TRACE(cache);
    declReset();
    declSetCacheInclude(cache);
    begin();
    DeclFile *h = include("/src/h.h");
    classBegin(h, 1, "Open");
    declIncludeFileEnd();  // the class stays open into the main file
    define(main, 2, "f", "void", "");
    EXPECT_NE(entitiesNamed(DK_FUNCTION, "f")[0]->flowGraph, nullptr);
    classBegin(main, 3, "Inner");
    EXPECT_EQ(declCodeFileEnd(), QDB_DB_UNABLE_MODIFY);  // no update open: the writer refuses
    EXPECT_EQ(decl.context, nullptr);
    EXPECT_EQ(decl.file, nullptr);
    EXPECT_TRUE(entitiesNamed(DK_FUNCTION, "f").empty());
    EXPECT_EQ(entitiesNamed(DK_CLASS, "Open").size(), size_t(cache));
  }
}

TEST_F(Units, KeptEntitiesNeverPointAtFreedOnes) {
  declSetCacheInclude(1);
  begin();
  DeclEntity *s = classBegin(main, 1, "S", 2);  // a struct of the main file
  declEntityClassEnd(2, 0);
  DeclFile *h = include("/src/h.h", 3);
  DeclEntity *p = variable(h, 1, "p", "S *");  // a header object of the main file's type
  declIncludeFileEnd();
  EXPECT_EQ(p->type, s);
  declCodeFileEnd();
  EXPECT_TRUE(s->kept);
  EXPECT_EQ(p->type, s);
  begin("/src/m2.cpp");
  EXPECT_EQ(declIncludeCached("/src/h.h"), 0);
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "p", nullptr, DK_VARIABLE, 0), p);
}

TEST_F(Units, IncludedFileEndsBackInItsIncluder) {
  begin();
  DeclFile *h = include("/src/h.h");
  EXPECT_EQ(decl.file, h);
  EXPECT_EQ(h->enclosing, main);
  declIncludeFileEnd();
  EXPECT_EQ(decl.file, main);
  declIncludeFileEnd();  // the main file is ended by the end of its unit only
  EXPECT_EQ(decl.file, main);
  EXPECT_EQ(declIncludeFileBegin(nullptr, "/src/x.h", main, 1, 1), nullptr);
  declIncludeFileEnd();  // the end of the file that got no record
  EXPECT_EQ(decl.file, main);
}

TEST_F(Units, FunctionBodiesSavedForLaterAreRestored) {
  begin();
  classBegin(main, 1, "A");
  DeclEntity *f = define(main, 2, "f", "void", "");
  DeclScope *scope = declScopeSave(3, 0);
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(declCurrentFunction(), nullptr);
  declEntityClassEnd(4, 0);
  declScopeRestore(scope);
  EXPECT_EQ(declCurrentFunction(), f);
  declEntityFunctionEnd(5, 0);
  EXPECT_EQ(declCurrentFunction(), nullptr);
  DeclScope *left = nullptr;
  define(main, 6, "g", "void", "");
  left = declScopeSave(7, 0);
  declCodeFileEnd();  // a saved scope outliving its unit comes back empty
  begin("/src/m2.cpp");
  declScopeRestore(left);
  EXPECT_EQ(declCurrentFunction(), nullptr);
}

}  // namespace
