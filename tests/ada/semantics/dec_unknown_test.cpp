// Unknown entities and placeholder library units: where they are made and under which long name.
#include <gtest/gtest.h>

#include <fstream>

#include "ada/front/source_file.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/semantics/dec.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// A second library unit, the procedure body Q, serves as the context from which the names are
// used, so that an entity's place can be told from where its name was written. The members rely on
// their order: the base class is built first, then q, then the handle made from q.
struct Unknowns : testing::Test, AdaPackageP {
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  ASYMHandle hq = s.unit(q, ASYM_PROCEDURE);

  // The name goes in as a fresh copy that is not released here. The result is null when no entity
  // was made, and out receives the whole handle for use as a later prefix.
  AcDeclEntity *unknown(ASYMHandle context, ASYMHandle parent, const char *name, ASYMHandle *out = nullptr) {
    ASYMHandle h{};
    decUnknownEntity(context, parent, memString(name, "test"), &h);
    if (out) *out = h;
    return h.declaration;
  }
};

TEST_F(Unknowns, InsideTheirPrefixItsRenamedEntityOrBesideAnUnknownPrefix) {
  AcDeclEntity *inP = unknown(hq, hp, "N");
  ASSERT_NE(inP, nullptr);
  // The entity goes into the prefix P, although the context of the use is Q.
  EXPECT_EQ(inP->kind, AC_UNKNOWN);
  EXPECT_STREQ(inP->longName, "P.N");
  EXPECT_EQ(inP->parent, p);

  AcDeclEntity *real = m.packageSpec(m.unit(a.path("r.ads").c_str()), "Real", {1, 9});
  s.unit(real, ASYM_PACKAGE_SPEC);
  AcDeclEntity *alias = m.renaming(p, "Alias", real, {2, 4});
  ASYMHandle halias = s.scope(hp, alias, ASYM_PACKAGE_SPEC);
  // The prefix is the renaming, but both the long name and the parent are those of the renamed
  // package.
  AcDeclEntity *inReal = unknown(hq, halias, "M");
  ASSERT_NE(inReal, nullptr);
  EXPECT_STREQ(inReal->longName, "Real.M");
  EXPECT_EQ(inReal->parent, real);

  ASYMHandle hu{};
  AcDeclEntity *u = unknown(hq, hp, "U", &hu);
  ASSERT_NE(u, nullptr);
  AcDeclEntity *beside = unknown(hq, hu, "V");  // selected from an unknown entity
  ASSERT_NE(beside, nullptr);
  EXPECT_STREQ(beside->longName, "V");
  // An unknown entity has no scope that could hold V, so V gets neither U as its parent nor U's
  // name in its long name.
  EXPECT_NE(beside->parent, u);

  // A name written again in the same scope stands for the same entity.
  EXPECT_EQ(unknown(hq, hp, "N"), inP);
  EXPECT_EQ(unknown(hq, hu, "V"), beside);
  // Each is found again through its scope.
  LsList *found = nullptr;
  EXPECT_EQ(asymLookupInScope(hp, "N", ASYMHandle{}, &found), 0);
  // Although N was asked for twice, the scope holds a single symbol for it.
  EXPECT_EQ(lsCount(found), 1);
  lsDestroy(found);
}

TEST_F(Unknowns, WithoutAnyContextANameBecomesAnUnknownLibraryUnitOfTheOpenFile) {
  const std::string file = a.path("lib.adb");
  // The stream is a temporary and is closed at the end of this statement, so the text is on disk
  // before the file is opened.
  std::ofstream(file) << "procedure Lib is begin null; end Lib;\n";
  ASSERT_EQ(fileOpen(a.library, file.c_str(), nullptr), 0);
  ASYMHandle compilation{};
  // The open file's compilation unit is what the new unit is expected to be declared in.
  fileCurrentUnit(&compilation);
  ASYMHandle h{};
  decUnknownEntity(ASYMHandle{}, ASYMHandle{}, memString("Missing", "test"), &h);
  ASSERT_NE(h.declaration, nullptr);
  EXPECT_EQ(h.declaration->kind, AC_UNKNOWN_UNIT);
  EXPECT_EQ(h.declaration->parent, compilation.declaration);
  // Closing the file removes the current unit, the last place where the next name could have gone.
  fileClose();
  decUnknownEntity(ASYMHandle{}, ASYMHandle{}, memString("Nowhere", "test"), &h);  // no file: nothing
  // h held the unit made for Missing, so the null shows that the call resets its output.
  EXPECT_EQ(h.declaration, nullptr);
}

TEST_F(Unknowns, PlaceholderLibraryUnitsBelowTheirParentOrAlone) {
  // The handle combines the library's scope with the compilation unit that holds P.
  ASYMHandle compilation{a.library.table, a.library.symbol, p->parent};
  ASYMHandle child{};
  // The name is split at its dot: the unit is named B and its parent is the existing package P.
  decUnknownLibUnit(compilation, "P.B", 3, 6, &child);
  ASSERT_NE(child.declaration, nullptr);
  EXPECT_EQ(child.declaration->kind, AC_UNKNOWN_UNIT);
  EXPECT_STREQ(child.declaration->name, "B");
  AcDeclEntity *parent = nullptr;
  EXPECT_EQ(alParentUnit(a.al, child.declaration, &parent), 0);
  EXPECT_EQ(parent, p);
  ASYMHandle again{};
  int excluded = 0;
  // The lookup is by the full name, although the unit's own name is only B.
  EXPECT_EQ(asymLookupLibUnit("P.B", 0, &again, &excluded), 0);  // a library unit of that name now
  EXPECT_EQ(again.declaration, child.declaration);

  struct Row {
    const char *name, *simple;
  };
  // A missing parent (155), or a parent that is not a package (158): the unit alone.
  for (const Row &row : {Row{"Gone.B", "B"}, Row{"Q.C", "C"}, Row{"Single", "Single"}}) {
    ASYMHandle alone{};
    decUnknownLibUnit(compilation, row.name, 4, 6, &alone);
    ASSERT_NE(alone.declaration, nullptr) << row.name;
    EXPECT_STREQ(alone.declaration->name, row.simple);
    // Reset in every pass, since the same variable held P above and the return code is not looked
    // at here.
    parent = nullptr;
    alParentUnit(a.al, alone.declaration, &parent);
    EXPECT_EQ(parent, nullptr) << row.name;
    // The symbol is entered under the simple name too: for Gone.B it is B.
    const char *entered = nullptr;
    asymSymName(alone, &entered);
    EXPECT_STREQ(entered, row.simple);
  }
  // A missing unit keeps the placeholder it was given, however often it is named.
  ASYMHandle first{}, second{};
  decUnknownLibUnit(compilation, "Twice", 5, 6, &first);
  decUnknownLibUnit(compilation, "Twice", 6, 6, &second);
  ASSERT_NE(first.declaration, nullptr);
  // The second call gives another line, and still no second unit is made.
  EXPECT_EQ(second.declaration, first.declaration);
  ASYMHandle none{};
  // Without a compilation unit nothing is made, and the handle stays null.
  decUnknownLibUnit(ASYMHandle{}, "X", 1, 1, &none);
  EXPECT_TRUE(asymHandleIsNull(none));
}

}  // namespace
