// Program unit constructors: placeholders taken over, kinds changed as a unit
// is learned, child units and subunits with their long names rebuilt, generic
// formal subprograms, handlers, attributes and unknown names; renamings with
// their cycle test and the pending reference they drop.
#include "ada/library/ac_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/model_run.h"

namespace {

bool flag(const AcDeclEntity *d, int bit) { return ac_DeclFlagTest(d, bit); }

// Members initialise in the order they are declared, so run has to stay first: al and compilation
// are both read from it. Each test gets a model of its own, with one compilation for its library
// units to hang under.
struct Units : testing::Test {
  AdaModelRun run;
  ALDatabase *al = run.al;
  AcDeclEntity *compilation = run.compilation("p.ads");

  // Starts a library unit whose kind and name are not known yet. Every call begins a further one,
  // so a test can build a spec, a body and a subunit side by side in the one compilation.
  AcDeclEntity *pendingUnit() {
    AcDeclEntity *unit = nullptr;
    acLibUnitStart(al, compilation, &unit);
    acDeclNoPosition(al, unit);
    return unit;
  }
  // The entity returned is the placeholder itself, turned into a package spec in place. The first
  // 0 leaves the unit without AC_FLAG_PRIVATE_UNIT.
  AcDeclEntity *package(const char *name) {
    AcDeclEntity *spec = nullptr;
    acPackageSpec(al, pendingUnit(), name, 0, 0, &spec);
    return spec;
  }
};

TEST_F(Units, APackageSpecTakesOverThePendingUnit) {
  AcDeclEntity *pending = pendingUnit();
  AcDeclEntity *spec = nullptr;
  acPackageSpec(al, pending, "P", 1, 0, &spec);
  // The same address must come back: a handle taken while the unit was still a placeholder stays
  // good once its kind is learned.
  EXPECT_EQ(spec, pending);
  EXPECT_EQ(spec->kind, AC_PACKAGE_SPEC);
  EXPECT_STREQ(spec->name, "P");
  EXPECT_STREQ(spec->longName, "P");
  // This comes from the 1 passed after the name.
  EXPECT_TRUE(flag(spec, AC_FLAG_PRIVATE_UNIT));
  AcDeclEntity *inner = nullptr;
  // By now spec is a real package and no longer a placeholder, so the constructor makes a new
  // entity under it. The long name is put together from the parent's: "P" and "Q" give "P.Q".
  acPackageSpec(al, spec, "Q", 0, 0, &inner);
  EXPECT_NE(inner, spec);
  EXPECT_STREQ(inner->longName, "P.Q");
  acDeclNoPosition(al, inner);
  // Preset to a live handle, so the null seen below must have been stored by the constructor:
  // without a parent it makes nothing and says so.
  AcDeclEntity *none = spec;
  acPackageSpec(al, nullptr, "X", 0, 0, &none);
  EXPECT_EQ(none, nullptr);
}

// One entity goes through three states here: placeholder, nameless AC_GENERIC_PENDING, then
// package spec. Formals are declared in the middle state, before anyone knows what kind of unit
// the generic will be.
TEST_F(Units, AGenericBecomesItsUnitAndKeepsItsFormals) {
  AcDeclEntity *generic = nullptr;
  acGeneric(al, pendingUnit(), &generic);
  EXPECT_EQ(generic->kind, AC_GENERIC_PENDING);
  EXPECT_EQ(generic->name, nullptr);
  EXPECT_TRUE(flag(generic, AC_FLAG_GENERIC) && flag(generic, AC_FLAG_FORMAL_PART_OPEN));
  AcDeclEntity *formalProcedure = nullptr;
  // The 1 before the answer makes this a formal. It becomes a new child, and the pending generic
  // is left for the unit that follows the formal part.
  acProcedure(al, generic, "Action", nullptr, 0, 1, &formalProcedure);
  acDeclNoPosition(al, formalProcedure);
  EXPECT_NE(formalProcedure, generic);
  EXPECT_EQ(formalProcedure->parent, generic);
  EXPECT_TRUE(flag(formalProcedure, AC_FLAG_FORMAL));
  EXPECT_TRUE(flag(formalProcedure, AC_FLAG_IN_FORMAL_PART));
  AcDeclEntity *spec = nullptr;
  // This call, by contrast, takes over the pending generic. As the entity stays the same, the
  // formals already declared under it need no moving.
  acPackageSpec(al, generic, "G", 0, 0, &spec);
  EXPECT_EQ(spec, generic);
  EXPECT_EQ(spec->kind, AC_PACKAGE_SPEC);
  EXPECT_STREQ(spec->longName, "G");
  EXPECT_TRUE(flag(spec, AC_FLAG_GENERIC) && flag(spec, AC_FLAG_FORMAL_PART_OPEN));
  // Learning the unit does not end the formal part. That takes this separate call, which clears
  // the open flag and leaves AC_FLAG_GENERIC standing.
  acFormalPartClose(al, spec);
  EXPECT_FALSE(flag(spec, AC_FLAG_FORMAL_PART_OPEN));
  EXPECT_TRUE(flag(spec, AC_FLAG_GENERIC));
  // The formal is the one item in the chain, so the takeover has added no second entry for the
  // package itself.
  EXPECT_EQ(chainTargets(spec->declaredItems), std::vector<AcDeclEntity *>{formalProcedure});
}

// Builds one declaration with each constructor variant first and compares them all in a single
// table afterwards, because the numbers passed to the constructors decide the kind, the origin and
// the flow graph.
TEST_F(Units, KindsOfTheUnitConstructors) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *taskType = nullptr, *singleTask = nullptr, *typeBody = nullptr, *singleBody = nullptr;
  AcDeclEntity *op = nullptr, *enumFunction = nullptr, *function = nullptr, *protectedType = nullptr,
               *protectedBody = nullptr;
  // The number after the name picks the answer that is filled: 1 gives a task type through the
  // first pointer, 0 a single task through the second. The pointer that is not needed may be null.
  acTaskSpec(al, p, "Worker", 1, nullptr, &taskType, nullptr);
  acTaskSpec(al, p, "Single", 0, nullptr, nullptr, &singleTask);
  // Both bodies come from the same function with the same arguments apart from the name and the
  // spec. The kind of the spec handed in decides between AC_TASK_TYPE_BODY and AC_TASK_BODY.
  acTaskBody(al, p, "Worker", taskType, &typeBody, nullptr);
  acTaskBody(al, p, "Single", singleTask, &singleBody, nullptr);
  // The first number after the null marks an operator and the second an enumeration function.
  // Either one also changes the origin to predefined; with both 0 the result is an ordinary
  // function from the source.
  acFunction(al, p, "\"+\"", nullptr, 1, 0, 0, 0, &op);
  acFunction(al, p, "Succ", nullptr, 0, 1, 0, 0, &enumFunction);
  acFunction(al, p, "F", nullptr, 0, 0, 0, 0, &function);
  acProtectedSpec(al, p, "Lock", 1, nullptr, &protectedType, nullptr);
  acProtectedBody(al, p, "Lock", protectedType, &protectedBody, nullptr);
  // In these rows the flow graph separates bodies from the rest: the four bodies have one from the
  // start, while specs, operators and the plain function have none.
  const struct {
    const char *what;
    AcDeclEntity *d;
    int kind, origin;
    bool flowGraph;
  } cases[] = {
      {"task type", taskType, AC_TASK_TYPE, AC_ORIGIN_SOURCE, false},
      {"single task", singleTask, AC_TASK, AC_ORIGIN_SOURCE, false},
      {"body of a task type", typeBody, AC_TASK_TYPE_BODY, AC_ORIGIN_SOURCE, true},
      {"body of a single task", singleBody, AC_TASK_BODY, AC_ORIGIN_SOURCE, true},
      {"operator", op, AC_PREDEF_OP, AC_ORIGIN_PREDEFINED, false},
      {"enumeration function", enumFunction, AC_PREDEF_ENUM, AC_ORIGIN_PREDEFINED, false},
      {"function", function, AC_FUNCTION, AC_ORIGIN_SOURCE, false},
      {"protected type", protectedType, AC_PROTECTED_TYPE, AC_ORIGIN_SOURCE, false},
      {"protected type body", protectedBody, AC_PROTECTED_TYPE_BODY, AC_ORIGIN_SOURCE, true},
  };
  for (const auto &c : cases) {
    // An assertion and not an expectation, since the lines below read through the pointer.
    ASSERT_NE(c.d, nullptr) << c.what;
    EXPECT_EQ(c.d->kind, c.kind) << c.what;
    EXPECT_EQ(c.d->origin, c.origin) << c.what;
    EXPECT_EQ(c.d->temp->flowGraph != nullptr, c.flowGraph) << c.what;
    EXPECT_EQ(c.d->parent, p) << c.what;
    acDeclNoPosition(al, c.d);
  }
  // The body remembers the spec it was given as a relation, which is how later queries get from
  // one to the other.
  EXPECT_EQ(ac_DeclRelFind(typeBody->relations, AC_REL_SPEC, AC_ANY_KIND)->target, taskType);
}

// Stubs and subunits both start life as ordinary bodies. acBodyStub and acSubunit change the kind
// afterwards, when the source has shown what the body really is.
TEST_F(Units, StubsSubunitsAndChildUnits) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *body = nullptr, *stub = nullptr, *subunit = nullptr, *child = nullptr;
  acPackageBody(al, pendingUnit(), "P", p, &body);
  // The spec may be null for a body inside another body. The entity is a plain package body until
  // acBodyStub runs on it.
  acPackageBody(al, body, "Inner", nullptr, &stub);
  acDeclNoPosition(al, stub);
  acBodyStub(al, stub);
  EXPECT_EQ(stub->kind, AC_PACKAGE_STUB);
  // The flag goes to the enclosing body, not to the stub, so a unit can be asked directly whether
  // parts of it live elsewhere.
  EXPECT_TRUE(flag(body, AC_FLAG_HAS_STUBS));
  EXPECT_FALSE(flag(stub, AC_FLAG_HAS_STUBS));

  // The subunit is built as a library unit with only its simple name. Its tie to P's body exists
  // from the next call on, which also rebuilds the long name as "P.Inner".
  acPackageBody(al, pendingUnit(), "Inner", nullptr, &subunit);
  // The 3 and 11 are a line and a column. They are kept on the AC_REL_SEPARATE_FROM relation, as
  // the checks below show, and the stub gets a relation of its own.
  acSubunit(al, nullptr, subunit, body, 3, 11, stub);
  EXPECT_EQ(subunit->kind, AC_PACKAGE_SUBUNIT);
  EXPECT_STREQ(subunit->longName, "P.Inner");
  AcDeclRef *separate = ac_DeclRelFind(subunit->relations, AC_REL_SEPARATE_FROM, AC_ANY_KIND);
  ASSERT_NE(separate, nullptr);
  EXPECT_EQ(separate->target, body);
  EXPECT_EQ(separate->line, 3u);
  EXPECT_EQ(separate->column, 11);
  EXPECT_EQ(ac_DeclRelFind(subunit->relations, AC_REL_STUB, AC_ANY_KIND)->target, stub);

  // Q follows the same path as a child unit: made without a parent, then linked by acChildLibUnit,
  // which adds the relation to P and puts "P." before the name.
  acPackageSpec(al, pendingUnit(), "Q", 0, 0, &child);
  acChildLibUnit(al, nullptr, child, p, 1, 9);
  EXPECT_STREQ(child->longName, "P.Q");
  EXPECT_EQ(chainCodes(child->relations), std::vector<int>{AC_REL_PARENT_LIBUNIT});

  // Each row gives a starting kind with the kinds that acBodyStub and acSubunit turn it into. The
  // last row is a kind that has neither form: both calls must leave a package spec as it is.
  const struct {
    int from, stub, subunit;
  } kinds[] = {{AC_FUNCTION, AC_FUNCTION_STUB, AC_FUNCTION_SUBUNIT},
               {AC_PROCEDURE, AC_PROCEDURE_STUB, AC_PROCEDURE_SUBUNIT},
               {AC_PROTECTED_BODY, AC_PROTECTED_STUB, AC_PROTECTED_SUBUNIT},
               {AC_PROTECTED_TYPE_BODY, AC_PROTECTED_TYPE_STUB, AC_PROTECTED_TYPE_SUBUNIT},
               {AC_TASK_BODY, AC_TASK_STUB, AC_TASK_SUBUNIT},
               {AC_TASK_TYPE_BODY, AC_TASK_TYPE_STUB, AC_TASK_TYPE_SUBUNIT},
               {AC_PACKAGE_SPEC, AC_PACKAGE_SPEC, AC_PACKAGE_SPEC}};
  for (const auto &k : kinds) {
    // The two entities start with the same kind, so one row checks both conversions. A plays the
    // stub and B the subunit that belongs to it.
    AcDeclEntity *a = run.declare(k.from, body, "A"), *b = run.declare(k.from, body, "B");
    acBodyStub(al, a);
    acSubunit(al, nullptr, b, body, 1, 1, a);
    EXPECT_EQ(a->kind, k.stub) << k.from;
    EXPECT_EQ(b->kind, k.subunit) << k.from;
  }
}

// Covers units that have no name of their own in the source, or only a dotted one. An empty name
// is replaced by a fixed text in brackets, so loops and blocks can still be shown.
TEST_F(Units, NamesOfLoopsBlocksUnknownUnitsAndHandlers) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *loop = nullptr, *named = nullptr, *block = nullptr, *unknown = nullptr, *handler = nullptr;
  acLoopStmt(al, p, "", &loop);
  acLoopStmt(al, p, "Outer", &named);
  acBlockStmt(al, p, "", &block, nullptr);
  // The unit is known by its full name alone. The simple name is what follows the last dot, so
  // "A.B.C" gives "C", and the whole text stays the long name.
  acUnknownLibUnit(al, compilation, "A.B.C", &unknown);
  AcDeclEntity *e1 = run.declare(AC_EXCEPTION, p, "E1"), *e2 = run.declare(AC_EXCEPTION, p, "E2");
  LsList *choices = lsNew();
  // The choices go in as E2, E1, the reverse of their declaration, so the check below proves that
  // the relations follow the list.
  lsAdd(choices, LS_LAST, e2);
  lsAdd(choices, LS_LAST, e1);
  acExcptnHandler(al, p, choices, nullptr, 12, 6, &handler);
  // The list remains the caller's. The handler has one AC_REL_HANDLE relation per choice by now
  // and does not need it.
  lsDestroy(choices);
  for (AcDeclEntity *d : {loop, named, block, unknown, handler}) acDeclNoPosition(al, d);
  EXPECT_STREQ(loop->name, "(unnamed_loop)");
  EXPECT_STREQ(named->name, "Outer");
  EXPECT_STREQ(block->name, "(unnamed_block)");
  // Loops have no kind of their own and are kept as AC_BLOCK.
  EXPECT_EQ(loop->kind, AC_BLOCK);
  EXPECT_STREQ(unknown->name, "C");
  EXPECT_STREQ(unknown->longName, "A.B.C");
  EXPECT_EQ(unknown->kind, AC_UNKNOWN_UNIT);
  EXPECT_EQ(handler->name, nullptr);
  // A handler has no name, so its long name is just that of the scope around it.
  EXPECT_STREQ(handler->longName, "P");
  EXPECT_EQ(chainCodes(handler->relations), (std::vector<int>{AC_REL_HANDLE, AC_REL_HANDLE}));
  EXPECT_EQ(chainTargets(handler->relations), (std::vector<AcDeclEntity *>{e2, e1}));
  EXPECT_EQ(handler->relations->first->line, 12u);
  AcDeclEntity *entity = nullptr;
  // The test never frees this text: acUnknownEntity takes ownership of the name. That holds even
  // when it makes no entity, as with the null parent below.
  acUnknownEntity(al, p, memString("Mystery", "test"), 1, &entity);
  acDeclNoPosition(al, entity);
  EXPECT_STREQ(entity->longName, "P.Mystery");
  acUnknownEntity(al, nullptr, memString("Freed", "test"), 1, &entity);  // nothing made, nothing leaks
  EXPECT_EQ(entity, nullptr);
}

// Runs procedures and functions through every form of default. The constructor sets the formal
// flag, and acFormalSubprog settles the final kind.
TEST_F(Units, FormalSubprogramsTakeTheKindOfTheirDefault) {
  AcDeclEntity *generic = nullptr;
  acGeneric(al, pendingUnit(), &generic);
  AcDeclEntity *defaultName = run.declare(AC_PROCEDURE_SPEC, generic, "Default");
  // Form 3 leads to the box kinds, 2 to the DEFAULT2 kinds and 1 to the plain formal kinds. The
  // last row has form 1 without a default name, which keeps the plain kind.
  const struct {
    bool function;
    int form;
    AcDeclEntity *defaultName;
    int kind;
  } cases[] = {
      {false, 3, nullptr, AC_FORMAL_PROC_BOX},     {false, 2, nullptr, AC_FORMAL_PROC_DEFAULT2},
      {false, 1, defaultName, AC_FORMAL_PROC},     {true, 3, nullptr, AC_FORMAL_FUNC_BOX},
      {true, 2, nullptr, AC_FORMAL_FUNC_DEFAULT2}, {true, 1, nullptr, AC_FORMAL_FUNC},
  };
  for (const auto &c : cases) {
    AcDeclEntity *d = nullptr;
    if (c.function)
      acFunction(al, generic, "F", nullptr, 0, 0, 0, 1, &d);
    else
      acProcedure(al, generic, "P", nullptr, 0, 1, &d);
    acDeclNoPosition(al, d);
    // The subprogram is marked as a declaration before acFormalSubprog replaces its kind with a
    // formal one.
    acSubprogDecl(al, d, 0);
    acFormalSubprog(al, d, c.form, c.defaultName);
    EXPECT_EQ(d->kind, c.kind) << c.form;
    EXPECT_TRUE(flag(d, AC_FLAG_FORMAL));
    // Only a default that names a declaration leaves a relation. In the other rows the kind alone
    // carries the form.
    EXPECT_EQ(chainCodes(d->relations), c.defaultName ? std::vector<int>{AC_REL_DEFAULT_NAME} : std::vector<int>{});
  }
}

TEST_F(Units, AttributesBelongToTheModel) {
  AcDeclEntity *attribute = nullptr;
  acAttribute(al, "first", &attribute);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->kind, AC_ATTRIBUTE);
  // Without a parent, no compilation holds the attribute. It is reached through ac_AttributeList
  // instead, so its life does not depend on a unit.
  EXPECT_EQ(attribute->parent, nullptr);
  EXPECT_EQ(attribute->longName, nullptr);
  EXPECT_EQ(lsCount(ac_AttributeList()), 1);  // ac_Finish frees it (leak checker)
}

// A completion is recorded from both ends: AC_REL_COMPLETES on the new declaration and
// AC_REL_COMPLETED_BY on the one it completes.
TEST_F(Units, CompletingAPriorDeclaration) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *incomplete = run.declare(AC_INCOMPLETE_TYPE, p, "T");
  AcDeclEntity *task = nullptr;
  acTaskSpec(al, p, "T", 1, incomplete, &task, nullptr);
  acDeclNoPosition(al, task);
  EXPECT_EQ(chainCodes(task->relations), std::vector<int>{AC_REL_COMPLETES});
  EXPECT_EQ(chainCodes(incomplete->relations), std::vector<int>{AC_REL_COMPLETED_BY});
  AcDeclEntity *body = nullptr, *elsewhere = nullptr;
  acPackageBody(al, pendingUnit(), "P", p, &body);
  // The second completion names the same incomplete type from the package body. The new type gets
  // its relation, yet the incomplete one still has a single entry.
  acProtectedSpec(al, body, "T", 1, incomplete, &elsewhere, nullptr);
  acDeclNoPosition(al, elsewhere);
  EXPECT_EQ(chainCodes(elsewhere->relations), std::vector<int>{AC_REL_COMPLETES});
  EXPECT_EQ(chainCodes(incomplete->relations), std::vector<int>{AC_REL_COMPLETED_BY});  // the table has the pair
}

// Naming an operator in a renaming first leaves an ordinary pending reference. acSubprogRenaming
// records the same spot as a rename and therefore drops that reference.
TEST_F(Units, ARenamingOfAPredefinedOperatorDropsItsPendingReference) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *plus = nullptr, *renaming = nullptr;
  acFunction(al, p, "\"+\"", nullptr, 1, 0, 0, 0, &plus);
  acDeclNoPosition(al, plus);
  acFunction(al, p, "Add", nullptr, 0, 0, 0, 0, &renaming);
  acDeclNoPosition(al, renaming);
  ac_DeclRelRefsAdd(renaming, ac_DeclRefAlloc(AC_REL_CALL, plus, 4, 30));
  ac_DeclRelRefsAdd(renaming, ac_DeclRefAlloc(AC_REL_REF, plus, 4, 40));
  acSubprogRenaming(al, renaming, plus, 0, "Standard.\"+\"", 4, 40);
  // The 0 passed after the target means a renaming as declaration, so the function becomes a spec.
  EXPECT_EQ(renaming->kind, AC_FUNCTION_SPEC);
  EXPECT_STREQ(renaming->temp->properties->name, "renaming");
  EXPECT_STREQ(renaming->temp->properties->value, "Standard.\"+\"");
  // The dropped reference is marked and not unlinked. The chain keeps its two entries in order,
  // with the second code changed to AC_REL_DROPPED.
  EXPECT_EQ(chainCodes(renaming->temp->pendingRefs), (std::vector<int>{AC_REL_CALL, AC_REL_DROPPED}));
  AcDeclRef *rename = ac_DeclRelFind(renaming->relations, AC_REL_RENAME, AC_ANY_KIND);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->target, plus);
  EXPECT_EQ(rename->line, 4u);
}

// Before a rename relation is added, the chain is followed from the renamed entity. Meeting the
// new renaming on the way means a cycle, and the walk must also end when it never meets it.
TEST_F(Units, RenamingCyclesAddNothingAndChainsThatComeRoundEnd) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *d = run.declare(AC_FUNCTION, p, "D"), *r = run.declare(AC_FUNCTION, p, "R"),
               *s = run.declare(AC_FUNCTION, p, "S"), *other = run.declare(AC_FUNCTION, p, "O");
  run.relate(r, AC_REL_RENAME, d);  // R renames D: D renaming R would close a cycle
  ac_DeclRelRefsAdd(d, ac_DeclRefAlloc(AC_REL_REF, r, 2, 2));
  acSubprogRenaming(al, d, r, 0, "R", 2, 2);
  // The refused cycle leaves neither a relation nor a dropped reference. The kind still changes,
  // because the declaration is a renaming all the same.
  EXPECT_EQ(d->relations, nullptr);
  EXPECT_EQ(chainCodes(d->temp->pendingRefs), std::vector<int>{AC_REL_REF});
  EXPECT_EQ(d->kind, AC_FUNCTION_SPEC);

  run.relate(s, AC_REL_RENAME, other);  // other -> s -> other: a loop without D
  run.relate(other, AC_REL_RENAME, s);
  AcDeclEntity *e = run.declare(AC_FUNCTION, p, "E");
  // The walk goes from S to O and back to S without meeting E. It has to notice the return by
  // itself, and since E is not part of the loop, its relation is added.
  acSubprogRenaming(al, e, s, 1, "S", 3, 3);
  EXPECT_EQ(chainCodes(e->relations), std::vector<int>{AC_REL_RENAME});
  EXPECT_EQ(e->kind, AC_FUNCTION);  // as a body it stays one

  AcDeclEntity *q = package("Q"), *alias = package("Alias");
  // This reference stands exactly where the package is named, at 1, 20, and is still kept.
  // Dropping it, as above, is not what happens for a package renaming.
  ac_DeclRelRefsAdd(alias, ac_DeclRefAlloc(AC_REL_REF, q, 1, 20));
  acPackageRenaming(al, alias, q, 1, 20);
  EXPECT_EQ(chainCodes(alias->relations), std::vector<int>{AC_REL_RENAME});
  EXPECT_EQ(chainCodes(alias->temp->pendingRefs), std::vector<int>{AC_REL_REF});
}

TEST_F(Units, ObjectAndExceptionRenamings) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *type = run.declare(AC_INTEGER_TYPE, p, "T"), *x = run.declare(AC_OBJECT, p, "X");
  // Y and F are given the pending kind, since it is the renaming call that decides what they are:
  // an object or an exception.
  AcDeclEntity *y = run.declare(AC_PENDING_UNIT, p, "Y"), *e = run.declare(AC_EXCEPTION, p, "E"),
               *f = run.declare(AC_PENDING_UNIT, p, "F");
  // The type and the renamed object each come with a line and column of their own. The type
  // relation is added first, so TYPED stands before RENAME.
  acObjectRename(al, y, type, 5, 8, x, 5, 13, "T renames X");
  EXPECT_EQ(y->kind, AC_OBJECT);
  EXPECT_STREQ(y->text, "T renames X");
  EXPECT_EQ(chainCodes(y->relations), (std::vector<int>{AC_REL_TYPED, AC_REL_RENAME}));
  acExceptionRename(al, f, e, 6, 4);
  EXPECT_EQ(f->kind, AC_EXCEPTION);
  EXPECT_EQ(chainTargets(f->relations), std::vector<AcDeclEntity *>{e});
}

TEST_F(Units, OverridesAndOperands) {
  AcDeclEntity *p = package("P");
  AcDeclEntity *op = run.declare(AC_FUNCTION, p, "\"=\""), *parentOp = run.declare(AC_FUNCTION, p, "Old");
  AcDeclEntity *left = run.declare(AC_INTEGER_TYPE, p, "L");
  // One override is recorded in two places: the operator points at what it overrides, and the
  // package around it points back at the operator.
  acOverride(al, op, parentOp, 7, 3);
  // A missing operand adds nothing, so there is no relation for the right side.
  acOperatorOperands(al, op, left, nullptr);
  EXPECT_EQ(chainCodes(op->relations), (std::vector<int>{AC_REL_OVERRIDE, AC_REL_LEFT_OPERAND}));
  EXPECT_EQ(chainCodes(p->relations), std::vector<int>{AC_REL_OVERRIDING_OP});
  EXPECT_EQ(p->relations->first->target, op);
  // The 1 makes the declaration abstract, on top of turning AC_FUNCTION into AC_FUNCTION_SPEC.
  acSubprogDecl(al, op, 1);
  EXPECT_EQ(op->kind, AC_FUNCTION_SPEC);
  EXPECT_TRUE(flag(op, AC_FLAG_ABSTRACT));
  acExternalSet(al, op);
  acSubprogFlagSet(al, op);
  acUnresolvedExternalSet(al, op);
  acPrivatePartSet(al, p, 1);
  // The three flags are tested together after all were set, so none of the setters may clear what
  // an earlier one did.
  EXPECT_TRUE(flag(op, AC_FLAG_EXTERNAL) && flag(op, AC_FLAG_REDECLARED) && flag(op, AC_FLAG_UNRESOLVED_EXTERNAL));
  EXPECT_TRUE(flag(p, AC_FLAG_PRIVATE_PART_OPEN));
  // Unlike the setters above, acPrivatePartSet works both ways: 1 opens the private part and 0
  // closes it.
  acPrivatePartSet(al, p, 0);
  EXPECT_FALSE(flag(p, AC_FLAG_PRIVATE_PART_OPEN));
}

}  // namespace
