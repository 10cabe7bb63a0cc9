// The test model builder makes what the grammar actions would: units that take
// over their pending placeholder, child units and subunits with long names
// rebuilt, private parts, bodies tied to specs, generics with their formals,
// positions, and package Standard with the long names the queries expect.
#include "tests/ada/model_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_records.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"

namespace {

// A null declaration or a null long name becomes "(none)", so a missing name shows up as a
// readable mismatch instead of building a std::string from a null pointer.
std::string longName(const AcDeclEntity *d) { return d && d->longName ? d->longName : "(none)"; }

TEST(ModelBuilder, StandardHasTheLongNamesTheQueriesExpect) {
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  EXPECT_EQ(&b.standard(), &s);  // made once
  const struct {
    AcDeclEntity *d;
    int32_t kind;
    const char *longName;
  } rows[] = {
      {s.unit, AC_PACKAGE_SPEC, "Standard"},
      {s.boolean, AC_ENUM_TYPE, "Standard.Boolean"},
      {s.integer, AC_INTEGER_TYPE, "Standard.Integer"},
      {s.natural, AC_SUBTYPE, "Standard.Natural"},
      {s.positive, AC_SUBTYPE, "Standard.Positive"},
      {s.floatType, AC_FLOAT_TYPE, "Standard.Float"},
      {s.character, AC_ENUM_TYPE, "Standard.Character"},
      {s.string, AC_ARRAY_TYPE, "Standard.String"},
      {s.duration, AC_FIXED_TYPE, "Standard.Duration"},
      {s.universalInteger, AC_UNIVERSAL_INTEGER, "Standard.universal_integer"},
      {s.universalFloat, AC_UNIVERSAL_FLOAT, "Standard.universal_float"},
      {s.universalFixed, AC_UNIVERSAL_FIXED, "Standard.universal_fixed"},
      {s.undefinedType, AC_UNIVERSAL_INTEGER, "Standard._undefined_type"},
      {s.rootInteger, AC_ROOT_INTEGER, "Standard.root_integer"},
      {s.rootReal, AC_ROOT_REAL, "Standard.root_real"},
  };
  // The row's declaration is dereferenced with no null check, so standard() must have filled every
  // field listed here before the loop starts.
  for (const auto &row : rows) {
    EXPECT_EQ(row.d->kind, row.kind) << row.longName;
    EXPECT_EQ(longName(row.d), row.longName);
  }
  // Types are compared by pointer, so the store has to keep the very declaration the builder
  // answers, not an equal one.
  EXPECT_EQ(b.al->universalInteger, s.universalInteger);
  // Natural is a subtype, so its base is found one step away, at Integer.
  AcDeclEntity *base = nullptr;
  alBaseDecl(b.al, s.natural, &base);
  EXPECT_EQ(base, s.integer);
  int16_t typeClass = 0;
  alTypeClass(b.al, s.string, &typeClass);
  EXPECT_EQ(typeClass, AL_CLASS_ARRAY);
}

TEST(ModelBuilder, UnitsChildrenSubunitsAndGenerics) {
  AdaModelBuilder b;
  AcDeclEntity *pUnit = b.unit("p.ads", {1, 1});
  AcDeclEntity *p = b.packageSpec(pUnit, "P");
  EXPECT_EQ(p, pUnit);  // the pending unit taken over
  EXPECT_EQ(p->kind, AC_PACKAGE_SPEC);
  EXPECT_EQ(p->temp->line, 1u);
  // privatePart is evaluated first and its answer is the parent, which is what gives Hidden the
  // private-part flag. The column is read back from temp, where the position {4, 3} was put.
  AcDeclEntity *hidden = b.integerType(b.privatePart(p), "Hidden", "range 0 .. 1", {4, 3});
  EXPECT_TRUE(ac_DeclFlagTest(hidden, AC_FLAG_IN_PRIVATE_PART));
  EXPECT_EQ(hidden->temp->column, 3);

  // Read from the inside out: the pending unit becomes package Q, then childOf ties it to P and
  // rebuilds its long name from "Q" to "P.Q".
  AcDeclEntity *q = b.childOf(b.packageSpec(b.unit("p-q.ads"), "Q"), p, {1, 9});
  EXPECT_EQ(longName(q), "P.Q");

  AcDeclEntity *body = b.packageBody(b.unit("p.adb"), "P", p);
  EXPECT_EQ(ac_DeclRelTarget(body, AC_REL_SPEC), p);
  // The body must exist before it can be made a stub, and the subunit takes its kind from that
  // stub: a procedure stub gives a procedure subunit. Its long name goes through the parent body,
  // P, hence "P.Work".
  AcDeclEntity *stub = b.stub(b.procedureBody(body, "Work"));
  EXPECT_EQ(stub->kind, AC_PROCEDURE_STUB);
  AcDeclEntity *sub = b.subunit("p-work.adb", body, stub, {1, 1});
  EXPECT_EQ(sub->kind, AC_PROCEDURE_SUBUNIT);
  EXPECT_EQ(longName(sub), "P.Work");

  AcDeclEntity *gUnit = b.unit("g.ads");
  // The order matters: the formal part is opened, Item goes into it, the package takes over the
  // same pending unit, and the formals are closed. Put comes after that, so it is an ordinary
  // declaration of G and the formals list holds Item alone.
  AcDeclEntity *g = b.generic(gUnit);
  AcDeclEntity *item = b.formalPrivateType(g, "Item");
  EXPECT_EQ(b.packageSpec(g, "G"), gUnit);
  b.closeFormals(g);
  AcDeclEntity *put = b.procedureSpec(g, "Put");
  b.param(put, "X", item);
  LsList *formals = nullptr;
  alGenericFormals(b.al, g, &formals);
  EXPECT_EQ(takeHandles(formals), std::vector<AcDeclEntity *>{item});
  EXPECT_EQ(put->parent, g);
  EXPECT_EQ(longName(put), "G.Put");
}

}  // namespace
