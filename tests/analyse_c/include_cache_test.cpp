// The include cache across translation units: a header whose conditionals
// test a macro that the including files set differently (a feature-test
// macro such as _GNU_SOURCE before <features.h>) reads differently in each
// unit, so a unit that sets it otherwise than the unit that read the header
// first must not take the header's cached results, while a later unit that
// sets it as an earlier one did takes that one's. Every unit must see what
// the compiler sees, with the cache on as with it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/test_support.h"

namespace {

// The unknown members the analysis had to make up, as "owner::name", one per line: every file's record is
// looked at, as one made up beside the real member of its name joins that member's entity.
std::string unknownMembers() {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::string out;
  for (int32_t i = 0; i < count; i++)
    for (int32_t f = 0; f < all[i]->fentityCount; f++) {
      const char *kind = qdbKindNameLong(all[i]->fentities[f]->kind);
      if (kind && strstr(kind, "Unknown Member")) out += std::string(qdbEntityNameLong(all[i])) + "\n";
    }
  return out;
}

// One line for each reference of the filter's kinds that a function of that name has, as line(reference) says.
template <typename Line>
std::string functionRefs(const std::string &name, const char *filter, Line line) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::string out;
  for (int32_t i = 0; i < count; i++) {
    if (qdbEntityName(all[i]) != name || !qdbEntityKindCheck(all[i], "c function")) continue;
    QdbReference **refs = nullptr;
    int32_t refCount = 0;
    qdbEntityRefs(all[i], &refs, &refCount);
    for (int32_t r = 0; r < refCount; r++)
      if (qdbReferenceKindCheck(refs[r], filter)) out += line(refs[r]) + "\n";
    qdbListReferenceFree(refs);
  }
  return out;
}

// The short names of the files a function of that name is recorded as defined in, one per line.
std::string definedIn(const std::string &name) {
  return functionRefs(name, "c definein", [](QdbReference *ref) {
    std::string file = qdbEntityName(qdbReferenceFile(ref));
    return file.substr(file.rfind('/') + 1);
  });
}

// The kinds of what the function of that name calls, one per line, as "callee: kind".
std::string calleeKinds(const std::string &name) {
  return functionRefs(name, "c call ~inactive", [](QdbReference *ref) {
    QdbEntity *callee = qdbReferenceEntity(ref);
    const char *kind = qdbKindNameLong(qdbEntityKind(callee));
    return std::string(qdbEntityName(callee)) + ": " + (kind ? kind : "");
  });
}

// A project whose sources go into dir; the parameter is the cache switch.
class IncludeCache : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir); }
  AnalysisProject run;
  std::string dir = run.dir() + "/src";
};

TEST_P(IncludeCache, AHeaderReadsAsTheMacrosOfEachUnitSay) {
  // features.h decides from the unit's WANT_EXTRA; api.h reaches it through another header, as <pthread.h>
  // reaches <features.h>; plain.h tests it directly. features.h includes its includer back, as real headers
  // do, so the records of a header read again run in a circle.
  writeFile(dir + "/features.h",
            "#ifndef FEATURES_H\n#define FEATURES_H\n#include \"api.h\"\n#ifdef WANT_EXTRA\n#define USE_EXTRA 1\n"
            "#endif\n#endif\n");
  writeFile(dir + "/api.h",
            "#ifndef API_H\n#define API_H\n#include \"features.h\"\n"
            "#ifdef USE_EXTRA\n#define EXTRA_INITIALIZER 7\n#endif\n#endif\n");
  writeFile(dir + "/plain.h", "#ifndef PLAIN_H\n#define PLAIN_H\n#ifdef WANT_EXTRA\n#define PLAIN_EXTRA 1\n#endif\n#endif\n");
  writeFile(dir + "/a.c", "#include \"api.h\"\n#include \"plain.h\"\nint base(void) { return 0; }\n");
  writeFile(dir + "/b.c",
            "#define WANT_EXTRA 1\n#include \"api.h\"\n#include \"plain.h\"\n"
            "#ifdef EXTRA_INITIALIZER\nint extra(void) { return EXTRA_INITIALIZER; }\n#endif\n"
            "#ifdef PLAIN_EXTRA\nint plain_extra(void) { return 1; }\n#endif\n");
  writeFile(dir + "/c.c",
            "#include \"api.h\"\n#include \"plain.h\"\n"
            "#ifdef EXTRA_INITIALIZER\nint wrong(void) { return 1; }\n#endif\n"
            "#ifdef PLAIN_EXTRA\nint plain_wrong(void) { return 1; }\n#endif\n");
  // d.c sets WANT_EXTRA again after c.c: the readings of b.c serve it.
  writeFile(dir + "/d.c",
            "#define WANT_EXTRA 1\n#include \"plain.h\"\n#include \"api.h\"\n"
            "#ifdef EXTRA_INITIALIZER\nint extra_again(void) { return EXTRA_INITIALIZER; }\n#endif\n"
            "#ifdef PLAIN_EXTRA\nint plain_again(void) { return 1; }\n#endif\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c", dir + "/c.c", dir + "/d.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(definedIn("base"), "a.c\n");
  EXPECT_EQ(definedIn("extra"), "b.c\n");
  EXPECT_EQ(definedIn("plain_extra"), "b.c\n");
  EXPECT_EQ(definedIn("wrong"), "");
  EXPECT_EQ(definedIn("plain_wrong"), "");
  EXPECT_EQ(definedIn("extra_again"), "d.c\n");
  EXPECT_EQ(definedIn("plain_again"), "d.c\n");
}

// A header without a guard that serves requests, as <stddef.h> serves __need_size_t: each include reads
// it under the request made just before and it removes the request, so two includes in one unit define
// both types and leave no request behind for the headers after them.
TEST_P(IncludeCache, AHeaderIncludedAgainInAUnitServesTheNewRequest) {
  writeFile(dir + "/sizes.h",
            "#ifdef NEED_SIZE\n#define HAVE_SIZE 1\n#undef NEED_SIZE\n#endif\n"
            "#ifdef NEED_WIDE\n#define HAVE_WIDE 1\n#undef NEED_WIDE\n#endif\n");
  writeFile(dir + "/after.h",
            "#ifndef AFTER_H\n#define AFTER_H\n#ifdef NEED_SIZE\nint size_left(void) { return 1; }\n#endif\n"
            "#ifdef NEED_WIDE\nint wide_left(void) { return 1; }\n#endif\n#endif\n");
  const std::string uses =
      "#include \"after.h\"\n#ifdef HAVE_SIZE\nint size_@(void) { return 1; }\n#endif\n"
      "#ifdef HAVE_WIDE\nint wide_@(void) { return 1; }\n#endif\n";
  auto unit = [&](const std::string &name, const std::string &requests) {
    std::string text = requests + uses;
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, name);
    writeFile(dir + "/" + name + ".c", text);
  };
  // a asks for the size then the wide type; b the other way round; c for the wide type alone, then d for
  // both again, each taking what earlier units read.
  unit("a", "#define NEED_SIZE\n#include \"sizes.h\"\n#define NEED_WIDE\n#include \"sizes.h\"\n");
  unit("b", "#define NEED_WIDE\n#include \"sizes.h\"\n#define NEED_SIZE\n#include \"sizes.h\"\n");
  unit("c", "#define NEED_WIDE\n#include \"sizes.h\"\n");
  unit("d", "#define NEED_SIZE\n#include \"sizes.h\"\n#define NEED_WIDE\n#include \"sizes.h\"\n");
  std::vector<std::string> units;
  for (const char *name : {"a", "b", "c", "d"}) units.push_back(dir + "/" + name + ".c");
  ASSERT_EQ(run.project(units, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  for (const char *name : {"a", "b", "d"}) {
    EXPECT_EQ(definedIn(std::string("size_") + name), std::string(name) + ".c\n") << name;
    EXPECT_EQ(definedIn(std::string("wide_") + name), std::string(name) + ".c\n") << name;
  }
  EXPECT_EQ(definedIn("size_c"), "");
  EXPECT_EQ(definedIn("wide_c"), "c.c\n");
  EXPECT_EQ(definedIn("size_left"), "");
  EXPECT_EQ(definedIn("wide_left"), "");
}

// A header reads differently in C and in C++: a C unit never takes a C++ unit's reading, nor the other way.
TEST_P(IncludeCache, AHeaderReadsAsTheLanguageOfEachUnitSays) {
  writeFile(dir + "/lang.h", "#ifdef __cplusplus\n#define LANG_CPP 1\n#else\n#define LANG_C 1\n#endif\n");
  const std::string uses = "#include \"lang.h\"\n#ifdef LANG_CPP\nint cpp_@() { return 1; }\n#endif\n"
                           "#ifdef LANG_C\nint c_@(void) { return 1; }\n#endif\n";
  std::vector<std::string> units;
  // a.cpp reads the header first, b.c after it, c.cpp after both.
  for (const char *name : {"a.cpp", "b.c", "c.cpp"}) {
    std::string text = uses, stem = std::string(name).substr(0, 1);
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, stem);
    writeFile(dir + "/" + name, text);
    units.push_back(dir + "/" + name);
  }
  ASSERT_EQ(run.project(units, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(definedIn("cpp_a"), "a.cpp\n");
  EXPECT_EQ(definedIn("c_a"), "");
  EXPECT_EQ(definedIn("cpp_b"), "");
  EXPECT_EQ(definedIn("c_b"), "b.c\n");
  EXPECT_EQ(definedIn("cpp_c"), "c.cpp\n");
  EXPECT_EQ(definedIn("c_c"), "");
}

// A header read two ways (NULL defined before it or not) defines its struct in each reading; a later unit
// that takes one reading finds the members of that reading's struct, not of the other's.
TEST_P(IncludeCache, MembersResolveWhicheverReadingOfTheirHeaderAUnitTakes) {
  writeFile(dir + "/base.h",
            "#ifndef BASE_H\n#define BASE_H\n#ifndef NULL\n#define NULL ((void *)0)\n#endif\n"
            "struct slot { int code; };\n#endif\n");
  writeFile(dir + "/server.h", "#ifndef SERVER_H\n#define SERVER_H\n#include \"base.h\"\n#endif\n");
  writeFile(dir + "/nullish.h", "#ifndef NULL\n#define NULL 0\n#endif\n");
  writeFile(dir + "/a.c", "#include \"base.h\"\n");
  writeFile(dir + "/b.c", "#include \"nullish.h\"\n#include \"server.h\"\n");
  writeFile(dir + "/c.c", "#include \"server.h\"\nint f(struct slot *s) { return s->code; }\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c", dir + "/c.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(unknownMembers(), "");
}

// A member's type recorded in another unit's reading of the struct's header: flow.h, which declares the member,
// tests no macro, so c.c takes b.c's reading of it, whose member type is the struct of b.c's reading of net.h
// (WIDE defined); c.c reads net.h as a.c did. The member's members are those of the struct c.c reads.
TEST_P(IncludeCache, MembersResolveWhenTheMembersHeaderCameWithAnotherReadingOfTheStructs) {
  writeFile(dir + "/net.h",
            "#ifndef NET_H\n#define NET_H\n#ifdef WIDE\nint wide;\n#endif\n"
            "struct in6 { union { unsigned char a8[16]; } u; };\n#define s6_addr u.a8\n#endif\n");
  writeFile(dir + "/flow.h", "#ifndef FLOW_H\n#define FLOW_H\nstruct flow { struct in6 src; };\n#endif\n");
  writeFile(dir + "/a.c", "#include \"net.h\"\n");
  writeFile(dir + "/b.c", "#define WIDE\n#include \"net.h\"\n#include \"flow.h\"\n");
  writeFile(dir + "/c.c", "#include \"net.h\"\n#include \"flow.h\"\nint f(struct flow *f) { return f->src.s6_addr[0]; }\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c", dir + "/c.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(unknownMembers(), "");
}

// Members reached through a typedef declared before its struct, and through one declared after it: in one
// unit, then in units that read them from a header. (An unknown member made up in one unit would take the
// real member's name and hide among units that resolve it, so the single unit is a run of its own.)
const char *const kTypedefsAroundStructs =
    "typedef struct dict dict;\nstruct dict { int used; };\nstruct full { int used; };\n"
    "typedef struct full full;\n";

std::string typedefUses(const std::string &unit) {
  std::string text =
      "int f_@(dict *d) { return d->used; }\n"
      "int g_@(full *d) { return d->used; }\n"
      "int h_@(struct dict *d) { return d->used; }\n";
  for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, unit);
  return text;
}

TEST_P(IncludeCache, MembersResolveThroughATypedefBeforeItsStructInTheUnit) {
  writeFile(dir + "/a.c", kTypedefsAroundStructs + typedefUses("a"));
  ASSERT_EQ(run.project({dir + "/a.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(unknownMembers(), "");
}

TEST_P(IncludeCache, MembersResolveThroughATypedefBeforeItsStructInAHeader) {
  writeFile(dir + "/dict.h", kTypedefsAroundStructs);
  std::vector<std::string> units;
  for (const char *name : {"b", "c"}) {
    writeFile(dir + "/" + name + ".c", "#include \"dict.h\"\n" + typedefUses(name));
    units.push_back(dir + "/" + name + ".c");
  }
  ASSERT_EQ(run.project(units, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(unknownMembers(), "");
}

// A global structure declared in a header with an extern of its one variable, which one unit defines: the
// fields used in every unit resolve, whichever units read the header (each in its own way) before it.
TEST_P(IncludeCache, AGlobalStructuresFieldsResolveInEveryUnitWhateverRanBefore) {
  writeFile(dir + "/base.h",
            "#ifndef BASE_H\n#define BASE_H\n#ifndef NULL\n#define NULL ((void *)0)\n#endif\n"
            "typedef struct dict dict;\nstruct dict { int used; };\n#endif\n");
  writeFile(dir + "/server.h",
            "#ifndef SERVER_H\n#define SERVER_H\n#include \"base.h\"\n"
            "struct server_state { int clients; dict *db; };\nextern struct server_state server;\n#endif\n");
  writeFile(dir + "/nullish.h", "#ifndef NULL\n#define NULL 0\n#endif\n");
  writeFile(dir + "/a.c", "#include \"nullish.h\"\n#include \"server.h\"\nint a(void) { return server.clients; }\n");
  writeFile(dir + "/b.c", "#define WIDE 1\n#include \"base.h\"\n#include \"server.h\"\n"
                          "int b(void) { return server.db->used; }\n");
  writeFile(dir + "/c.c", "#include \"server.h\"\nstruct server_state server;\n"
                          "int c(void) { return server.clients + server.db->used; }\n");
  std::vector<std::string> units{"a.c", "b.c", "c.c"};
  do {
    std::vector<std::string> paths;
    for (const std::string &u : units) paths.push_back(dir + "/" + u);
    ASSERT_EQ(run.project(paths, {dir}, {}, GetParam()), 0);
    ASSERT_EQ(run.analyse(), 0);
    EXPECT_EQ(unknownMembers(), "") << units[0] << " " << units[1] << " " << units[2];
    auto member = [](QdbReference *ref) { return std::string(qdbEntityNameLong(qdbReferenceEntity(ref))); };
    EXPECT_EQ(functionRefs("c", "c use ~inactive", member), "server\nserver_state::clients\nserver\nserver_state::db\n"
                                                             "dict::used\n")
        << units[0] << " " << units[1] << " " << units[2];
  } while (std::next_permutation(units.begin(), units.end()));
}

// A unit stopped on a limit while it reads a header keeps what it read, but that cut reading is no reading of
// the header for a later unit: b.c, which takes whatever a.c's reading of the header holds (nothing there
// tests the macro that stopped a.c), must still find the function defined after the place a.c stopped.
TEST_P(IncludeCache, AHeaderCutByAUnitStopIsReadWholeByTheNextUnit) {
  writeFile(dir + "/table.h", "int before(void);\nint grown = GROW;\nstatic int after(void) { return 2; }\n");
  std::string deep = "#define F(x) x\n#define GROW ";
  for (int i = 0; i < 2100; i++) deep += "F(";
  deep += "1";
  for (int i = 0; i < 2100; i++) deep += ")";
  writeFile(dir + "/a.c", deep + "\n#include \"table.h\"\nint first(void) { return before(); }\n");
  writeFile(dir + "/b.c", "#define GROW 0\n#include \"table.h\"\nint second(void) { return after(); }\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c"}, {dir}, {}, GetParam()), 0);
  run.analyse();
  // As b.c sees a static function of a header that another unit recorded; not an unknown function.
  EXPECT_EQ(calleeKinds("second"), "after: C Unresolved Function Static\n");
}

// A macro defined only in skipped code of one header (alt.h's NULL for another platform) and defined for real
// by another: a use finds the real definition, whichever the unit reads first.
TEST_P(IncludeCache, AMacroUseFindsTheActiveDefinitionNotOneInSkippedCode) {
  writeFile(dir + "/alt.h", "#ifdef ALT_NULL\n#define NULL 0\n#endif\n");
  writeFile(dir + "/std.h", "#ifndef NULL\n#define NULL ((void *)0)\n#endif\n");
  writeFile(dir + "/a.c", "#include \"alt.h\"\n#include \"std.h\"\nvoid *none_a(void) { return NULL; }\n");
  writeFile(dir + "/b.c", "#include \"std.h\"\n#include \"alt.h\"\nvoid *none_b(void) { return NULL; }\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  auto used = [](QdbReference *ref) {
    QdbEntity *macro = qdbReferenceEntity(ref);
    const char *type = qdbEntityType(macro);
    return std::string(qdbEntityName(macro)) + " " + (type ? type : "(none)");
  };
  EXPECT_EQ(functionRefs("none_a", "c use ~inactive", used), "NULL ((void *)0)\n");
  EXPECT_EQ(functionRefs("none_b", "c use ~inactive", used), "NULL ((void *)0)\n");
}

// A wrapper header whose #include_next, placed before its guard, finds the wrapper itself (no other header
// of its name on the search path): once a unit has read it both with and without its guard, a later unit's
// include must not try the two readings inside each other level after level (it took minutes).
TEST_P(IncludeCache, AWrapperThatIncludesItselfBeforeItsGuardIsReadInEveryUnit) {
  writeFile(dir + "/wrap.h",
            "#include_next <wrap.h>\n#ifndef WRAP_H\n#define WRAP_H 1\nint wrapped(void);\n#endif\n");
  writeFile(dir + "/again.h", "#include <wrap.h>\n");
  std::vector<std::string> units;
  for (int i = 0; i < 4; i++) {
    std::string name = dir + "/u" + std::to_string(i) + ".c";
    writeFile(name, "#include <wrap.h>\n#include \"again.h\"\nint unit" + std::to_string(i) +
                        "(void) { return wrapped(); }\n");
    units.push_back(name);
  }
  ASSERT_EQ(run.project(units, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(calleeKinds("unit" + std::to_string(i)), "wrapped: C Unresolved Function\n") << "unit " << i;
}

// Fields of anonymous unions and structs (C11) are their enclosing struct's: selected through it, directly or
// one anonymous level inside another, they are the fields declared, in the unit that read the header and in
// one that takes it from the cache (the header is no project file: its fields are unresolved, not unknown).
TEST_P(IncludeCache, FieldsOfAnonymousUnionsAndStructsAreMembersOfTheirStruct) {
  writeFile(dir + "/msg.h",
            "struct msg {\n  int kind;\n  union {\n    int code;\n    struct { short lo, hi; };\n  };\n};\n");
  for (const char *unit : {"a", "b"})
    writeFile(dir + "/" + unit + ".c", std::string("#include \"msg.h\"\nint read_") + unit +
                                           "(struct msg *m) { return m->kind + m->code + m->hi; }\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(unknownMembers(), "");
  for (const char *reader : {"read_a", "read_b"})
    EXPECT_EQ(functionRefs(reader, "c use ~inactive",
                           [](QdbReference *ref) {
                             QdbEntity *used = qdbReferenceEntity(ref);
                             return std::string(qdbEntityName(used)) + ": " + qdbKindNameLong(qdbEntityKind(used));
                           }),
              "m: C Parameter\nkind: C Unresolved Public Member Object\nm: C Parameter\ncode: C Unresolved Public Member Object\n"
              "m: C Parameter\nhi: C Unresolved Public Member Object\n")
        << reader;
}

INSTANTIATE_TEST_SUITE_P(CacheOnAndOff, IncludeCache, ::testing::Values(1, 0));

}  // namespace
