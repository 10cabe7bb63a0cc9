// A seeded random driver: file, context, declaration and reference
// operations in arbitrary orders (unbalanced contexts, includes inside
// functions, several units, the cache switched on and off). The sanitizer
// build of the tests checks that nothing is read after it is freed and that
// nothing leaks; the recorder must also never stop the run.
#include <random>

#include "tests/analyse_c/recorder_fixture.h"

namespace {

// The tables are small so that names collide often and meet entities of another kind. Their sizes
// are repeated as plain numbers in the pick calls: 15 for names and types, 8 for parameter lists,
// 4 for paths. After a new entry the number must grow or the last one is not drawn; after a
// removal it must shrink or the read goes past the end.
const char *const kNames[] = {"a", "b", "A", "B", "N", "T", "f", "g", "~A", "x", "A::b", "N::A", "::f", "X::y", "this"};
const char *const kTypes[] = {"int", "A", "T *", "struct A", "N::A", "const T &", "unsigned", "A::b",
                              "X::Y", "class B", "virtual void", "static int", "T", "B [ 4 ]", "explicit A"};
const char *const kParams[] = {"", "int", "int;a,int;b=", "T;t", "void", "A &", "const char *;s,...", nullptr};
const char *const kPaths[] = {"/src/h1.h", "/src/h2.h", "/src/H1.h", "/src/h3.h"};

// Each step draws one operation and its arguments from the seeded generator, so a failing seed can
// be run again in the same build. Another compiler may evaluate the arguments of a call in a
// different order and so draw different values for the same seed.
class Driver {
 public:
  explicit Driver(unsigned seed) : rng(seed) {}

  void step() {
    DeclFile *f = decl.file;
    int line = pick(50) + 1;
    switch (pick(34)) {
      case 0: declCodeFileBegin(pick(2) ? "/src/m.cpp" : "/src/m.c", 40, pick(4) != 0); break;
      case 1: declCodeFileEnd(); break;
      case 2: {
        const char *path = kPaths[pick(4)];
        // Without an open file there is nothing to include from, so the include entity is null and
        // the calls below have to cope with that.
        DeclEntity *fileEntity = f ? declRefInclude(path, line, 0, f, pick(5) == 0, pick(6) == 0) : nullptr;
        if (declIncludeCached(path)) {
          declIncludeFileBegin(fileEntity, path, f, 30, pick(3) != 0);
          includes++;
        }
        break;
      }
      case 3:
        // Ends of includes are sent only while one is counted as open. Namespaces, classes, enums,
        // functions and blocks have no such count, so their ends also arrive with nothing to
        // close.
        if (includes > 0) {
          declIncludeFileEnd();
          includes--;
        }
        break;
      case 4: declEntityNamespaceBegin(pick(4) ? name(f, line) : nullptr); break;
      case 5: declEntityNamespaceEnd(line, 0); break;
      case 6: declEntityClassBegin(pick(4), pick(5) ? name(f, line) : nullptr, pick(6) == 0); break;
      case 7: declEntityClassDeclare(pick(4), name(f, line), pick(6) == 0); break;
      case 8: declEntityClassEnd(line, pick(3) - 1); break;
      case 9: declEntityEnumBegin(pick(4) ? name(f, line) : nullptr); break;
      case 10: declEntityEnumEnd(line, 0); break;
      case 11: declEntityEnumerator(name(f, line), pick(2) ? text("1") : nullptr); break;
      case 12:
        declEntityFunctionDeclare(name(f, line), type(f, line), params(), pick(3) == 0, pick(5) == 0, pick(6) == 0,
                                  pick(2));
        break;
      case 13:
        declEntityFunctionBegin(name(f, line), type(f, line), params(), pick(3) == 0, 0, pick(6) == 0, pick(2),
                                pick(6) == 0);
        break;
      case 14: declEntityFunctionEnd(line, pick(3) - 1); break;
      case 15: declEntityParameter(pick(4) ? name(f, line) : nullptr, type(f, line)); break;
      case 16: declEntityTypedef(name(f, line), type(f, line), pick(4) ? nullptr : anyEntity()); break;
      case 17:
        declEntityVariable(name(f, line), type(f, line), pick(4) ? nullptr : anyEntity(),
                           pick(3) ? DR_DEFINITION : pick(2) ? DR_DECLARATION : DR_FRIEND,
                           pick(2) ? text("0") : nullptr);
        break;
      case 18: declBlockBegin(); break;
      case 19: declBlockEnd(); break;
      case 20:
        if (DeclScope *s = declScopeSave(line, 0)) saved.push_back(s);
        break;
      case 21:
        if (!saved.empty()) {
          // Any saved scope may be picked, so restores do not follow the reverse order of the
          // saves. The entry is erased at once, which keeps a scope from being restored twice.
          size_t at = pick(int(saved.size()));
          declScopeRestore(saved[at]);
          saved.erase(saved.begin() + long(at));
        }
        break;
      case 22: declAccessSet(pick(4)); break;
      case 23: declRefId(50 + pick(43), pick(3) ? 0 : pick(21), name(f, line), anyEntity(), pick(2), pick(2)); break;
      case 24: declRefType(pick(2) ? DR_USE : DR_CAST, anyEntity(), type(f, line)); break;
      case 25: declRefNamed(50 + pick(43), pick(21), kNames[pick(15)], line, 0, f, pick(2)); break;
      case 26: declMacroDefine(kNames[pick(15)], pick(2) ? "a,b" : nullptr, "a+b", pick(3) != 0, line, 8, f); break;
      case 27: declSetCacheInclude(pick(2)); break;
      case 28: declSetCreateSpecialMembers(pick(2)); break;
      case 29: declSetSaveDuplRefs(pick(2)); break;
      case 30: declEntityInterrupt(anyEntity(), pick(2)); break;
      case 31:
        declLookupClass(kTypes[pick(15)]);
        declLookupType(kTypes[pick(15)]);
        declLookupTypedef(kTypes[pick(15)]);
        declLookupInitValue(kNames[pick(15)]);
        declCurrentFunction();
        break;
      case 32: declStatementAdd(pick(74), "L"); break;
      case 33: declEntityNamespaceAlias(name(f, line), name(f, line)); break;
    }
    // With no file open the count of includes means nothing any more; kept, it would let case 3
    // end an include of a unit that is already gone.
    if (!decl.file) includes = 0;
  }

  // Scopes still saved are handed back after the unit has ended, so a restore must also work with
  // no file open. Dropping the pointers instead would leave their scopes unrestored.
  void finish() {
    declCodeFileEnd();
    for (DeclScope *s : saved) declScopeRestore(s);
    saved.clear();
  }

 private:
  std::mt19937 rng;
  std::vector<DeclScope *> saved;
  int includes = 0;

  // Gives 0 to n - 1, so n must be above zero. The remainder is taken on unsigned values and
  // cannot be negative.
  int pick(int n) { return int(rng() % unsigned(n)); }
  Id name(DeclFile *f, int line) { return ids(pick(8) ? f : nullptr, line, kNames[pick(15)], pick(30)); }
  Id type(DeclFile *f, int line) { return pick(6) ? ids(f, line, kTypes[pick(15)], 40) : nullptr; }
  char *params() { return text(kParams[pick(8)]); }
  // The list is fetched anew on each call, so no entity pointer is kept from one step to the next,
  // where it might have been freed. Null comes back when there are no entities and otherwise about
  // one time in three.
  DeclEntity *anyEntity() {
    std::vector<DeclEntity *> all = declViewEntities();
    return all.empty() || pick(3) == 0 ? nullptr : all[size_t(pick(int(all.size())))];
  }
};

TEST_F(Recorder, RandomOperationsRunClean) {
  for (unsigned seed = 1; seed <= 40; seed++) {
    SCOPED_TRACE(seed);
    // Each seed starts from an empty recorder, so a failure depends on that seed alone. Odd seeds
    // begin with the include cache on and even ones with it off, until a step switches it.
    declReset();
    declSetCacheInclude(seed % 2);
    Driver driver(seed);
    for (int i = 0; i < 600; i++) driver.step();
    driver.finish();
  }
}

}  // namespace
