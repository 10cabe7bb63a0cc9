// Type heads and their views (a private or incomplete type completed by a later declaration, the
// arrays waiting for it), private type definitions, subtype declarations, and subtype indications
// whose constraints are checked against their type marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/ada/semantics/type_fixture.h"

namespace {

// Runs the semantic actions for type and subtype declarations by hand and checks the result codes,
// error texts, relations, operators and flags they leave. A declaration takes two steps: type() or
// expSubtyDId yields a handle for the name, then a definition action works on that handle.
// Constraints are built separately and handed to indication(), whose result either goes into
// subtype() or is examined and freed by the test. The helpers share the scope and a running line
// counter. The last test parses a whole package instead and examines the entities it produces.
struct TypeHeads : testing::Test, TypeBench {
  // type name is range low .. high;
  ASYMHandle integerType(const char *name, const char *low = "1", const char *high = "10") {
    ASYMHandle h = type(name);
    EXPECT_EQ(expIntegerTyDef(h, rangeConstraint(low, high), line, 6), 0);
    return h;
  }
  // The action's result is handed back through code and not asserted here, so a test can also
  // drive definitions that are refused. Callers that pass no pointer get no check of the result.
  ASYMHandle privateType(const char *name, int definite = 1, int isAbstract = 0, int tagged = 0, int *code = nullptr) {
    ASYMHandle h = type(name);
    const int c = expPrivTyDef(h, definite, isAbstract, tagged, 0, line, 6);
    if (code) *code = c;
    return h;
  }
  // Builds array (1 .. 3) of component in three steps: the head, the array definition, then the
  // action that ties the definition to the head's handle. The component may name a type that is
  // still private.
  ASYMHandle arrayOf(const char *name, const char *component) {
    ASYMHandle h = type(name);
    ExpNode *definition = nullptr;
    EXPECT_EQ(expCArrDef(indexConstraint({discreteRange("1", "3")}), 0, indication(component), &definition), 0);
    expArrayTyDefCnstrnd(h, definition, line, 6);
    return h;
  }
  // subtype name is indication;
  ASYMHandle subtype(const char *name, ExpNode *indication, int *code = nullptr) {
    // The name is declared before its indication is applied, so h is valid for expSubtyDDef. An
    // indication passed in here is not freed by the tests afterwards, unlike one they keep for
    // themselves.
    ASYMHandle h{};
    EXPECT_EQ(expSubtyDId(hp, name, ++line, 9, &h), 0);
    const int c = expSubtyDDef(hp, h, indication);
    if (code) *code = c;
    return h;
  }
  // Code receives the result of the check against the mark, which happens in indication();
  // building the range constraint comes before that and knows nothing of the mark.
  ExpNode *constrained(const char *mark, const char *low, const char *high, int *code = nullptr) {
    ExpNode *constraint = nullptr;
    expConstrtRngC(rangeConstraint(low, high), &constraint);
    return indication(mark, constraint, code);
  }
};

// The order is the point: the array is declared between the two views of T, so its operators
// depend on a type that is completed only later.
TEST_F(TypeHeads, APrivateTypesFullViewCompletesItAndItsWaitingArrays) {
  ASYMHandle partial = privateType("T");
  ASYMHandle vector = arrayOf("A", "T");
  // Until T is defined, an array of T has "=" only.
  EXPECT_EQ(opNames(vector), (std::vector<std::string>{"="}));
  // This second head for the same name is accepted because the first T is private. It gets an
  // entity of its own, and the two are linked by a pair of opposite relations.
  ASYMHandle full = integerType("T");
  ASSERT_NE(full.declaration, nullptr);
  EXPECT_NE(full.declaration, partial.declaration);
  EXPECT_EQ(related(full.declaration, AC_REL_COMPLETES), (std::vector<AcDeclEntity *>{partial.declaration}));
  EXPECT_EQ(related(partial.declaration, AC_REL_COMPLETED_BY), (std::vector<AcDeclEntity *>{full.declaration}));
  EXPECT_EQ(opNames(vector), (std::vector<std::string>{"&", "+", "-", "<", "<=", "=", ">", ">="}));
  // The full view's "=" is the private view's.
  const std::vector<std::string> fullOps = opNames(full);
  // A copy of "=" on the full view would give T two equalities. The mask below agrees: it lacks
  // bit 3, the bit that the parsed test at the end reads as "=".
  EXPECT_EQ(std::count(fullOps.begin(), fullOps.end(), "="), 0);
  EXPECT_EQ(opNames(partial), (std::vector<std::string>{"="}));
  EXPECT_EQ(maskBits(full), (std::vector<int>{0, 1, 4, 7, 8}));
}

TEST_F(TypeHeads, ANameDeclaredOtherwiseGives123AndTheTypeIsStillDeclared) {
  AcDeclEntity *proc = m.procedureSpec(p, "Proc", {++line, 4});
  s.subprogram(hp, proc, ASYM_PROCEDURE);
  // Done receives its full definition here, so the later head with that name finds a finished type
  // and not one waiting for completion.
  integerType("Done");
  struct Case {
    const char *name;
  };
  for (const Case &c : {Case{"Proc"}, Case{"Done"}}) {
    int code = 0;
    ASYMHandle h = type(c.name, &code);
    EXPECT_EQ(code, 123) << c.name;
    EXPECT_EQ(error(), (std::pair<int, std::string>{123, c.name}));
    EXPECT_TRUE(asymHandleIsNull(h));  // the definition that follows declares nothing
    // The handle from type() is null, so the entity can only be reached by name. The list also
    // holds the earlier Proc or Done, which is why the loop counts incomplete types alone and
    // expects exactly one.
    LsList *found = nullptr;
    asymLookupInScope(hp, c.name, ASYMHandle{}, &found);
    int incomplete = 0;
    for (LsElement *e = found ? found->first : nullptr; e; e = e->next)
      if (static_cast<ASYMHandle *>(e->datum)->declaration->kind == AC_INCOMPLETE_TYPE) incomplete++;
    // The list belongs to the caller once the lookup returns, so each round releases its own.
    lsDestroy(found);
    EXPECT_EQ(incomplete, 1) << c.name;
  }
}

TEST_F(TypeHeads, PrivateTypeDefinitions) {
  struct Case {
    const char *name;
    int definite, isAbstract, tagged;
    int code, kind;
    std::vector<int> flags;
  };
  // Definite decides the private type option flag: Unknown passes 0 and ends with no flags.
  // Abstract passes isAbstract 1 with tagged 0, which gives 169; its entity then stays an
  // incomplete type without flags or operators.
  const Case cases[] = {
      {"Plain", 1, 0, 0, 0, AC_PRIVATE_TYPE, {AC_FLAG_PRIVATE_TYPE_OPTION}},
      {"Unknown", 0, 0, 0, 0, AC_PRIVATE_TYPE, {}},
      {"Tagged", 1, 0, 1, 0, AC_PRIVATE_TYPE, {AC_FLAG_TAGGED, AC_FLAG_PRIVATE_TYPE_OPTION}},
      {"Both", 1, 1, 1, 0, AC_PRIVATE_TYPE, {AC_FLAG_ABSTRACT, AC_FLAG_TAGGED, AC_FLAG_PRIVATE_TYPE_OPTION}},
      {"Abstract", 1, 1, 0, 169, AC_INCOMPLETE_TYPE, {}},
  };
  for (const Case &c : cases) {
    int code = 0;
    ASYMHandle h = privateType(c.name, c.definite, c.isAbstract, c.tagged, &code);
    EXPECT_EQ(code, c.code) << c.name;
    error();
    EXPECT_EQ(h.declaration->kind, c.kind) << c.name;
    std::vector<int> flags;
    // Flags are collected in this fixed order, so the lists in the table must follow it.
    // AC_FLAG_LIMITED is in no row, which makes an unexpected limited flag show up as a mismatch.
    for (int bit : {AC_FLAG_ABSTRACT, AC_FLAG_TAGGED, AC_FLAG_LIMITED, AC_FLAG_PRIVATE_TYPE_OPTION})
      if (hasFlag(h.declaration, bit)) flags.push_back(bit);
    EXPECT_EQ(flags, c.flags) << c.name;
    EXPECT_EQ(textOf(h.declaration), std::string()) << c.name;
    EXPECT_EQ(opNames(h), c.code ? std::vector<std::string>{} : std::vector<std::string>{"="}) << c.name;
  }
}

TEST_F(TypeHeads, SubtypesTakeTheirTypeMarksTextRelationsAndScope) {
  ASYMHandle sub = subtype("S", constrained("Integer", "1", "10"));
  AcDeclEntity *d = sub.declaration;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, AC_SUBTYPE);
  EXPECT_STREQ(textOf(d), "Integer range 1 .. 10");
  EXPECT_EQ(related(d, AC_REL_DERIVE_FROM), (std::vector<AcDeclEntity *>{std.integer}));
  EXPECT_EQ(related(d, AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.integer}));
  // The base is found by following the subtype's relations in the library, a separate route from
  // the two relation checks above, and must reach the same Integer entity.
  AcDeclEntity *base = nullptr;
  alBaseDecl(a.al, d, &base);
  EXPECT_EQ(base, std.integer);
  // Selections through S are made in Integer's scope.
  EXPECT_EQ(asymTypeSymOrigin(sub).declaration, std.integer);
  EXPECT_EQ(asymTypeSymOrigin(sub).symbol, a.standard.integer.symbol);
  EXPECT_EQ(expErrCode(), 0);
}

TEST_F(TypeHeads, ConstraintsAreCheckedAgainstTheTypeMark) {
  AcDeclEntity *vec = m.arrayType(p, "Vec", {std.integer}, std.integer, "array (Integer range <>) of Integer",
                                  {++line, 6});
  // AC_FLAG_CONSTRAINED is a bit number, hence the shift. Vec has the bit cleared and Fixed has it
  // set, and that difference decides whether an index constraint on an access type to them is
  // accepted.
  vec->flags &= ~(1u << AC_FLAG_CONSTRAINED);
  enter(vec);
  AcDeclEntity *fixed = m.arrayType(p, "Fixed", {std.integer}, std.integer, "array (1 .. 3) of Integer", {++line, 6});
  fixed->flags |= 1u << AC_FLAG_CONSTRAINED;
  enter(fixed);
  enter(m.accessType(p, "Acc", vec, {++line, 6}));
  enter(m.accessType(p, "FixedAcc", fixed, {++line, 6}));
  // The discriminant gives a positional aggregate something to match: R (10) is accepted, while
  // the same kind of aggregate on Integer or Boolean yields 119.
  AcDeclEntity *record = m.recordType(p, "R", false, false, {++line, 6});
  m.discriminant(record, "D", std.integer, {line, 9});
  enter(record);
  // Wraps one expression in parentheses, so "10" becomes (10). It stands for a discriminant value,
  // in contrast to the index range built by the next helper.
  auto aggregate = [&](const char *element) {
    ExpNode *constraint = nullptr;
    expConstrtAggr(reinterpret_cast<ExpNode *>(exp_AggrFromExpr(reinterpret_cast<RslvExpr *>(value(element)))),
                   &constraint);
    return constraint;
  };
  // Builds an aggregate whose single component is a range, so "1" and "10" become (1 .. 10). An
  // index constraint therefore arrives as an aggregate too, and the check has to tell it from a
  // discriminant value by its components.
  auto indexRange = [&](const char *low, const char *high) {
    RslvAggr *aggregate = exp_AggrCreate(nullptr);
    exp_AggrCmponAscAdd(aggregate, rslvCreateCmponAscSimExprSimExpr(reinterpret_cast<RslvExpr *>(value(low)),
                                                                    reinterpret_cast<RslvExpr *>(value(high))));
    ExpNode *constraint = nullptr;
    expConstrtAggr(reinterpret_cast<ExpNode *>(aggregate), &constraint);
    return constraint;
  };
  auto ranged = [&](const char *low, const char *high) {
    ExpNode *constraint = nullptr;
    expConstrtRngC(rangeConstraint(low, high), &constraint);
    return constraint;
  };
  struct Case {
    const char *mark;
    ExpNode *constraint;
    int code;
    std::string errorText, text;
    bool keepsConstraint;
  };
  // Each row builds a constraint node of its own when the table is initialised, and the loop hands
  // that node to one indication only.
  const Case cases[] = {
      {"Integer", ranged("1", "10"), 0, "", "Integer range 1 .. 10", true},
      {"Integer", aggregate("10"), 119, "(10)", "Integer", false},
      {"Float", ranged("0.0", "1.0"), 0, "", "Float range 0.0 .. 1.0", true},
      {"Acc", indexRange("1", "10"), 0, "", "Acc (1 .. 10)", true},  // the designated array's index
      {"Acc", aggregate("10"), 119, "(10)", "Acc", false},           // no index range
      {"FixedAcc", indexRange("1", "3"), 120, "", "FixedAcc", false},  // already constrained
      {"Acc", ranged("1", "2"), 119, "range 1 .. 2", "Acc", false},
      {"R", aggregate("10"), 0, "", "R (10)", true},          // R's discriminant
      {"Boolean", aggregate("1"), 119, "(1)", "Boolean", false},
  };
  // A refused constraint still yields an indication, reduced to its type mark. For Acc with range
  // 1 .. 2 the code is 119, the error text is "range 1 .. 2", the indication's text is "Acc" and
  // its constraint is null.
  for (const Case &c : cases) {
    int code = 0;
    ExpNode *result = indication(c.mark, c.constraint, &code);
    const std::pair<int, std::string> e = error();
    auto *ind = reinterpret_cast<RslvSubtyInd *>(result);
    ASSERT_NE(ind, nullptr) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(e.second, c.errorText) << c.text;
    EXPECT_STREQ(ind->text, c.text.c_str());
    EXPECT_EQ(ind->constraint != nullptr, c.keepsConstraint) << c.text;
    rslvFreeSubtyInd(ind);
  }
  // S is declared all the same, without its constraint.
  ASYMHandle sub = subtype("S", indication("Acc", ranged("1", "2")));
  EXPECT_STREQ(textOf(sub.declaration), "Acc");
  error();
}

TEST_F(TypeHeads, AConstraintThroughAnAccessTypeThatComesBackEnds) {
  // type A is access B; type B is access A;
  AcDeclEntity *first = m.accessType(p, "A", std.integer, {++line, 6});
  AcDeclEntity *second = m.accessType(p, "B", first, {++line, 6});
  // A has to exist before B can refer to it, so it is first made with Integer as its target.
  // Redirecting that relation to B closes the circle A, B, A.
  for (AcDeclRef *r = first->relations ? first->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_TYPED) r->target = second;
  enter(first);
  enter(second);
  ExpNode *constraint = nullptr;
  expConstrtAggr(reinterpret_cast<ExpNode *>(exp_AggrFromExpr(reinterpret_cast<RslvExpr *>(value("1")))),
                 &constraint);
  // Looking for the designated array or record must stop on the circle. The result code is left
  // open; what counts is that the call returns with an indication that still names A.
  ExpNode *result = indication("A", constraint);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(reinterpret_cast<RslvSubtyInd *>(result)->typeMarkText, "A");
  rslvFreeSubtyInd(reinterpret_cast<RslvSubtyInd *>(result));
  error();
}

TEST_F(TypeHeads, ATypeMarkThatIsNoTypeBecomesAnUnknownEntity) {
  AcDeclEntity *proc = m.procedureSpec(p, "Proc", {++line, 4});
  const ASYMHandle hproc = s.subprogram(hp, proc, ASYM_PROCEDURE);
  // The type mark as the resolver gives it, resolved to the procedure.
  RslvName *mark = rslvCreateNameFromHandle(hp, ++line, 20, hproc);
  ExpNode *result = nullptr;
  EXPECT_EQ(expSubtyIndTyMkConstrt(reinterpret_cast<ExpNode *>(mark), nullptr, &result), 0);
  auto *ind = reinterpret_cast<RslvSubtyInd *>(result);
  ASSERT_NE(ind, nullptr);
  AcDeclEntity *unknown = ind->typeMark.declaration;
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->kind, AC_UNKNOWN);
  EXPECT_STREQ(unknown->name, "Proc");
  bool referenced = false;
  // A reference counts only if its target name, line and column all agree, which shows that the
  // use of Proc was recorded against the unknown entity. A missing long name is compared as an
  // empty string.
  for (const AdaPendingRef &r : a.pendingRefs(p))
    if (r.to == (unknown->longName ? unknown->longName : "") && r.line == line && r.column == 20) referenced = true;
  EXPECT_TRUE(referenced);
  rslvFreeSubtyInd(ind);
}

TEST_F(TypeHeads, AnUnresolvableBoundIsTakenIntoDecAndTheSubtypeGoesOn) {
  // A constraint whose bound no resolution reaches, as an indication carries it past its check.
  RslvExpr *bound = rslvCreateExprName(rslvCreateNameSimN("Nowhere", hp, line, 30));
  RslvRng *range = rslvCreateRngSimExprSimExpr(reinterpret_cast<RslvExpr *>(value("1")), bound);
  RslvName *mark = reinterpret_cast<RslvName *>(typeMark("Integer"));
  // The indication is assembled directly, not through indication(), because the check there would
  // meet the bad bound before subtype() does.
  RslvSubtyInd *ind = rslvCreateSubtyIndTyMkConstrt(mark, rslvConstrtRngC(range), nullptr);
  rslvFreeName(mark);
  int code = 0;
  ASYMHandle sub = subtype("S", reinterpret_cast<ExpNode *>(ind), &code);
  // The subtype action reports success although the bound failed; the failure is visible only in
  // dec's own error code.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(decErrCode(), 130);  // the resolver's 103 in dec's numbering
  EXPECT_STREQ(textOf(sub.declaration), "Integer 1 .. Nowhere");
  EXPECT_EQ(related(sub.declaration, AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.integer}));
}

TEST_F(TypeHeads, DiscreteRangesWithATypeMark) {
  // The text column has two uses: for code 0 it is the text of the resulting range, otherwise it
  // is the error text. X is an object, so the error names the mark; Boolean is a type that does
  // not fit the bounds, so the error shows the range.
  struct Case {
    const char *mark, *low, *high;
    int code;
    std::string text;
  };
  object("X", std.integer);
  const Case cases[] = {
      {"Integer", "1", "3", 0, "Integer range 1 .. 3"},
      {"X", "1", "3", 117, "X"},
      {"Boolean", "1", "3", 131, "range 1 .. 3"},
  };
  for (const Case &c : cases) {
    ExpNode *n = nullptr, *result = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 20, c.mark, &n);
    const int code = expDscrRngNameRngC(n, rangeConstraint(c.low, c.high), &result);
    const std::pair<int, std::string> e = error();
    EXPECT_EQ(code, c.code) << c.mark;
    auto *range = reinterpret_cast<RslvDscrRng *>(result);
    EXPECT_EQ(code ? e.second : std::string(range ? range->text : ""), c.text) << c.mark;
    rslvFreeDscrRng(range);
  }
}

TEST_F(TypeHeads, IndexSubtypeDefinitionsOfAnAnonymousArrayTakeTheRangeAttribute) {
  // X : array (Index range <>) of T builds Index range Index'Range through the attribute actions.
  ExpNode *definition = nullptr;
  ASSERT_EQ(expIdxSubtyDef(typeMark("Integer"), &definition), 0);
  LsList *names = nullptr, *constraint = nullptr;
  expNameListCreate(&names);
  // The list mixes a proper index definition with the name of an object, to show that one bad
  // entry does not cost the good one its place.
  expNameListAdd(names, LS_LAST, definition);
  ExpNode *notAType = nullptr;
  object("Y", std.integer);
  exp_NameSimN(hp, ASYMHandle{}, line, 20, "Y", &notAType);
  expNameListAdd(names, LS_LAST, notAType);
  expIdxCRangeAttr(names, &constraint);
  // Y is dropped; Integer's range comes from the attribute actions.
  EXPECT_EQ(lsCount(constraint), 1);
  // The count above does not end the test when it fails, so this guard keeps the text from being
  // built from a list of another length.
  if (lsCount(constraint) == 1) {
    RslvIdxC c{constraint};
    char *text = rslvTextJoinIdxC(&c);
    EXPECT_STREQ(text, "(Integer range <> )");
    memFree(text, "test");
  }
  lsDestroy(constraint);
  error();
  LsList *empty = nullptr;
  expNameListCreate(&empty);
  // Constraint still holds the pointer of the list destroyed above, so the null afterwards shows
  // that the action sets its output for an empty list as well.
  expIdxCRangeAttr(empty, &constraint);
  EXPECT_EQ(constraint, nullptr);
}

// Views, 'Class and subtypes as the parser hands them over: a tagged private type's class-wide type
// named by 'Class before the full view, a subtype of a tagged mark with a class-wide type of its
// own, and an anonymous array indexed by Color range <>.
TEST(ParsedTypeHeads, TaggedPrivateTypesClassWideSubtypesAndIndexRanges) {
  AdaAnalysis a;
  a.parse({{"p.ads",
            "package P is\n"
            "   type T is tagged private;\n"
            "   procedure Draw (X : T'Class);\n"
            "   subtype S is T;\n"
            "   type Color is (Red, Green);\n"
            "   V : array (Color range <>) of Integer;\n"
            "private\n"
            "   type T is tagged null record;\n"
            "end P;\n"}});
  const std::vector<AdaMessage> semantic = adaSemanticMessages(a);
  AcDeclEntity *t = a.decl("P.T");
  ASSERT_NE(t, nullptr);
  // Looking up P.T gives the private view even though the full view has been parsed, and this view
  // must already be tagged and own its "=".
  EXPECT_EQ(t->kind, AC_PRIVATE_TYPE);
  EXPECT_TRUE(alIsTagged(a.al, t));
  EXPECT_TRUE(t->operatorMask & (1u << 3)) << "its \"=\"";
  AcDeclEntity *classWide = nullptr;
  alClassWideType(a.al, t, &classWide);
  ASSERT_NE(classWide, nullptr);
  EXPECT_STREQ(classWide->name, "T'class");
  EXPECT_EQ(classWide->kind, AC_CLASS_WIDE_TYPE);
  // Draw's parameter is of that class-wide type.
  AcDeclEntity *draw = a.decl("P.Draw"), *x = a.decl("P.Draw.X");
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(x, nullptr);
  AcDeclEntity *xType = nullptr;
  alTypeMark(a.al, x, &xType);
  // Comparing pointers shows that the 'Class in Draw's profile and the later query reach one
  // entity, not two of the same name.
  EXPECT_EQ(xType, classWide);
  // The subtype has a class-wide type of its own, below T's.
  AcDeclEntity *sub = a.decl("P.S"), *subClass = nullptr;
  ASSERT_NE(sub, nullptr);
  alClassWideType(a.al, sub, &subClass);
  EXPECT_NE(subClass, nullptr);
  // The index range of Color range <> through the attribute actions.
  AcDeclEntity *v = a.decl("P.V");
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->text, "array (Color range <> ) of Integer");
  EXPECT_EQ(semantic, std::vector<AdaMessage>{});
}

}  // namespace
