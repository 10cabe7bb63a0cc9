// Parameter profiles (built afresh and through the cache), the override test
// that compares them, primitive operations through class-wide types, and the
// kinds of generic formals, on models the test builder makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/profile_cache.h"
#include "base/mem.h"
#include "tests/ada/model_builder.h"

namespace {

// Checks the text form of parameter profiles and the answers that go with it: whether one
// operation overrides another, whether an operation is primitive for a type, and which kind of
// generic formal a declaration is. The fixture gives each test a fresh model; the other members
// are initialised from b, so b has to stay first. profile() asks for a text built on the spot and
// saved() for one that goes through the cache, and both pass the result to take(), which copies
// and frees it.
struct Profiles : testing::Test {
  AdaModelBuilder b;
  ALDatabase *al = b.al;
  const AdaStandard &s = b.standard();
  AcDeclEntity *pack = b.packageSpec(b.unit("my_pack.ads"), "My_Pack");

  // Takes ownership of the text, so the characters are copied before the free. A null text becomes
  // "(null)", which keeps a query that returns no text apart from one that returns "".
  static std::string take(char *text) {
    std::string result = text ? text : "(null)";
    memFree(text, "test");
    return result;
  }
  std::string profile(AcDeclEntity *d) {
    char *text = nullptr;
    alParamProfile(al, d, &text);
    return take(text);
  }
  std::string saved(AcDeclEntity *d) {
    char *text = nullptr;
    al_ParamProfileSave(al, d, &text);
    return take(text);
  }
};

TEST_F(Profiles, TextsNameParameterAndResultTypes) {
  AcDeclEntity *t = b.integerType(pack, "T");
  const struct {
    const char *what;
    // The declaration is built when the loop reaches the row, not when the table is made, so the
    // several P and F enter the package one at a time.
    std::function<AcDeclEntity *()> make;
    const char *profile, *saved;
  } rows[] = {
      {"procedure without parameters", [&] { return b.procedureSpec(pack, "P"); }, "()", "()"},
      {"parameterless function", [&] { return b.functionSpec(pack, "F", s.boolean); }, "()boolean", "()boolean"},
      {"two parameters and a result",
       [&] {
         AcDeclEntity *f = b.functionSpec(pack, "F", s.integer);
         b.param(f, "A", s.integer);
         // Mode 3 is in out, yet the expected text is just "(integer,boolean)integer": neither
         // modes nor parameter names leave a trace in a profile.
         b.param(f, "B", s.boolean, 3);
         return f;
       },
       "(integer,boolean)integer", "(integer,boolean)integer"},
      {"a type of a user package",
       [&] {
         AcDeclEntity *p = b.procedureSpec(pack, "P");
         b.param(p, "X", t);
         return p;
       },
       "(my_pack.t)", "(my_pack.t)"},
      {"undefined type named by its text",
       [&] {
         AcDeclEntity *p = b.procedureSpec(pack, "P");
         // The leading blanks and the capitals of the given text must go: "  T'Base" becomes
         // "t'base".
         b.param(p, "X", s.undefinedType, 2, "  T'Base");
         return p;
       },
       "(t'base)", "(t'base)"},
      {"a subtype: its base declaration, or the mark itself when saved",
       [&] {
         AcDeclEntity *p = b.procedureSpec(pack, "P");
         // This is the one row whose two texts differ, so a text from alParamProfile must not be
         // compared with one from al_ParamProfileSave.
         b.param(p, "N", s.natural);
         return p;
       },
       "(integer)", "(natural)"},
      {"a parameter without a type", [&] {
         AcDeclEntity *p = b.procedureSpec(pack, "P");
         // A missing type leaves its place empty but keeps the comma, so "(,my_pack.t)" still
         // shows two parameters.
         b.param(p, "X", nullptr);
         b.param(p, "Y", t);
         return p;
       },
       "(,my_pack.t)", "(,my_pack.t)"},
      {"an entry", [&] {
         AcDeclEntity *e = b.entry(b.taskSpec(pack, "Worker"), "Start");
         b.param(e, "X", s.integer);
         return e;
       },
       "(integer)", "(integer)"},
      {"not a subprogram", [&] { return t; }, "", ""},
      {"null", [] { return nullptr; }, "", ""},
  };
  for (const auto &row : rows) {
    AcDeclEntity *d = row.make();
    EXPECT_EQ(profile(d), row.profile) << row.what;
    // The first saved() call has to build the text and the second can take it from the cache; the
    // two must agree.
    EXPECT_EQ(saved(d), row.saved) << row.what;
    EXPECT_EQ(saved(d), row.saved) << row.what << " (from the cache)";
  }
}

TEST_F(Profiles, AcceptStatementsAndForgottenEntries) {
  AcDeclEntity *accept = b.accept(b.procedureBody(pack, "Body_Of_Task"), "Start");
  b.param(accept, "X", s.integer);
  EXPECT_EQ(profile(accept), "(integer)");
  // The saving call gives an empty text for an accept statement although it has a parameter. That
  // differs from "()", the text of a subprogram without parameters.
  EXPECT_EQ(saved(accept), "");

  AcDeclEntity *p = b.procedureSpec(pack, "P");
  b.param(p, "X", s.integer);
  EXPECT_EQ(saved(p), "(integer)");
  // Adding Y after the text was saved makes the cached text stale on purpose. Code that changes
  // parameters after a save has to call alProfileForget, or it goes on reading the old profile.
  b.param(p, "Y", s.boolean);
  EXPECT_EQ(saved(p), "(integer)");  // the cached text
  alProfileForget(p);
  EXPECT_EQ(saved(p), "(integer,boolean)");
}

TEST_F(Profiles, OverridesReplaceTheParentTypeAsAWholeTypeName) {
  // P: type T with Put (X : T; N : Integer); Q: type D is new P.T with its own Put.
  AcDeclEntity *p = b.packageSpec(b.unit("p.ads"), "P");
  AcDeclEntity *t = b.integerType(p, "T");
  AcDeclEntity *t2 = b.integerType(p, "T2");
  AcDeclEntity *q = b.packageSpec(b.unit("q.ads"), "Q");
  AcDeclEntity *d = b.derivedType(q, "D", t);
  // Both parameters are called X, since the comparison rests on their types and not on their
  // names.
  auto operation = [&](AcDeclEntity *in, const char *name, std::initializer_list<AcDeclEntity *> types) {
    AcDeclEntity *op = b.procedureSpec(in, name);
    for (AcDeclEntity *type : types) b.param(op, "X", type);
    return op;
  };
  AcDeclEntity *parentPut = operation(p, "Put", {t, s.integer});
  AcDeclEntity *parentOther = operation(p, "Put", {s.integer, s.integer});
  AcDeclEntity *parentOfT2 = operation(p, "Put", {t2, s.integer});
  AcDeclEntity *predefined = operation(p, "Put", {t, s.integer});
  // The profile equals that of parentPut, so the origin alone makes the answer 0 in the table
  // below.
  predefined->origin = AC_ORIGIN_PREDEFINED;
  // Spelled in lower case on purpose: it must still match the parent's "Put".
  AcDeclEntity *ownPut = operation(q, "put", {d, s.integer});
  AcDeclEntity *ownGet = operation(q, "Get", {d, s.integer});
  AcDeclEntity *ownPutT2 = operation(q, "Put", {t2, s.integer});  // "p.t2" holds "p.t" but is no whole name
  // In the first row the parent's "(p.t,integer)" becomes "(q.d,integer)" once P.T is replaced by
  // Q.D, which is the profile of ownPut, so the answer is 1. A plain text replacement would also
  // turn "(p.t2,integer)" into "(q.d2,integer)" and break the row that compares two operations on
  // T2.
  const struct {
    const char *what;
    AcDeclEntity *s, *o;
    int answer;
  } rows[] = {
      {"profiles differ by the type only", ownPut, parentPut, 1},
      {"another profile", ownPut, parentOther, 0},
      {"another name", ownGet, parentPut, 0},
      {"a parent operation not from the source", ownPut, predefined, 0},
      {"t inside t2 stays", ownPutT2, parentOfT2, 1},
      {"t inside t2 is not replaced", ownPut, parentOfT2, 0},
  };
  for (const auto &row : rows) EXPECT_EQ(alIsOperationOverride(al, row.s, d, row.o, t), row.answer) << row.what;
  // The same pair gave 1 above, so the missing parent type alone turns the answer to 0.
  EXPECT_EQ(alIsOperationOverride(al, ownPut, d, parentPut, nullptr), 0);
  EXPECT_EQ(alIsOperationOverride(al, nullptr, d, parentPut, t), 0);
}

TEST_F(Profiles, PrimitiveOperationsThroughClassWideTypes) {
  AcDeclEntity *shape = b.recordType(pack, "Shape", true);
  AcDeclEntity *wide = b.classWide(shape);
  AcDeclEntity *other = b.recordType(pack, "Other", true);
  // Shape, Other and Draw share one package, so the parameter type decides the answers and not the
  // place of declaration.
  AcDeclEntity *draw = b.procedureSpec(pack, "Draw");
  b.param(draw, "S", shape);
  EXPECT_EQ(alIsPrimitiveOf(al, draw, shape), 1);
  EXPECT_EQ(alIsPrimitiveOf(al, draw, wide), 1);
  EXPECT_EQ(alIsPrimitiveOf(al, draw, other), 0);
  EXPECT_EQ(alIsPrimitiveOf(al, draw, b.classWide(other)), 0);
  EXPECT_EQ(alIsPrimitiveOf(al, nullptr, shape), 0);
  EXPECT_EQ(alIsPrimitiveOf(al, draw, nullptr), 0);
}

TEST_F(Profiles, GenericFormalKinds) {
  AcDeclEntity *g = b.generic(b.unit("g.ads"));
  AcDeclEntity *arrays = b.arrayType(g, "Arr", {s.positive}, s.integer);
  // The third argument of formalType doesn't follow the order of the results: 4 (digits) gives
  // kind 6 and 3 (delta) gives kind 7. Kind 12 is the answer for what fits no other row, a plain
  // record type as well as null.
  const struct {
    const char *what;
    AcDeclEntity *d;
    int16_t kind;
  } rows[] = {
      {"formal object", b.formalObject(g, "Size", s.integer), 2},
      {"formal private type", b.formalPrivateType(g, "Item"), 3},
      {"(<>)", b.formalType(g, "Discrete", 1), 4},
      {"range <>", b.formalType(g, "Int", 2), 5},
      {"digits <>", b.formalType(g, "Real", 4), 6},
      {"delta <>", b.formalType(g, "Fixed", 3), 7},
      {"array type", arrays, 8},
      {"access type", b.accessType(g, "Ptr", s.integer), 9},
      {"derived type", b.derivedType(g, "New_Int", s.integer), 10},
      {"formal procedure", b.formalProcedure(g, "Action", 3), 1},
      {"formal function", b.formalFunction(g, "Image", s.string), 1},
      {"record type", b.recordType(g, "Rec"), 12},
      {"formal package", b.formalPackage(g, "Inner"), 11},
      {"null", nullptr, 12},
  };
  for (const auto &row : rows) EXPECT_EQ(alGenericFormalKind(al, row.d), row.kind) << row.what;
}

}  // namespace
