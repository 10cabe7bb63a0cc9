// AL subprogram and generic queries over models made with the constructors:
// modes and their texts, parameter lists, result types, operands, primitive
// operations, generic formal parts (which end at the first item outside
// them), formal kinds and defaults, instances.
#include "ada/library/al_subprograms.h"

#include <gtest/gtest.h>

#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "base/mem.h"
#include "tests/ada/model_builder.h"

namespace {

// Checks the queries on subprograms and generics against small models whose declarations are made
// by the ac constructors, by the builder b or directly through run. Each test first builds
// declarations and relations, then calls the al queries and compares the handles that come back.
// Both helpers add to the package P or to a given subprogram with fixed texts and positions, since
// the tests look at relations and not at source places.
struct Subprograms : testing::Test {
  AdaModelBuilder b;
  AdaModelRun &run = b.run;
  ALDatabase *al = b.al;
  AcDeclEntity *p = b.packageSpec(b.unit("p.ads"), "P");

  AcDeclEntity *integer(const char *name) { return b.integerType(p, name, "range 0 .. 9"); }
  AcDeclEntity *param(AcDeclEntity *s, const char *name, AcDeclEntity *t, int mode) {
    return b.param(s, name, t, mode, "T", {3, 9});
  }
};

TEST_F(Subprograms, ModesAndTheirTexts) {
  AcDeclEntity *t = integer("T");
  AcDeclEntity *s = nullptr;
  acProcedure(al, p, "S", nullptr, 0, 0, &s);
  acDeclNoPosition(al, s);
  // Modes are numbered from 1, and 1 means that no mode was written: it has its own answer,
  // AL_MODE_DEFAULT, and an empty text instead of "in".
  const struct {
    int mode;
    int16_t modeOf;
    const char *text;
  } cases[] = {{1, AL_MODE_DEFAULT, ""}, {2, AL_MODE_IN, "in"}, {3, AL_MODE_IN_OUT, "in out"}, {4, AL_MODE_OUT, "out"}};
  for (const auto &c : cases) {
    EXPECT_EQ(alParamModeOf(al, param(s, "X", t, c.mode)), c.modeOf);
    // The text pointer starts at a local buffer to show that alParamModeText replaces the pointer
    // and doesn't write through it. "in out" would overrun these two bytes, and the memFree below
    // needs a text from the heap, even for the empty one.
    char buffer[2] = "x";
    char *text = buffer;
    alParamModeText(al, c.mode, &text);
    EXPECT_STREQ(text, c.text);
    EXPECT_NE(text, buffer);
    EXPECT_STREQ(buffer, "x");
    memFree(text, "test");
  }
  // A declaration that is no parameter and a null one both give AL_MODE_NONE, which is distinct
  // from a parameter without a written mode.
  EXPECT_EQ(alParamModeOf(al, t), AL_MODE_NONE);
  EXPECT_EQ(alParamModeOf(al, nullptr), AL_MODE_NONE);
}

TEST_F(Subprograms, ParametersResultsOperandsAndOperations) {
  AcDeclEntity *t = integer("T"), *u = integer("U");
  AcDeclEntity *f = nullptr;
  acFunction(al, p, "\"+\"", nullptr, 0, 0, 0, 0, &f);
  acDeclNoPosition(al, f);
  acSubprogDecl(al, f, 0);
  AcDeclEntity *left = param(f, "L", t, 2), *right = param(f, "R", u, 2);
  // Local is declared inside the function like L and R but is no parameter, so alParamList has to
  // leave it out.
  run.declare(AC_OBJECT, f, "Local");
  acFunctionReturnType(al, f, t, 3, 40, "T");
  acOperatorOperands(al, f, t, u);
  LsList *list = nullptr;
  alParamList(al, f, 0, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{left, right}));
  AcDeclEntity *found = nullptr, *other = nullptr;
  alParamType(al, right, &found);
  EXPECT_EQ(found, u);
  alReturnType(al, f, &found);
  EXPECT_EQ(found, t);
  // found still holds t from the query before, so the null shows that alReturnType clears its
  // result for a declaration that has no return type.
  alReturnType(al, left, &found);
  EXPECT_EQ(found, nullptr);
  alOperands(al, f, &found, &other);
  EXPECT_EQ(found, t);
  EXPECT_EQ(other, u);
  // The two queries run in opposite directions: from the operator to the types T and U it belongs
  // to, and from T back to the operator.
  alOperationFor(al, f, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{t, u}));
  alOperations(al, t, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{f});
}

TEST_F(Subprograms, GenericFormalPartsEndAtTheFirstItemOutsideThem) {
  AcDeclEntity *generic = b.generic(b.unit("g.ads"));
  AcDeclEntity *formalType = b.formalType(generic, "Item", 3);
  AcDeclEntity *formalObject = b.param(generic, "Size", nullptr, 1);
  // Helper separates the two list queries: alFormalPartDecls returns it, while alGenericFormals
  // passes over it.
  AcDeclEntity *helper = b.incompleteType(generic, "Helper");  // in the formal part, not a formal
  b.packageSpec(generic, "G");
  b.closeFormals(generic);
  AcDeclEntity *late = b.param(generic, "Late", nullptr, 1);
  // With the flag set, Late looks like a formal, so its place after the package G is what keeps it
  // out of the lists. A query that tested the flag without stopping at G would return it.
  ac_DeclFlagSet(late, AC_FLAG_FORMAL);
  LsList *list = nullptr;
  alFormalPartDecls(al, generic, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{formalType, formalObject, helper}));
  alGenericFormals(al, generic, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{formalType, formalObject}));
  alGenericFormals(al, p, &list);  // not a generic unit
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
  // The callback captures nothing, so it can reach the vector only because that is static. Static
  // contents outlive the test body, hence the clear before use.
  static std::vector<AcDeclEntity *> visited;
  visited.clear();
  alGenericFormalsIterate(al, generic, [](AcDeclEntity *d) { visited.push_back(d); });
  EXPECT_EQ(visited, (std::vector<AcDeclEntity *>{formalType, formalObject}));
  AcDeclEntity *found = nullptr;
  // Given the generic unit itself, alGenericOf answers with that same unit; for the ordinary
  // package P it gives null.
  alGenericOf(al, generic, &found);
  EXPECT_EQ(found, generic);
  alGenericOf(al, p, &found);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(alFormalTypeKind(al, formalType), 3);
}

TEST_F(Subprograms, FormalKindsAndDefaults) {
  // The value 1 is both a real answer and the fallback: a discrete formal type and a plain object
  // each give formal type kind 1. Callers must therefore know that they hold a formal type before
  // they rely on it. For subprogram defaults, 3 goes with the box kinds and 2 with the DEFAULT2
  // kinds.
  const struct {
    int kind, formalType, subpDefault;
  } rows[] = {{AC_FORMAL_DISCRETE_TYPE, 1, 1}, {AC_FORMAL_RANGE_TYPE, 2, 1}, {AC_FORMAL_DELTA_TYPE, 3, 1},
              {AC_FORMAL_DIGITS_TYPE, 4, 1},   {AC_FORMAL_FUNC_BOX, 1, 3},   {AC_FORMAL_PROC_BOX, 1, 3},
              {AC_FORMAL_FUNC_DEFAULT2, 1, 2}, {AC_FORMAL_PROC_DEFAULT2, 1, 2}, {AC_FORMAL_FUNC, 1, 1},
              {AC_FORMAL_PROC, 1, 1},          {AC_OBJECT, 1, 1}};
  for (const auto &row : rows) {
    AcDeclEntity *d = run.declare(row.kind, p, "X");
    EXPECT_EQ(alFormalTypeKind(al, d), row.formalType) << row.kind;
    EXPECT_EQ(alFormalSubpDefault(al, d), row.subpDefault) << row.kind;
  }
  EXPECT_EQ(alFormalTypeKind(al, nullptr), 1);
}

TEST_F(Subprograms, Instances) {
  AcDeclEntity *generic = run.declare(AC_PACKAGE_SPEC, p, "G"), *instance = run.declare(AC_PACKAGE_SPEC, p, "I");
  AcDeclEntity *original = run.declare(AC_OBJECT, generic, "X"), *copy = run.declare(AC_OBJECT, instance, "X");
  // Relations run from the instance to the generic and from the copied declaration to its
  // original; alIsInstance answers 1 for the instance end alone.
  run.relate(instance, AC_REL_INSTANCEOF, generic);
  run.relate(copy, AC_REL_INSTANCE_COPY, original);
  AcDeclEntity *found = nullptr;
  alInstanceOf(al, instance, &found);
  EXPECT_EQ(found, generic);
  EXPECT_EQ(alIsInstance(al, instance), 1);
  EXPECT_EQ(alIsInstance(al, generic), 0);
  EXPECT_EQ(alInstanceCopyOf(al, copy), original);
  // Starts at the database's unit list so that a query which left the pointer alone would be
  // noticed.
  LsList *table = run.al->units;
  alDeclGenericTable(al, instance, &table);
  EXPECT_EQ(table, nullptr);
}

}  // namespace
