// The AL structure queries over one hand-built model: package P with a record
// type holding a variant part, a procedure with parameters and a generic with
// formals; its body with a block; child unit P.C with its body; a subunit of
// P's body. Then the walks along parent-unit relations that come round again.
#include "ada/library/al_structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/model_run.h"

namespace {

// The initialisers run from top to bottom and build the model as they go, so a parent must stand
// above its children. The order also fixes the answers of the list queries. The two numbers after
// a name are its line and column, which the position test reads back.
struct Model : testing::Test {
  AdaModelRun run;
  ALDatabase *al = run.al;
  AcDeclEntity *spec = run.compilation("p.ads");
  AcDeclEntity *p = run.declare(AC_PACKAGE_SPEC, spec, "P", 1, 9);
  AcDeclEntity *record = run.declare(AC_RECORD_TYPE, p, "R", 2, 9);
  AcDeclEntity *discriminant = run.declare(AC_DISCRIMINANT, record, "D", 2, 12);
  // Variant parts and variants have no name. That is why paths leave them out, although they are
  // real levels of the tree: Field lies under variant, variant part, R and P.
  AcDeclEntity *variantPart = run.declare(AC_VARIANT_PART, record, nullptr, 3, 7);
  AcDeclEntity *variant = run.declare(AC_VARIANT, variantPart, nullptr, 4, 10);
  AcDeclEntity *component = run.declare(AC_VARIANT_COMPONENT, variant, "Field", 4, 20);
  AcDeclEntity *procedure = run.declare(AC_PROCEDURE_SPEC, p, "Proc", 6, 14);
  AcDeclEntity *in = run.declare(AC_PARAM_IN, procedure, "A", 6, 20);
  AcDeclEntity *out = run.declare(AC_PARAM_OUT, procedure, "B", 6, 30);
  AcDeclEntity *generic = run.declare(AC_PROCEDURE_SPEC, p, "G", 8, 4);
  // Limit and X have the same kind as the ordinary parameter A. Only the formal flag set in the
  // constructor makes them generic formals.
  AcDeclEntity *formal = run.declare(AC_PARAM_IN, generic, "Limit", 8, 20);
  AcDeclEntity *formalType = run.declare(AC_FORMAL_DISCRETE_TYPE, generic, "Index", 9, 7);
  AcDeclEntity *genericParam = run.declare(AC_PARAM_IN, generic, "X", 10, 20);
  AcDeclEntity *deferred = run.declare(AC_DEFERRED_CONSTANT, p, "K", 11, 4);
  AcDeclEntity *bodyFile = run.compilation("p.adb");
  AcDeclEntity *body = run.declare(AC_PACKAGE_BODY, bodyFile, "P", 1, 14);
  AcDeclEntity *stub = run.declare(AC_PROCEDURE_STUB, body, "Sep", 2, 4);
  AcDeclEntity *block = run.declare(AC_BLOCK, body, nullptr, 5, 4);
  AcDeclEntity *local = run.declare(AC_OBJECT, block, "L", 6, 7);
  AcDeclEntity *accept = run.declare(AC_ACCEPT, body, nullptr, 9, 4);
  AcDeclEntity *handler = run.declare(AC_EXCEPTION_HANDLER, body, nullptr, 12, 4);
  AcDeclEntity *childFile = run.compilation("p-c.ads");
  AcDeclEntity *child = run.declare(AC_PACKAGE_SPEC, childFile, "C", 1, 11);
  AcDeclEntity *childBodyFile = run.compilation("p-c.adb");
  AcDeclEntity *childBody = run.declare(AC_PACKAGE_BODY, childBodyFile, "C", 1, 16);
  AcDeclEntity *inChildBody = run.declare(AC_PROCEDURE, childBody, "Work", 3, 14);
  AcDeclEntity *deepInChildBody = run.declare(AC_OBJECT, inChildBody, "Count", 4, 7);
  AcDeclEntity *subunitFile = run.compilation("p-sep.adb");
  AcDeclEntity *subunit = run.declare(AC_PROCEDURE_SUBUNIT, subunitFile, "Sep", 2, 11);
  AcDeclEntity *inSubunit = run.declare(AC_OBJECT, subunit, "S", 3, 4);
  // Filled in the constructor, because acLibUnitStart hands its result back through a pointer.
  AcDeclEntity *pending = nullptr;
  AcDeclEntity *universal = run.declare(AC_UNIVERSAL_FIXED, p, "universal_fixed");
  AcDeclEntity *unknownUnit = run.declare(AC_UNKNOWN_UNIT, spec, "Missing");

  // Adds what the tree of parents cannot express. Spec, body, child and subunit each live in a
  // compilation of their own, and only these relations join them.
  Model() {
    ac_DeclFlagSet(generic, AC_FLAG_GENERIC);
    ac_DeclFlagSet(formal, AC_FLAG_FORMAL);
    ac_DeclFlagSet(formalType, AC_FLAG_FORMAL);
    ac_DeclFlagSet(genericParam, AC_FLAG_FORMAL);
    run.relate(body, AC_REL_SPEC, p);
    // With the next line this gives the chain from P.C's body to its spec and on to P, which the
    // root query follows.
    run.relate(childBody, AC_REL_SPEC, child);
    run.relate(child, AC_REL_PARENT_LIBUNIT, p);
    run.relate(subunit, AC_REL_STUB, stub);
    run.relate(subunit, AC_REL_SEPARATE_FROM, body);
    run.relate(variantPart, AC_REL_GOVERNING_DISCRIMINANT, discriminant);
    acLibUnitStart(al, spec, &pending);
    acDeclNoPosition(al, pending);
    // An origin other than source is needed for the origin test, where it answers 4.
    deferred->origin = AC_ORIGIN_INSTANCE_COPY;
  }
};

int16_t kind(ALDatabase *al, AcDeclEntity *d) {
  // No valid answer is -1, so a query that stores nothing shows up as a failed comparison.
  int16_t answer = -1;
  alDeclKind(al, d, &answer);
  return answer;
}

// For path lists, whose elements are cells that al_CellHandle has to unpack. The list is destroyed
// here and must not be used afterwards.
std::vector<AcDeclEntity *> cells(LsList *list) {
  std::vector<AcDeclEntity *> result;
  for (LsElement *e = list->first; e; e = e->next) result.push_back(al_CellHandle(e->datum));
  lsDestroy(list);
  return result;
}

TEST(AlStructureTables, TheKindMapHasARowPerDeclarationKind) {
  // One row for each kind from 0 to 92. A new declaration kind needs a row too, or it falls
  // outside the table.
  EXPECT_EQ(std::size(al_DeclKindMap), 93u);
  const struct {
    int kind;
    int16_t public_;
  } rows[] = {{3, 1}, {5, 4}, {13, 24}, {18, 23}, {25, 12}, {29, 15}, {37, 16}, {42, 27},
              {57, 26}, {79, 18}, {82, 19}, {85, 29}, {91, 7}, {92, 20}};
  for (const auto &row : rows) EXPECT_EQ(al_DeclKindMap[row.kind], row.public_) << row.kind;
  // Kind 85 is also in the rows above with 29, so AL_KIND_OTHER is 29, the answer expected for
  // null and out of range kinds below.
  for (int k : {0, 1, 2, 6, 11, 12, 28, 83, 84, 85, 86}) EXPECT_EQ(al_DeclKindMap[k], AL_KIND_OTHER) << k;
}

TEST_F(Model, PublicKindsOriginsAndStatementKinds) {
  AcDeclEntity outOfRange = {};
  // The table ends at 92, so 93 is the first kind past it. The query has to test the range before
  // it indexes.
  outOfRange.kind = 93;
  const struct {
    const char *what;
    AcDeclEntity *d;
    int16_t kind;
  } kinds[] = {{"null", nullptr, 29},      {"pending unit", pending, 29},  {"completed deferred constant", deferred, 6},
               {"variant component", component, 20}, {"universal_fixed", universal, 19},
               {"unknown unit", unknownUnit, 29},  {"package body", body, 22}, {"past the kinds", &outOfRange, 29}};
  for (const auto &c : kinds) EXPECT_EQ(kind(al, c.d), c.kind) << c.what;

  // Null is answered like a declaration from the source, with 1. The predefined pseudo operator
  // gives 3.
  const struct {
    AcDeclEntity *d;
    int16_t origin;
  } origins[] = {{nullptr, 1}, {p, 1}, {deferred, 4}, {al->predefOp, 3}};
  for (const auto &c : origins) {
    int16_t origin = -1;
    alDeclOrigin(al, c.d, &origin);
    EXPECT_EQ(origin, c.origin);
  }

  // Blocks, accepts and handlers have numbers of their own. Anything that is no statement, null
  // included, gives 6.
  const struct {
    AcDeclEntity *d;
    int16_t stmt;
  } statements[] = {{block, 1}, {accept, 2}, {handler, 5}, {body, 6}, {nullptr, 6}};
  for (const auto &c : statements) {
    int16_t stmt = -1;
    alStmtKind(al, c.d, &stmt);
    EXPECT_EQ(stmt, c.stmt);
  }
}

TEST_F(Model, KindAndFlagPredicates) {
  using Predicate = int (*)(ALDatabase *, AcDeclEntity *);
  // Two arrays that differ only in the constrained flag, so that the flag alone can explain
  // different answers.
  AcDeclEntity *constrainedArray = run.declare(AC_ARRAY_TYPE, p, "Fixed");
  ac_DeclFlagSet(constrainedArray, AC_FLAG_CONSTRAINED);
  AcDeclEntity *openArray = run.declare(AC_ARRAY_TYPE, p, "Open");
  // Null is not treated alike everywhere: it counts as constrained and as a library unit, but not
  // as generic. Among the rows for alIsConstrained only the array without the flag gives 0; a
  // record counts as constrained with no flag at all.
  const struct {
    const char *what;
    Predicate predicate;
    AcDeclEntity *d;
    int expected;
  } cases[] = {
      {"subunit", alIsSubunit, subunit, 1},          {"stub is no subunit", alIsSubunit, stub, 0},
      {"spec", alIsSpec, p, 1},                      {"body", alIsBody, body, 1},
      {"stub", alIsStub, stub, 1},                   {"package body is a package", alIsPackage, body, 1},
      {"procedure", alIsProcedure, procedure, 1},    {"procedure is no function", alIsFunction, procedure, 0},
      {"type", alIsType, record, 1},                 {"universal type", alIsType, universal, 1},
      {"object: parameter", alIsObject, in, 1},      {"variable: out parameter", alIsVariable, out, 1},
      {"variable: in parameter", alIsVariable, in, 0}, {"component: discriminant", alIsComponent, discriminant, 1},
      {"constant", alIsConstant, deferred, 1},       {"unknown unit", alIsUnknownAny, unknownUnit, 1},
      {"unknown unit is not unknown", alIsUnknown, unknownUnit, 0}, {"handler", alIsExceptionHandler, handler, 1},
      {"compilation", alIsCompilation, spec, 1},     {"library", alIsLibrary, run.library, 1},
      {"pending unit", alIsPendingUnit, pending, 1}, {"private pending unit", alIsPrivatePendingUnit, pending, 0},
      {"constrained: null", alIsConstrained, nullptr, 1}, {"constrained: open array", alIsConstrained, openArray, 0},
      {"constrained: fixed array", alIsConstrained, constrainedArray, 1},
      {"constrained: a record", alIsConstrained, record, 1},
      {"constrained array", alIsConstrainedArray, constrainedArray, 1},
      {"generic", alIsGeneric, generic, 1},          {"formal", alIsFormal, formal, 1},
      {"generic: null", alIsGeneric, nullptr, 0},    {"formal: procedure", alIsFormal, procedure, 0},
      {"library unit: null", alIsLibraryUnit, nullptr, 1}, {"library unit: P", alIsLibraryUnit, p, 1},
      {"library unit: record", alIsLibraryUnit, record, 0},
      {"parent unit: child", alHasParentUnit, child, 1}, {"parent unit: subunit", alHasParentUnit, subunit, 1},
      {"parent unit: P", alHasParentUnit, p, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(c.predicate(al, c.d), c.expected) << c.what;
}

TEST_F(Model, ParentsUnitsAndRelations) {
  using Query = int (*)(ALDatabase *, AcDeclEntity *, AcDeclEntity **);
  // The longest walk is the root of Count: up through Work to P.C's body, over to the spec C, then
  // to its parent unit P. From the subunit the walk ends at P's body and does not go on to the
  // spec. The enclosing scope stops at a variant but passes record types and blocks.
  const struct {
    const char *what;
    Query query;
    AcDeclEntity *d;
    AcDeclEntity *expected;
  } cases[] = {
      {"parent of a library unit", alDeclParent, p, nullptr},
      {"parent of a record", alDeclParent, record, p},
      {"compilation of a compilation", alCompilationOf, spec, spec},
      {"compilation of a component", alCompilationOf, component, spec},
      {"library unit of a component", alLibUnitOf, component, p},
      {"enclosing scope stops at a variant", alEnclosingScope, component, variant},
      {"enclosing scope passes types", alEnclosingScope, variantPart, p},
      {"enclosing scope passes blocks", alEnclosingScope, local, body},
      {"enclosing scope or block", alEnclosingScopeOrBlock, local, block},
      {"root of a declaration in P.C's body", alUnitRoot, deepInChildBody, p},
      {"root of a declaration in P's body", alUnitRoot, local, p},
      {"root of a subunit: the unit it is separate from", alUnitRoot, inSubunit, body},
      {"spec of a body", alSpecOf, body, p},
      {"stub of a subunit", alStubOf, subunit, stub},
      {"parent unit of a child", alParentUnit, child, p},
      {"parent unit of a subunit", alParentUnit, subunit, body},
      {"separate parent of a subunit", alSeparateParent, subunit, body},
      {"governing discriminant", alVariantDiscriminant, variantPart, discriminant},
      {"no other view", alOtherView, record, nullptr},
  };
  for (const auto &c : cases) {
    // Preset to the library, which no row expects, so an untouched answer fails even where null is
    // right.
    AcDeclEntity *answer = run.library;
    c.query(al, c.d, &answer);
    EXPECT_EQ(answer, c.expected) << c.what;
  }
}

TEST_F(Model, AncestorsAndEnclosure) {
  // An ancestor must be a different unit, so P is not its own. Enclosure crosses from a body to
  // its spec and from a subunit to the body it is separate from. It also puts P.C's spec inside P,
  // yet not what is declared in P.C's body, even though alUnitRoot leads from there to P.
  const struct {
    const char *what;
    int (*query)(ALDatabase *, AcDeclEntity *, AcDeclEntity *);
    AcDeclEntity *a, *b;
    int expected;
  } cases[] = {
      {"P is an ancestor of P.C", alIsAncestorUnit, p, child, 1},
      {"P's body stands for P", alIsAncestorUnit, body, child, 1},
      {"P is not its own ancestor", alIsAncestorUnit, p, p, 0},
      {"P.C is no ancestor of P", alIsAncestorUnit, child, p, 0},
      {"null unit", alIsAncestorUnit, nullptr, child, 0},
      {"a block's object is in P through the body's spec", alIsEnclosedBy, local, p, 1},
      {"a subunit's object is in P's body", alIsEnclosedBy, inSubunit, body, 1},
      {"a subunit's object is in P", alIsEnclosedBy, inSubunit, p, 1},
      {"P.C's body is in P", alIsEnclosedBy, deepInChildBody, p, 0},
      {"P.C's spec is in P", alIsEnclosedBy, child, p, 1},
      {"a component is not in the procedure", alIsEnclosedBy, component, procedure, 0},
      {"null", alIsEnclosedBy, nullptr, p, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(c.query(al, c.a, c.b), c.expected) << c.what;
}

TEST_F(Model, FullPathsLeaveOutVariantsAndStartAtTheRootUnit) {
  LsList *path = nullptr;
  // Field's parents are variant, variant part, R and P. The two nameless levels are skipped and
  // the order is turned round, which leaves P, R, Field.
  alFullPath(al, component, &path);
  EXPECT_EQ(cells(path), (std::vector<AcDeclEntity *>{p, record, component}));
  // P is not C's parent in the tree, since C sits in its own compilation. It comes in through the
  // parent unit relation.
  alFullPath(al, child, &path);
  EXPECT_EQ(cells(path), (std::vector<AcDeclEntity *>{p, child}));
  // Null still gives a list, an empty one that has to be destroyed like the others.
  alFullPath(al, nullptr, &path);
  EXPECT_EQ(cells(path), std::vector<AcDeclEntity *>{});
}

TEST_F(Model, ChildrenListParametersOnlyWhenAskedOrFormal) {
  LsList *list = nullptr;
  // With 0 the parameters are held back, so a plain procedure seems to have no children. The
  // generic below lists Limit and X even with 0, because they carry the formal flag.
  alDeclChildren(al, procedure, 0, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
  alDeclChildren(al, procedure, 1, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{in, out}));
  alDeclChildren(al, generic, 0, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{formal, formalType, genericParam}));
  // The callback is a plain function pointer, so the lambda cannot capture and needs a static
  // vector. Clearing it matters when the test runs again in the same process.
  static std::vector<AcDeclEntity *> visited;
  visited.clear();
  alDeclChildrenIterate(al, record, 0, [](AcDeclEntity *d) { visited.push_back(d); });
  // Only direct children are visited: the variant under the variant part does not appear.
  EXPECT_EQ(visited, (std::vector<AcDeclEntity *>{discriminant, variantPart}));
}

TEST_F(Model, UnitsAndLibraryUnitsOfTheStore) {
  LsList *list = nullptr;
  alUnits(al, nullptr, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
  alUnits(al, run.library, &list);
  // The compilations come in the order in which the fixture created them.
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{spec, bodyFile, childFile, childBodyFile, subunitFile}));
  LsList *units = nullptr;
  al_ListNew(&units);
  // P is in the list on purpose. It is a declaration and no compilation, so it adds nothing, and
  // the answer is the units of the other two.
  for (AcDeclEntity *d : {bodyFile, p, childFile}) alListAdd(al, units, d);
  alLibraryUnits(al, units, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{body, child}));
  static std::vector<AcDeclEntity *> visited;
  visited.clear();
  alUnitsIterate(al, units, [](AcDeclEntity *d) { visited.push_back(d); });
  EXPECT_EQ(visited, (std::vector<AcDeclEntity *>{body, child}));
  alListFree(al, units);
  alLibraryUnits(al, nullptr, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
}

TEST_F(Model, NamesTextsAndPositions) {
  // The queries differ in their parameters, so each is wrapped to take just the answer. A library
  // has no long name and falls back to its simple one. For a null handle the declaration name is
  // null while the compilation name is an empty text.
  const struct {
    const char *what;
    std::function<int(char **)> query;
    const char *expected;
  } cases[] = {
      {"long name", [&](char **t) { return alDeclName(al, component, 1, t); }, "P.R.Field"},
      {"simple name", [&](char **t) { return alDeclName(al, component, 0, t); }, "Field"},
      {"no long name", [&](char **t) { return alDeclName(al, run.library, 1, t); }, "application"},
      {"null declaration", [&](char **t) { return alDeclName(al, nullptr, 1, t); }, nullptr},
      {"compilation name", [&](char **t) { return alCompilationName(al, bodyFile, t); }, "p.adb"},
      {"compilation name of null", [&](char **t) { return alCompilationName(al, nullptr, t); }, ""},
      {"library name", [&](char **t) { return alLibraryName(al, run.library, t); }, "application"},
      {"no text", [&](char **t) { return alDeclText(al, p, t); }, nullptr},
  };
  for (const auto &c : cases) {
    char *text = nullptr;
    // The result is 0 in every row, so a missing name is not reported as an error.
    EXPECT_EQ(c.query(&text), 0) << c.what;
    if (c.expected)
      EXPECT_STREQ(text, c.expected) << c.what;
    else
      EXPECT_EQ(text, nullptr) << c.what;
    memFree(text, "test");
  }
  AcDeclEntity *library = nullptr;
  // Library names match without regard to case: the stored name is "application".
  alLibraryByName(al, "APPLICATION", &library);
  EXPECT_EQ(library, run.library);
  // library still holds the handle found before, so the query must store null when nothing
  // matches.
  alLibraryByName(al, "other", &library);
  EXPECT_EQ(library, nullptr);
  uint32_t line = 0;
  int16_t column = 0;
  // The first of the three answers may be null when the caller does not want it.
  alDeclPosition(al, component, nullptr, &line, &column);
  EXPECT_EQ(line, 4u);
  EXPECT_EQ(column, 20);
  EXPECT_EQ(alDeclId(al, nullptr), 0);
  EXPECT_EQ(alDeclId(al, p), p->id);
}

TEST_F(Model, PropertiesMatchTheirNameIgnoringCaseAndTheFirstWins) {
  // Two names that differ only in case count as the same property. The value added first, 32,
  // hides the later 64.
  acDeclPropertyAdd(record, "Size", "32");
  acDeclPropertyAdd(record, "size", "64");
  char *value = alDeclProperty(al, record, "SIZE");
  EXPECT_STREQ(value, "32");
  // The value is a copy that belongs to the caller.
  memFree(value, "test");
  EXPECT_EQ(alDeclProperty(al, record, "cmpon_size"), nullptr);
  EXPECT_EQ(alDeclProperty(al, nullptr, "size"), nullptr);
}

TEST_F(Model, FlowGraphsAreFoundUpwardsUntilTemporaryDataEnds) {
  acFlowGraphNew(al, body);
  FlowGraph *graph = body->temp->flowGraph;
  ASSERT_NE(graph, nullptr);
  acFlowGraphNew(al, body);
  EXPECT_EQ(body->temp->flowGraph, graph);  // one graph per unit
  // The walk goes from L to the block and on to the body, which owns the graph.
  EXPECT_EQ(alFlowGraph(al, local), graph);
  EXPECT_EQ(alFlowGraph(al, body), graph);
  // Field's parents lead to P's spec and its compilation, and none of them has a graph. The body
  // is not consulted.
  EXPECT_EQ(alFlowGraph(al, component), nullptr);
  ac_DeclEntityTempDataFree(block->temp);
  // Cleared so that nothing reads or frees the old data again. The body still has its graph, but
  // the walk from L meets the block without temporary data and ends there.
  block->temp = nullptr;
  EXPECT_EQ(alFlowGraph(al, local), nullptr);
}

TEST_F(Model, ListsOfRelationTargets) {
  AcDeclEntity *other = run.declare(AC_PACKAGE_SPEC, run.compilation("q.ads"), "Q");
  // Added before the plain use clause, yet the list below has Q last: AC_REL_USEPACKAGE targets
  // come first and the NEEDED ones after them. The with clause for the same package does not add Q
  // again.
  run.relate(body, AC_REL_USEPACKAGE_NEEDED, other);
  run.relate(body, AC_REL_WITH, other);
  run.relate(body, AC_REL_USEPACKAGE, child);
  run.relate(body, AC_REL_USETYPE, record);
  LsList *list = nullptr;
  alUsePackageList(al, body, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{child, other}));
  alWithList(al, body, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{other});
  alUseTypeList(al, body, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{record});
  // A null declaration gives an empty list, which the test still has to take over.
  alOverrides(al, nullptr, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
}

// Erroneous source: a unit named as its own parent, and two units naming each other.
TEST(AlStructureLoops, WalksThatComeBackEndWithTheirNoneAnswers) {
  AdaModelRun run;
  AcDeclEntity *self = run.declare(AC_PACKAGE_SPEC, run.compilation("s.ads"), "S");
  AcDeclEntity *a = run.declare(AC_PACKAGE_SPEC, run.compilation("a.ads"), "A");
  AcDeclEntity *b = run.declare(AC_PACKAGE_SPEC, run.compilation("b.ads"), "B");
  AcDeclEntity *inA = run.declare(AC_OBJECT, a, "X");
  // Lies outside both loops. A search for E can therefore never succeed and has to end by noticing
  // that it came round.
  AcDeclEntity *elsewhere = run.declare(AC_PACKAGE_SPEC, run.compilation("e.ads"), "E");
  run.relate(self, AC_REL_PARENT_LIBUNIT, self);
  run.relate(a, AC_REL_PARENT_LIBUNIT, b);
  run.relate(b, AC_REL_PARENT_LIBUNIT, a);
  // The three starts enter a loop differently: S returns to itself in one step, A in two by way of
  // B, and X joins the second loop from a declaration inside A.
  for (AcDeclEntity *start : {self, a, inA}) {
    AcDeclEntity *root = run.library;
    alUnitRoot(run.al, start, &root);
    EXPECT_EQ(root, nullptr) << start->name;
    EXPECT_EQ(alIsAncestorUnit(run.al, elsewhere, start), 0) << start->name;
    EXPECT_EQ(alIsEnclosedBy(run.al, start, elsewhere), 0) << start->name;
  }
  EXPECT_EQ(alIsAncestorUnit(run.al, b, a), 1);  // found before the walk comes round
  LsList *path = nullptr;
  // From X the walk reaches A, then B, whose parent A was already visited. It stops there and
  // keeps what it has, so B comes first in the path.
  alFullPath(run.al, inA, &path);
  EXPECT_EQ(cells(path), (std::vector<AcDeclEntity *>{b, a, inA}));
}

}  // namespace
