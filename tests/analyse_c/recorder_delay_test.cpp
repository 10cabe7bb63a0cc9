// The queue of references met ahead of the parser: resolved from the entity
// whose context is open when the recorder reaches a later position; names in
// skipped text resolved part by part; names in assembler text; the compact
// form of saved expansion texts.
#include <string>

#include "analyse_c/decl/macro_expansion.h"
#include "tests/analyse_c/recorder_fixture.h"

namespace {

using Delay = Recorder;

// The references of the main file as "Kind from -> to [line,column]".
std::vector<std::string> placed(const DeclFile *file) {
  std::vector<std::string> out;
  for (const DeclRef &r : file->refs)
    out.push_back(std::string(decl_kindName(r.kind)) + " " + decl_nameOf(r.from) + " -> " + decl_nameOf(r.to) +
                  " [" + std::to_string(r.line) + "," + std::to_string(r.column) + "]");
  return out;
}

// The string must match in full, kind, names and position alike, so a reference recorded at
// another column counts as absent. hasRef() compares without the position.
bool holds(const std::vector<std::string> &refs, const std::string &ref) {
  return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// The expansion at 4,2 is reported before the recorder has any later position, so it waits.
// placed() reads refs and not the queue, which is why the same check fails first and passes after
// the next record.
TEST_F(Delay, MacroExpandedInABodyComesFromTheFunctionAtItsNextRecord) {
  DeclFile *m = begin();
  declMacroDefine("M", nullptr, "1", 1, 1, 8, m);
  define(m, 3, "f", "int", "void");
  declRefMacro(DR_MACRO_EXPAND, "M", 4, 2, m, 1, 0, nullptr, 0);
  EXPECT_FALSE(holds(placed(m), "MacroExpand f -> M [4,2]"));  // queued
  // Position 5,2 lies past the queued 4,2 while f is still open, so this use releases the
  // expansion and f becomes its source.
  declRefId(DR_USE, 0, ids(m, 5, "f", 2), nullptr, 0, 0);
  EXPECT_TRUE(holds(placed(m), "MacroExpand f -> M [4,2]"));
  declEntityFunctionEnd(6, 0);
  declCodeFileEnd();
}

TEST_F(Delay, InactiveDottedNameRefersToEachPart) {
  DeclFile *m = begin();
  classBegin(m, 1, "S");
  variable(m, 2, "b", "int");
  declEntityClassEnd(3, 0);
  variable(m, 4, "a", "S");
  // Each part gets its own column, counted from the start of the text: in "a.b" at column 4 the b
  // is at 4 + 2 = 6, and in "a->b" the longer operator moves it to 7.
  declRefInactive("a.b", 6, 4, m);
  declRefInactive("a->b", 7, 4, m);
  variable(m, 9, "later", "int");
  std::vector<std::string> refs = placed(m);
  EXPECT_TRUE(holds(refs, "Inactive m.cpp -> a [6,4]"));
  EXPECT_TRUE(holds(refs, "Inactive m.cpp -> b [6,6]"));
  EXPECT_TRUE(holds(refs, "Inactive m.cpp -> b [7,7]"));
  declCodeFileEnd();
}

// The block opened in m is still open when the header ends. Closing the header must resolve what
// was queued for it without waiting for declBlockEnd(), and with f as the source.
TEST_F(Delay, IncludedFileEndingInsideABlockLosesNothing) {
  DeclFile *m = begin();
  declMacroDefine("M", nullptr, "1", 1, 1, 8, m);
  define(m, 3, "f", "int", "void");
  declBlockBegin();
  DeclFile *h = include("/src/body.h", 4);
  ASSERT_NE(h, nullptr);
  declRefMacro(DR_MACRO_EXPAND, "M", 1, 0, h, 1, 0, nullptr, 0);
  declIncludeFileEnd();
  EXPECT_TRUE(hasRef(h, "MacroExpand f -> M"));
  declBlockEnd();
  declEntityFunctionEnd(6, 0);
  declCodeFileEnd();
}

TEST_F(Delay, QueuedInsideALocalBlockResolvesFromTheFunction) {
  DeclFile *m = begin();
  declMacroDefine("M", nullptr, "1", 1, 1, 8, m);
  define(m, 3, "f", "int", "void");
  declBlockBegin();
  declRefMacro(DR_MACRO_EXPAND, "M", 4, 2, m, 1, 0, nullptr, 0);
  variable(m, 5, "local", "int");  // a declaration inside the block resolves nothing yet
  EXPECT_FALSE(hasRef(m, "MacroExpand f -> M"));
  declBlockEnd();
  declEntityFunctionEnd(7, 0);
  EXPECT_TRUE(holds(placed(m), "MacroExpand f -> M [4,2]"));
  // An empty queue shows that the entry was moved to refs and not copied there.
  EXPECT_TRUE(m->delays.empty());
  declCodeFileEnd();
}

TEST_F(Delay, LaterColumnOnTheDeclarationsLineStaysQueued) {
  DeclFile *m = begin();
  declMacroDefine("M", nullptr, "1", 1, 1, 8, m);
  // Column 20 is behind the name v at column 1 of the same line, so the order has to be decided by
  // line and column together; comparing lines alone would release this entry too early.
  declRefMacro(DR_USE, "M", 3, 20, m, 1, 0, nullptr, 0);
  variable(m, 3, "v", "int");  // the name at column 1
  EXPECT_FALSE(holds(placed(m), "Use m.cpp -> M [3,20]"));
  define(m, 5, "f", "int", "void");
  declRefId(DR_USE, 0, ids(m, 6, "v", 2), nullptr, 0, 0);
  EXPECT_TRUE(holds(placed(m), "Use m.cpp -> M [3,20]"));
  declEntityFunctionEnd(7, 0);
  declCodeFileEnd();
}

// A long queue whose entries come out of order (each late one put in its place between earlier ones, across
// the queue's blocks) is resolved in source order, and the file ends with nothing queued.
TEST_F(Delay, ALongQueueFilledOutOfOrderResolvesInSourceOrder) {
  DeclFile *m = begin();
  declMacroDefine("M", nullptr, "1", 1, 1, 8, m);
  const int uses = 100;
  for (int k = 0; k < uses; k += 2) declRefMacro(DR_USE, "M", 10 + k, 3, m, 1, 0, nullptr, 0);
  for (int k = uses - 1; k > 0; k -= 2) declRefMacro(DR_USE, "M", 10 + k, 3, m, 1, 0, nullptr, 0);
  variable(m, 10 + uses, "later", "int");
  std::vector<std::string> used, expected;
  // The variable adds references of its own, so the list is narrowed to the uses of M, keeping
  // their recorded order.
  for (const std::string &ref : placed(m))
    if (ref.rfind("Use m.cpp -> M ", 0) == 0) used.push_back(ref);
  for (int k = 0; k < uses; k++) expected.push_back("Use m.cpp -> M [" + std::to_string(10 + k) + ",3]");
  EXPECT_EQ(used, expected);
  EXPECT_TRUE(m->delays.empty());
  declCodeFileEnd();
}

TEST_F(Delay, AssemblerNamesCallFunctionsAndUseTheRest) {
  DeclFile *m = begin();
  define(m, 1, "target", "void", "void");
  declEntityFunctionEnd(1, 30);
  variable(m, 2, "counter", "int");
  define(m, 3, "f", "void", "void");
  // The recorder gets a bare name with no hint of what it denotes. A function and a variable both
  // have to be found by name and recorded with the kind Asm, with the enclosing f as source.
  declRefAsm(DECL_REF_ASM, 0, "target", 4, 8, m, 0);
  declRefAsm(DECL_REF_ASM, 0, "counter", 5, 8, m, 0);
  declEntityFunctionEnd(6, 0);
  EXPECT_TRUE(hasRef(m, "Asm f -> target"));
  EXPECT_TRUE(hasRef(m, "Asm f -> counter"));
  declCodeFileEnd();
}

TEST_F(Delay, InactiveRangesThatTouchOrOverlapBecomeOne) {
  DeclFile *m = begin();
  // 6 follows 5 directly and 7 falls inside 6 to 8, so the first three calls merge into 3 to 9.
  // The range 12 to 11 is empty because its end precedes its start, and 20 to 21 stays apart
  // because lines lie between it and 9.
  declInactiveLines(3, 5, m);
  declInactiveLines(6, 8, m);   // adjacent
  declInactiveLines(7, 9, m);   // overlapping
  declInactiveLines(12, 11, m); // an #if 0 directly followed by its #endif: nothing
  declInactiveLines(20, 21, m);
  ASSERT_EQ(m->inactive.size(), 2u);
  EXPECT_EQ(m->inactive[0].first, 3);
  EXPECT_EQ(m->inactive[0].last, 9);
  EXPECT_EQ(m->inactive[1].first, 20);
  declCodeFileEnd();
}

TEST_F(Delay, ReferenceInAFileNotRecordedIsNotStored) {
  DeclFile *m = begin();
  DeclEntity *fe = declRefInclude("/src/lib.h", 1, 0, m, 0, 0);
  // A nonzero result means that the file still has to be read, as include() in the fixture also
  // takes it.
  ASSERT_TRUE(declIncludeCached("/src/lib.h"));
  // Called directly because include() passes 1 as the last argument; with 0 the file gets a
  // record, but the declaration of g leaves no reference in it.
  DeclFile *lib = declIncludeFileBegin(fe, "/src/lib.h", m, 10, 0);
  ASSERT_NE(lib, nullptr);
  declare(lib, 2, "g", "void", "void");
  EXPECT_TRUE(lib->refs.empty());
  declIncludeFileEnd();
  declCodeFileEnd();
}

TEST_F(Delay, IncludeOfAKnownPathFindsItsFileEntity) {
  declSetCacheInclude(1);
  for (int unit = 0; unit < 2; unit++) {
    DeclFile *m = begin(unit ? "/src/b.cpp" : "/src/a.cpp");
    DeclFile *h = include("/src/h.h");
    // With the cache on, the second unit may be told that the header needs no reading. Then no
    // include was begun, and ending one would close the wrong file.
    if (h) declIncludeFileEnd();
    (void)m;
    declCodeFileEnd();
  }
  EXPECT_EQ(entitiesNamed(DK_FILE, "h.h").size(), 1u);
  // The same base name in another folder is another file.
  begin("/src/c.cpp");
  include("/other/h.h");
  declIncludeFileEnd();
  EXPECT_EQ(entitiesNamed(DK_FILE, "h.h").size(), 2u);
  declCodeFileEnd();
}

struct CompactCase {
  const char *text, *compact;
};

// Runs of blanks shrink to one space, and leading blanks and blank lines go. Quoted text keeps its
// spacing, even when the closing quote is missing.
TEST(MacroExpansionText, Compact) {
  const CompactCase cases[] = {
      {"a  =\t b\n\n", "a = b\n"},
      {"  x\n   \ny", "x\ny"},
      {"s = \"a   b\"", "s = \"a   b\""},
      {"c = '  '  + 1", "c = '  ' + 1"},
      {"p = \"open  end", "p = \"open  end"},
      {"", ""},
  };
  for (const CompactCase &c : cases) {
    char *compact = declMacroExpansionCompact(c.text);
    EXPECT_STREQ(compact, c.compact) << c.text;
    // The result is a separate allocation that the caller frees under the "decl" tag. An empty
    // text still yields an empty string, whereas null yields null.
    memFree(compact, "decl");
  }
  EXPECT_EQ(declMacroExpansionCompact(nullptr), nullptr);
  DeclMacroExpansion none("M", nullptr, 1, 0);
  EXPECT_EQ(none.Text(), nullptr);
}

}  // namespace
