// Finishing names: the static value of a call with the references of the call and its actuals,
// indexed components of array objects and function results, names used as targets, unknown simple
// names, and moving one name into another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_type_decls.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Builds calls and names that are already resolved, so that the finishing steps can be tested
// without resolving anything first.
struct Calls : ResolveFixture {
  // An expression of a static value carrying one reference.
  RslvExpr *operand(double value, AcDeclEntity *target) {
    // Static kind 3 goes with a known value. The reference to target lets a test see whether the
    // references of an actual reach the result of the call.
    return rslvCreateExprResolved(memString("v", "test"),
                                  rslvCreateResolved(std.universalInteger, rslv_NullHandle, rslv_NullHandle, nullptr,
                                                     m.ref(p, target), 3, value),
                                  hp);
  }
  // Makes a positional parameter list; the null choices mean that no formal is named.
  RslvAggr *actuals(std::initializer_list<RslvExpr *> values) {
    LsList *list = rslvCmponAscListNew();
    for (RslvExpr *v : values) lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, v));
    return rslvCreateAggr(nullptr, list);
  }
  // Sets static kind 4 and value 0.0, so a kind 3 found later must come from the code under test.
  // Without refTarget the name carries no references. The position is 2:4.
  RslvName *resolvedTo(const char *text, ASYMHandle entity, AcDeclEntity *type, AcDeclEntity *refTarget = nullptr) {
    return rslvCreateNameResolved(text, hp, 2, 4,
                                  rslvCreateResolved(type, entity, rslv_NullHandle, nullptr,
                                                     refTarget ? m.ref(p, refTarget) : nullptr, 4, 0.0));
  }
};

// A call of a predefined operator with static actuals is folded, and a call of a user function is
// not. The two also differ in which references the result collects.
TEST_F(Calls, CallResults) {
  ASYMHandle plus = function("\"+\"", std.integer);
  ASYMHandle user = function("F", std.integer);
  AcDeclEntity *a = m.object(p, "A", std.integer), *b = m.object(p, "B", std.integer);

  RslvName *call = resolvedTo("\"+\"", plus, std.integer, plus.declaration);
  RslvAggr *two = actuals({operand(2, a), operand(3, b)});
  // Folds 2 + 3 to 5 from the static values of the two actuals.
  RslvResolved *sum = rslvCreateResolvedFromCallWithParams(call, two);
  EXPECT_EQ(sum->staticKind, 3);
  EXPECT_EQ(sum->staticValue, 5.0);
  // The reference of the operator comes first, then those of the actuals from left to right. The
  // order matters to this comparison.
  EXPECT_EQ(referenceTargets(sum), (std::vector<AcDeclEntity *>{plus.declaration, a, b}));
  EXPECT_TRUE(asymHandleIsNull(sum->prefix));

  RslvName *userCall = resolvedTo("F", user, std.integer, user.declaration);
  RslvAggr *one = actuals({operand(2, a)});
  RslvResolved *value = rslvCreateResolvedFromCallWithParams(userCall, one);
  // F has a static actual too, but the result stays at kind 4. It carries the reference of F and
  // not that of A.
  EXPECT_EQ(value->staticKind, 4);
  EXPECT_EQ(referenceTargets(value), std::vector<AcDeclEntity *>{user.declaration});

  // The operator is written with the prefix P and must still be recognised. With a single actual
  // it negates: 4 becomes -4.
  RslvName *negate = resolvedTo("P.\"-\"", function("\"-\"", std.integer), std.integer);
  RslvAggr *single = actuals({operand(4, a)});
  RslvResolved *negated = rslvCreateResolvedFromCallWithParams(negate, single);
  EXPECT_EQ(negated->staticKind, 3);
  EXPECT_EQ(negated->staticValue, -4.0);

  // The results are objects of their own, released apart from the names and parameter lists they
  // were made from.
  for (RslvResolved *r : {sum, value, negated}) rslvFreeResolved(r);
  for (RslvName *n : {call, userCall, negate}) rslvFreeName(n);
  for (RslvAggr *l : {two, one, single}) rslvFreeAggr(l);
}

// Indexing rewrites the name in place: its type changes from the array to the component, and the
// entity it came from has to stay reachable.
TEST_F(Calls, IndexedComponents) {
  AcDeclEntity *arr = m.arrayType(p, "Arr", {std.integer}, std.boolean);
  AcDeclEntity *object = m.object(p, "A", arr);
  ASYMHandle hObject = s.symbol(hp, object, ASYM_OBJECT);
  ASYMHandle fn = function("Make", arr);

  RslvName *byObject = resolvedTo("A", hObject, arr, object);
  rslvMakeResolvedFromIndexedCmpon(byObject, nullptr);
  // Arr has Boolean components, so the type moves on to Boolean while the entity and the reference
  // remain the object A.
  EXPECT_EQ(byObject->resolution->type, std.boolean);
  EXPECT_EQ(byObject->resolution->entity.declaration, object);
  EXPECT_EQ(referenceTargets(byObject->resolution), std::vector<AcDeclEntity *>{object});
  ASSERT_EQ(lsCount(byObject->possibleTypes), 1);

  RslvName *byFunction = resolvedTo("Make", fn, arr);
  rslvMakeResolvedFromIndexedCmpon(byFunction, nullptr);
  EXPECT_EQ(byFunction->resolution->type, std.boolean);
  // For a function result the function is found in prefix, whereas for an object it is the entity
  // that still names A.
  EXPECT_EQ(byFunction->resolution->prefix.declaration, fn.declaration);
  rslvFreeName(byObject);
  rslvFreeName(byFunction);

  // A component that is an access-to-function value is matched again as a call through it: a name
  // with the access type as its one candidate, of the designated function's result.
  AcDeclEntity *toFunction = m.accessFunctionType(p, "Fn", std.floatType);
  // The access type needs a symbol of its own, because the candidate built for the call refers to
  // it by symbol.
  ASYMHandle hfn = s.symbol(hp, toFunction, ASYM_TYPE);
  AcDeclEntity *table = m.arrayType(p, "Table", {std.integer}, toFunction);
  AcDeclEntity *handlers = m.object(p, "Handlers", table);
  ASYMHandle hHandlers = s.symbol(hp, handlers, ASYM_OBJECT);
  RslvName *byAccess = resolvedTo("Handlers", hHandlers, table, handlers);
  rslvMakeResolvedFromIndexedCmpon(byAccess, nullptr);
  // Kind 2 is a name that still has candidates to choose from, with their list in part1. The name
  // goes back to this state from a resolved one.
  EXPECT_EQ(byAccess->kind, 2);
  EXPECT_EQ(byAccess->resolution, nullptr) << "nothing settled or recorded yet";
  auto *candidates = static_cast<LsList *>(byAccess->part1);
  ASSERT_EQ(lsCount(candidates), 1);
  EXPECT_EQ(static_cast<RslvSubprogram *>(candidates->first->datum)->symbol.symbol, hfn.symbol);
  ASSERT_EQ(lsCount(byAccess->possibleTypes), 1);
  // The possible type is the function's result, Float, and not the access type of the component.
  EXPECT_EQ(*static_cast<AcDeclEntity **>(byAccess->possibleTypes->first->datum), std.floatType);
  EXPECT_EQ(byAccess->line, 2u);
  EXPECT_EQ(byAccess->column, 4) << "the name keeps its own position";
  rslvFreeName(byAccess);
}

TEST_F(Calls, Targets) {
  AcDeclEntity *access = m.accessType(p, "Ref", std.integer);
  RslvExpr *null = rslvCreateExprNULL("null", hp);
  // A null literal takes the access type of the target as its own and gives 1.
  EXPECT_EQ(rslvResolveTargetName(null, access), 1);
  EXPECT_EQ(null->resolution->type, access);
  RslvExpr *notAccess = rslvCreateExprNULL("null", hp);
  // The same literal against Integer gives 0 and leaves error 101 behind, which is cleared before
  // the next step.
  EXPECT_EQ(rslvResolveTargetName(notAccess, std.integer), 0);
  EXPECT_EQ(rslvErrCode(), 101);
  rslvErrClear();

  // A single candidate that is a type: matched again as what it denotes, call matching back on.
  LsList *candidates = lsCBNew(lsCBFree);
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(f.integer, nullptr));
  RslvExpr *conversion = rslvCreateExprName(rslvCreateNameSubprogram("Integer", hp, 1, 1, nullptr, candidates));
  EXPECT_EQ(rslvResolveTargetName(conversion, nullptr), 1);
  EXPECT_EQ(static_cast<RslvName *>(conversion->operand)->kind, 1);
  ASSERT_NE(conversion->resolution, nullptr);
  EXPECT_EQ(conversion->resolution->entity.declaration, std.integer);
  // Call matching is a global switch. If it stayed off after the target was resolved, the names
  // that follow would be matched differently.
  EXPECT_EQ(rslv_CallMatch(), 1);

  // A single candidate that is an access-to-function object: matched again as that object.
  AcDeclEntity *fnType = m.accessFunctionType(p, "Fn", std.boolean);
  AcDeclEntity *callback = m.object(p, "Callback", fnType);
  ASYMHandle hcallback{};
  // The handle filled in here goes into the candidate below, so a failure has to end the test.
  ASSERT_EQ(asymObjectSymByType(hp, "Callback", callback, fnType, &hcallback), 0);
  LsList *objects = lsCBNew(lsCBFree);
  // This candidate carries the type of its symbol, while the one for Integer above was made
  // without a type.
  lsAdd(objects, LS_LAST, rslvCreateSubprogram(hcallback, asymSymType(hcallback)));
  RslvExpr *target = rslvCreateExprName(rslvCreateNameSubprogram("Callback", hp, 2, 1, nullptr, objects));
  EXPECT_EQ(rslvResolveTargetName(target, nullptr), 1);
  EXPECT_EQ(static_cast<RslvName *>(target->operand)->kind, 1);
  ASSERT_NE(target->resolution, nullptr);
  EXPECT_EQ(target->resolution->entity.declaration, callback) << "the object, not a call of it";
  EXPECT_EQ(rslv_CallMatch(), 1);
  rslvFreeExpr(target);

  // P'Access of an overloaded procedure to an access-to-procedure type.
  AcDeclEntity *proc = m.procedureSpec(p, "Go");
  m.param(proc, "X", std.integer);
  ASYMHandle hproc = s.scope(hp, proc, ASYM_PROCEDURE);
  s.leave(hproc);
  AcDeclEntity *procAccess = m.incompleteType(p, "Action");
  // Turns the incomplete declaration into an access-to-procedure type, the target type that the
  // attribute is resolved against.
  acTySpecAccessProc(m.al, procAccess, 0, nullptr);
  LsList *procs = lsCBNew(lsCBFree);
  lsAdd(procs, LS_LAST, rslvCreateSubprogram(hproc, nullptr));
  RslvName *prefix = rslvCreateNameSubprogram("Go", hp, 3, 1, nullptr, procs);
  RslvExpr *accessExpr = rslvCreateExprName(rslvCreateNameAttr(rslvCreateAttr(prefix, rslvCreateAttrDsgACCESS("Access", 3, 4))));
  dec.log.clear();
  // 0 does not mean failure here: the expression is fully resolved afterwards. For null against
  // Integer the same 0 came with an error code, so the result alone does not tell the two apart.
  EXPECT_EQ(rslvResolveTargetName(accessExpr, procAccess), 0);
  ASSERT_NE(accessExpr->resolution, nullptr);
  EXPECT_EQ(accessExpr->resolution->type, procAccess);
  EXPECT_EQ(accessExpr->resolution->entity.declaration, proc);
  // Three records in a fixed order: the reference to Go, its use through an access value, and the
  // attribute together with its target type.
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decRefAdd P P.Go 3:1 3", "decRefCallAccess P list/1",
                                               "decAccessAttrTypedAdd P P.Go P.Action 3:1"}));
  EXPECT_EQ(rslv_CallMatch(), 1);
  for (RslvExpr *e : {null, notAccess, conversion, accessExpr}) rslvFreeExpr(e);
}

// An unknown name resolves in two ways, depending on a global switch, and both count as success.
// The end of the test covers moving one name into another.
TEST_F(Calls, UnknownNamesAndMoves) {
  // With the switch off, an unknown name is treated as the static Integer value 0. No entity is
  // made up for it, so it has no references and the log stays empty.
  rslvUnknownEntitiesOff();
  RslvExpr *e = rslvCreateExprName(rslvCreateNameSimN("Nowhere", hp, 1, 1));
  dec.log.clear();
  EXPECT_EQ(rslvExprResolveUnknown(e), 0);
  RslvName *n = static_cast<RslvName *>(e->operand);
  ASSERT_NE(n->resolution, nullptr);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(n->resolution->staticKind, 3);
  EXPECT_EQ(n->resolution->staticValue, 0.0);
  EXPECT_EQ(lsCount(n->resolution->references), 0);
  ASSERT_NE(e->resolution, nullptr) << "the expression is resolved with its name";
  EXPECT_EQ(e->resolution->type, std.integer);
  EXPECT_EQ(e->resolution->staticKind, 3);
  EXPECT_EQ(lsCount(e->possibleTypes), 1);
  EXPECT_TRUE(dec.log.empty());
  // From here an unknown name gets a placeholder entity instead, and a reference to it is
  // recorded.
  rslvUnknownEntitiesOn();
  RslvExpr *placeholder = rslvCreateExprName(rslvCreateNameSimN("Elsewhere", hp, 2, 5));
  EXPECT_EQ(rslvExprResolveUnknown(placeholder), 0);
  RslvName *pn = static_cast<RslvName *>(placeholder->operand);
  ASSERT_NE(pn->resolution, nullptr);
  EXPECT_EQ(referenceTargets(pn->resolution), std::vector<AcDeclEntity *>{pn->resolution->entity.declaration});
  // Compares just the last entry, so other records made before the reference do not matter.
  EXPECT_EQ(dec.log.back(), "decRefAdd P Elsewhere 2:5 3");
  ASSERT_NE(placeholder->resolution, nullptr);
  EXPECT_EQ(placeholder->resolution->entity.declaration, pn->resolution->entity.declaration);
  EXPECT_EQ(referenceTargets(placeholder->resolution), referenceTargets(pn->resolution));

  RslvName *destination = rslvCreateNameSimN("Old", hp, 9, 9);
  RslvName *source = rslvCreateNameFromHandle(hp, 1, 2, f.integer);
  // Text, kind and resolution come from source, while destination keeps its own position, 9:9 and
  // not 1:2. The test gives source up to the move and afterwards frees destination alone.
  rslv_MoveName(destination, source);
  EXPECT_STREQ(destination->text, "Integer");
  EXPECT_EQ(destination->kind, 1);
  EXPECT_EQ(destination->line, 9u);
  EXPECT_EQ(destination->column, 9);
  EXPECT_EQ(destination->resolution->entity.declaration, std.integer);
  rslvFreeName(destination);
  rslvFreeExpr(e);
  rslvFreeExpr(placeholder);
}

}  // namespace
