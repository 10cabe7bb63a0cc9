// References recorded through the recorder's operations, written at the end
// of the unit and read back through the dump: one table of cases, each a
// small unit and the reference lines its dump must hold (or must not).
#include <functional>
#include <string>
#include <vector>

#include "qdb/index/lookup.h"
#include "tests/programs/recorder_db.h"

namespace {

// One recorder scenario and what its dump must show. ReadBack runs record between the prelude and
// the end of the unit, then looks for each string of present and absent as a plain substring of
// the whole dump.
struct RefCase {
  const char *name;
  std::function<void(DeclFile *)> record;  // inside function g's body, unless the case opens its own scopes
  std::vector<std::string> present, absent;
  bool inFunction = true;
  bool saveDuplicates = false;  // SaveDuplRefs
};

class References : public RecorderDb, public ::testing::WithParamInterface<RefCase> {};

// Begins and ends on one line, so no scope stays open for what is recorded next.
void functionDefined(DeclFile *m, int line, const char *name, const char *type) {
  declEntityFunctionBegin(ids(m, line, name), ids(m, line, type, 40), text("void"), 0, 0, 0, 0, 0);
  declEntityFunctionEnd(line, 99);
}
void object(DeclFile *m, int line, const char *name, const char *type) {
  declEntityVariable(ids(m, line, name), ids(m, line, type, 40), nullptr, DR_DEFINITION, nullptr);
}
// Leaves the class open: objects and functions declared next become its members until the caller
// calls declEntityClassEnd.
void classBegun(DeclFile *m, int line, const char *name) { declEntityClassBegin(1, ids(m, line, name), 0); }

// What the cases refer to: a function h, a pointer q, an int x, a typedef T, a class B and an object b of it.
void prelude(DeclFile *m) {
  functionDefined(m, 1, "h", "int");
  object(m, 2, "q", "int *");
  object(m, 3, "x", "int");
  declEntityTypedef(ids(m, 4, "T"), ids(m, 4, "int", 20), nullptr);
  classBegun(m, 5, "B");
  // Recorded while B is open, so it becomes B::bm, the name the inactive dotted case expects.
  object(m, 6, "bm", "int");
  declEntityClassEnd(6, 1);
  object(m, 7, "b", "B");
  classBegun(m, 8, "A");
  // The word virtual in the type text is what the two virtual call cases rest on.
  declEntityFunctionDeclare(ids(m, 9, "vf"), ids(m, 9, "virtual void", 40), text("void"), 0, 0, 0, 0);
  declEntityClassEnd(10, 1);
  object(m, 11, "o", "A");
  object(m, 12, "p", "A *");
  declEntityTypedef(ids(m, 13, "TB"), ids(m, 13, "B", 20), nullptr);
}

TEST_P(References, ReadBack) {
  const RefCase &c = GetParam();
  // Set for each case, on or off, so that none depends on the value another one left.
  declSetSaveDuplRefs(c.saveDuplicates);
  DeclFile *m = beginAt("m.cpp");
  prelude(m);
  if (c.inFunction) define(m, 20, "g", "void", "void");
  c.record(m);
  if (c.inFunction) declEntityFunctionEnd(40, 1);
  std::string dump = finish();
  // A trailing " (" in an expected string ends the name: "x (" cannot match a longer name that
  // merely starts with x.
  for (const std::string &line : c.present) EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  for (const std::string &line : c.absent) EXPECT_EQ(dump.find(line), std::string::npos) << line << "\n" << dump;
}

const RefCase kCases[] = {
    {"FunctionUsedNotCalled",
     [](DeclFile *m) {
       declRefId(DR_USE, 0, ids(m, 21, "h", 5), nullptr, 0, 0);
     },
     {"ref: [21,5]  C Use Ptr  h"}, {}},
    {"DerefSetOfPointer",
     [](DeclFile *m) {
       declRefId(DR_SET, 0, ids(m, 21, "q", 6), nullptr, 1, 0);
       // Same arguments as for q, but x is a plain int with nothing to dereference, so the set is
       // stored as a use.
       declRefId(DR_SET, 0, ids(m, 22, "x", 5), nullptr, 1, 0);
     },
     {"ref: [21,6]  C Deref Set  q", "ref: [22,5]  C Use  x"}, {"C Set  x"}},
    {"DuplicateDropped",
     [](DeclFile *m) {
       declRefId(DR_USE, 0, ids(m, 21, "x", 5), nullptr, 0, 0);
       declRefId(DR_USE, 0, ids(m, 21, "x", 5), nullptr, 0, 0);
       // Only the column differs from the two before, which is enough to keep it. The absent
       // string spans two dump lines to catch a repeated [21,5].
       declRefId(DR_USE, 0, ids(m, 21, "x", 9), nullptr, 0, 0);
     },
     {"ref: [21,5]  C Use  x (", "ref: [21,9]  C Use  x ("}, {"ref: [21,5]  C Use  x (4)\n    ref: [21,5]  C Use  x ("}},
    {"DuplicateKeptWhenAsked",
     [](DeclFile *m) {
       declRefId(DR_USE, 0, ids(m, 21, "x", 5), nullptr, 0, 0);
       declRefId(DR_USE, 0, ids(m, 21, "x", 5), nullptr, 0, 0);
     },
     {"ref: [21,5]  C Use  x (4)\n    ref: [21,5]  C Use  x (4)"}, {}, true, true},
    {"TypedefCalledIsUsed",
     [](DeclFile *m) {
       declRefId(DR_CALL, 0, ids(m, 21, "T", 5), nullptr, 0, 0);
     },
     {"ref: [21,5]  C Use  T"}, {"C Call  T"}},
    {"UnknownMemberMade",
     [](DeclFile *m) {
       // B has no member mm, so one is made as an unknown member of b's class, with an implicit
       // declaration at [0,0] beside the use.
       declRefIdMember(DR_USE, ids(m, 21, "mm", 7), entitiesNamed(DK_VARIABLE, "b")[0], 0);
     },
     {"B::mm  [C Unknown Member Object]", "ref: [0,0]  C Declare Implicit  B::mm", "ref: [21,7]  C Use  B::mm"},
     {}},
    {"VirtualCallThroughPointerOnly",
     [](DeclFile *m) {
       // p is an A * and may point to a derived object, so the call is virtual; o is an A itself,
       // so the next call is a plain one.
       declRefMemberCall(ids(m, 21, "vf", 8), entitiesNamed(DK_VARIABLE, "p")[0]);
       declRefMemberCall(ids(m, 22, "vf", 7), entitiesNamed(DK_VARIABLE, "o")[0]);
     },
     {"ref: [21,8]  C Call Virtual  A::vf", "ref: [22,7]  C Call  A::vf"}, {}},
    {"VirtualCalledByName",
     [](DeclFile *m) {
       // The qualified name puts the body in A's scope, which lets the bare vf below resolve to
       // A::vf.
       declEntityFunctionBegin(ids(m, 30, "A::w"), ids(m, 30, "void", 40), text("void"), 0, 0, 0, 0, 0);
       declRefId(DR_CALL, 0, ids(m, 31, "vf", 5), nullptr, 0, 0);
       declEntityFunctionEnd(32, 1);
     },
     {"ref: [31,5]  C Call Virtual  A::vf"}, {}, false},
    {"BaseThroughTypedef",
     [](DeclFile *m) {
       classBegun(m, 30, "D");
       // One base named through a typedef gives two references at the same position, to TB and to
       // the class B behind it.
       declRefId(DR_PUBLIC_BASE, DK_CLASS, ids(m, 30, "TB", 12), nullptr, 0, 1);
       declEntityClassEnd(31, 1);
     },
     {"ref: [30,12]  C Public Base  TB", "ref: [30,12]  C Public Base  B ("}, {}, false},
    {"IntTypeListNoTyped",
     [](DeclFile *m) {
       declRefType(DR_CAST, nullptr, ids(m, 21, "unsigned int", 5));
     },
     {}, {"C Cast Use"}},
    {"AssemblerNamesCallFunctionsAndUseTheRest",
     [](DeclFile *m) {
       // Both calls pass the same kind; the entity found decides, a call for the function h and a
       // use for the variable x.
       declRefAsm(DECL_REF_ASM, 0, "h", 21, 8, m, 0);
       declRefAsm(DECL_REF_ASM, 0, "x", 22, 8, m, 0);
     },
     {"ref: [21,8]  C Asm Call  h (", "ref: [22,8]  C Asm Use  x ("}, {}},
    {"QueuedMacroExpansionAndInactiveDottedName",
     [](DeclFile *m) {
       declMacroDefine("M", nullptr, "1", 1, 14, 8, m);
       declRefMacro(DR_MACRO_EXPAND, "M", 21, 2, m, 1, 0, nullptr, 0);
       // Each part of the dotted name gets its own column: b starts at 4, and bm at 4 + 2 = 6,
       // after the b and the dot.
       declRefInactive("b.bm", 22, 4, m);
     },
     {"ref: [21,2]  C Use Macroexpand  M (", "ref: [22,4]  C Inactive Use  b (", "ref: [22,6]  C Inactive Use  B::bm ("},
     {}},
    {"IntTypeOfADeclarationNoTyped",
     [](DeclFile *m) {
       // object places the type at column 40, so a reference to the type would show as [21,40].
       object(m, 21, "y", "const unsigned int");
     },
     {"ref: [21,1]  C Define  y ("}, {"ref: [21,40]  C Typed"}},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, References, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

using Written = RecorderDb;

TEST_F(Written, SkippedRangesThatTouchOrOverlapAreOne) {
  DeclFile *m = beginAt("m.c", 0);
  declInactiveLines(3, 5, m);
  declInactiveLines(6, 7, m);
  declInactiveLines(7, 9, m);
  declInactiveLines(12, 13, m);
  finish();
  QdbEntity *file = qdbLookupFile(db.path("m.c").c_str());
  ASSERT_NE(file, nullptr);
  std::string active;
  for (int line = 1; line <= 14; line++) active += qdbFileLineActive(file, line) ? '+' : '-';
  EXPECT_EQ(active, "++-------++--+");
}

// The include is made step by step here, with lib.h taken as cached, and its contents must stay
// out of the dump.
TEST_F(Written, ReferencesOfAFileNotRecordedAreNotStored) {
  DeclFile *m = beginAt("m.c", 0);
  std::string lib = at("lib.h");
  DeclEntity *fileEntity = declRefInclude(lib.c_str(), 1, 0, m, 0, 0);
  ASSERT_TRUE(declIncludeCached(lib.c_str()));
  // A file is still handed back for the cached header, so hidden can be recorded against it like
  // any other variable.
  DeclFile *h = declIncludeFileBegin(fileEntity, lib.c_str(), m, 10, 0);
  ASSERT_NE(h, nullptr);
  declEntityVariable(ids(h, 2, "hidden"), ids(h, 2, "int", 20), nullptr, DR_DEFINITION, nullptr);
  declIncludeFileEnd();
  std::string dump = finish();
  EXPECT_EQ(dump.find("FILE: <dir>/lib.h"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("hidden"), std::string::npos) << dump;
  // The include reference belongs to m.c, which is recorded, so it stays although lib.h has no
  // record of its own.
  EXPECT_NE(dump.find("C Include  <dir>/lib.h"), std::string::npos) << dump;
}

}  // namespace
