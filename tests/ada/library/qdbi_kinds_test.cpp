// The database kinds of Ada declarations and relations: entity kinds by kind,
// flags, visibility and views; reference kinds by relation, with the rules of
// declare relations; chains that come back end with a kind; and every kind the
// writer uses is registered under the name it is known by.
#include "ada/library/qdbi_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "ada/library/ac_instances.h"
#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "programs/start.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "tests/ada/model_builder.h"

namespace {

// The members al, s and p are all taken from b, so b has to be declared before them. Each test
// gets its own model with an empty package P.
struct Kinds : testing::Test {
  AdaModelBuilder b;
  ALDatabase *al = b.al;
  const AdaStandard &s = b.standard();
  AcDeclEntity *p = b.packageSpec(b.unit("p.ads"), "P");

  // type T is [limited] private; ... subtype T is Ptr; (Ptr an access type)
  AcDeclEntity *privateOfAccess(bool limited) {
    // The partial view is declared first, then the subtype that completes it, then the subtype's
    // base type Ptr, and last the two are joined. Since the partial view is returned, its kind can
    // only be found by going through the completion and the subtype to the access type.
    AcDeclEntity *partial = b.privateType(p, "T", limited);
    AcDeclEntity *full = nullptr;
    acSubtype(al, p, "T", &full);
    b.place(full, {});
    acSubtypeInfo(al, full, "Ptr", b.accessType(p, "Ptr", s.integer), 0, 0);
    ac_PriorComplete(al, full, partial);
    return partial;
  }
  // Sets the flags on d itself and returns the same declaration, which lets a table row build and
  // flag it in one expression.
  AcDeclEntity *flagged(AcDeclEntity *d, std::initializer_list<int> bits) {
    for (int bit : bits) ac_DeclFlagSet(d, bit);
    return d;
  }
};

TEST_F(Kinds, EntityKinds) {
  // Each make runs when its row is checked and not when the table is built. Names such as S, R, T
  // and O come back in several rows within the same package P, so the kind must follow from the
  // declaration itself and not from a search by name.
  const struct {
    const char *what;
    std::function<AcDeclEntity *()> make;
    int visible, local;  // with a = 1 and a = 0 (f = 1, b = 1)
  } rows[] = {
      {"abstract operator function spec", [&] { return flagged(b.functionSpec(p, "+", s.integer), {0}); }, 4099, 4100},
      {"quoted operator", [&] { return b.functionSpec(p, "\"+\"", s.integer); }, 4127, 4128},
      {"function spec", [&] { return b.functionSpec(p, "F", s.integer); }, 4125, 4126},
      {"generic function body whose spec is generic and imported",
       [&] {
         // The generic flag is only on the specification and the external flag only on the body,
         // while the kind is asked of the body. Reading just the body's own flags would miss the
         // generic.
         AcDeclEntity *spec = flagged(b.functionSpec(b.unit("g.ads"), "G", s.integer), {AC_FLAG_GENERIC});
         return flagged(b.functionBody(b.unit("g.adb"), "G", s.integer, spec), {AC_FLAG_EXTERNAL});
       },
       4129, 4130},
      {"subtype of an unknown entity",
       [&] { return b.subtype(p, "S", b.run.declare(AC_UNKNOWN, p, "Missing")); }, 4166, 4167},
      {"subtype of a record type", [&] { return b.subtype(p, "S", b.recordType(p, "R")); }, 4186, 4187},
      {"subtype of an abstract tagged record, itself not abstract",
       [&] { return b.subtype(p, "S", flagged(b.recordType(p, "R", true), {AC_FLAG_ABSTRACT})); }, 4154, 4155},
      {"object of an array of tasks",
       [&] { return b.object(p, "O", b.arrayType(p, "A", {s.positive}, b.taskSpec(p, "T"))); }, 4160, 4161},
      {"object of an array without component type",
       [&] { return b.object(p, "O", b.arrayType(p, "A", {s.positive}, nullptr)); }, 4137, 4139},
      {"object of a protected type", [&] { return b.object(p, "O", b.protectedType(p, "PT")); }, 4148, 4149},
      {"entry of a single protected unit",
       [&] {
         // Built through the record call and not with b.protectedType, because the entry here must
         // belong to a single protected unit and not to a protected type.
         AcDeclEntity *d = nullptr;
         acProtectedSpec(al, p, "Guard", 0, nullptr, &d, nullptr);
         return b.entry(b.place(d, {}), "Seize");
       },
       4117, 4117},
      {"exception others", [&] { return b.run.declare(AC_EXCEPTION, p, "OTHERS"); }, 4120, 4120},
      {"exception", [&] { return b.run.declare(AC_EXCEPTION, p, "Error"); }, 4119, 4121},
      {"anonymous", [&] { return flagged(b.integerType(p, "I"), {AC_FLAG_ANONYMOUS}); }, 0, 0},
      {"hidden copy",
       [&] {
         // The origin is a field of its own and not a flag bit, so flagged cannot set it. With
         // this origin an ordinary integer type has kind 0, visible or not.
         AcDeclEntity *d = b.integerType(p, "I");
         d->origin = AC_ORIGIN_HIDDEN_COPY;
         return d;
       },
       0, 0},
      {"block", [&] { return b.block(b.procedureBody(p, "Run")); }, 0, 0},
      {"predefined operator reached otherwise than by a renaming",
       [&] {
         // It has the same name as the quoted operator above, whose kind is 4127, but is made as a
         // predefined operator. The loop does not ask for it by way of a renaming, so 0 is
         // expected; the check after the loop asks with AC_REL_RENAME.
         AcDeclEntity *d = nullptr;
         acFunction(al, p, "\"+\"", nullptr, 1, 0, 0, 0, &d);
         return b.place(d, {});
       },
       0, 0},
      {"incomplete type with its full declaration",
       [&] {
         // The full type is linked to the partial view as it is created and becomes an enumeration
         // only afterwards. The kind is asked of the partial view, where 4180 instead of the 4166
         // of an uncompleted type shows that the full declaration was followed.
         AcDeclEntity *partial = b.incompleteType(p, "T");
         AcDeclEntity *full = nullptr;
         acType(al, 0, p, "T", partial, &full, nullptr);
         b.place(full, {});
         acTySpecEnum(al, full, "(A, B)", nullptr);
         return partial;
       },
       4180, 4181},
      {"incomplete type without one", [&] { return b.incompleteType(p, "T"); }, 4166, 4166},
      {"private type completed by a subtype of an access type", [&] { return privateOfAccess(false); }, 4170, 4170},
      {"limited private type completed by a subtype of an access type", [&] { return privateOfAccess(true); }, 4171,
       4171},
      {"parameter", [&] { return b.param(b.procedureSpec(p, "Q"), "X", s.integer); }, 4142, 4142},
      {"unresolved external procedure",
       [&] { return flagged(b.procedureSpec(p, "Q"), {AC_FLAG_UNRESOLVED_EXTERNAL}); }, 4194, 4194},
  };
  // One declaration is judged twice, with only the second argument changed. Rows with the same
  // number twice are kinds that visibility does not alter, such as the parameter with 4142.
  for (const auto &row : rows) {
    AcDeclEntity *d = row.make();
    EXPECT_EQ(qdbi_EntityKind(d, 1, 1, 1), row.visible) << row.what;
    EXPECT_EQ(qdbi_EntityKind(d, 0, 1, 1), row.local) << row.what;
  }
  // Made again because the declaration in the table is local to its function. Reached through a
  // renaming, the operator has 4125, the kind of the plain visible function F above, and no longer
  // 0.
  AcDeclEntity *op = nullptr;
  acFunction(al, p, "\"+\"", nullptr, 1, 0, 0, 0, &op);
  b.place(op, {});
  EXPECT_EQ(qdbi_EntityKind(op, 1, 1, AC_REL_RENAME), 4125);
  EXPECT_EQ(qdbi_EntityKind(nullptr, 1, 1, 1), 0);
}

// Three loops of different shape are built: two subtypes based on each other, a type derived from
// itself, and an incomplete type whose completion is based on it. The walk along base types must
// stop in each of them.
TEST_F(Kinds, ChainsThatComeBackEndWithAKind) {
  AcDeclEntity *s1 = b.subtype(p, "S1", nullptr), *s2 = b.subtype(p, "S2", s1);
  // S1 was created without a base type because S2 did not exist yet, and this relation closes the
  // loop. The answer 4166 is the one the table above gives for a subtype of an unknown entity.
  b.run.relate(s1, AC_REL_PARENT_BASE_TYPE, s2);  // base type chain s2 -> s1 -> s2
  EXPECT_EQ(qdbi_EntityKind(s2, 1, 1, 1), 4166);

  AcDeclEntity *t = b.derivedType(p, "T", nullptr);  // type T is new T
  // A loop of length one. Visibility still counts when the walk is given up: 4166 when visible and
  // 4167 when not.
  b.run.relate(t, AC_REL_PARENT_BASE_TYPE, t);
  EXPECT_EQ(qdbi_EntityKind(t, 1, 1, 1), 4166);
  EXPECT_EQ(qdbi_EntityKind(t, 0, 1, 1), 4167);

  AcDeclEntity *partial = b.incompleteType(p, "I");
  AcDeclEntity *full = nullptr;
  acSubtype(al, p, "I", &full);
  b.place(full, {});
  ac_PriorComplete(al, full, partial);
  // This loop mixes two sorts of step, from the incomplete type to its completion and from there
  // to the base type, so a guard on base types alone would not be enough.
  b.run.relate(full, AC_REL_PARENT_BASE_TYPE, partial);  // back to the incomplete type
  const int32_t kind = qdbi_EntityKind(partial, 1, 1, 1);
  // Either number of the unknown pair will do, since what matters here is that the walk ends with
  // a kind.
  EXPECT_TRUE(kind == 4166 || kind == 4167) << kind;
}

TEST_F(Kinds, ReferenceKinds) {
  AcDeclEntity *literalType = b.enumType(p, "E", {"A"});
  // The type has the single literal A, so the first target in its chain of declared items is that
  // literal.
  AcDeclEntity *literal = chainTargets(literalType->declaredItems).front();
  AcDeclEntity *body = b.procedureBody(p, "Body_Proc");
  AcDeclEntity *spec = b.procedureSpec(p, "Spec_Proc");
  // The same declare relation can have another kind when it starts from the compilation instead of
  // the package, so both are used as starting points in the rows.
  AcDeclEntity *compilation = p->parent;
  AcDeclEntity *renaming = b.procedureSpec(p, "Renaming");
  acSubprogRenaming(al, renaming, spec, 0, "Spec_Proc", 0, 0);
  AcDeclEntity *instance = b.packageSpec(p, "Inst");
  acInstanceOf(al, instance, b.packageSpec(p, "Gen"), 0, 0, 0, nullptr);
  AcDeclEntity *copy = b.object(instance, "C", s.integer);
  // Being declared inside the instance is not enough to mark an object as copied from the generic;
  // the rows for instance copies depend on this origin.
  copy->origin = AC_ORIGIN_INSTANCE_COPY;
  AcDeclEntity *privateType = b.privateType(p, "PT");
  // The full type goes into the private part of P, and the next line sets P back to its visible
  // part. Otherwise later declarations in P, such as the plain object that expects 8212, would be
  // made as private ones.
  AcDeclEntity *full = b.fullIntegerType(b.privatePart(p), privateType);
  acPrivatePartSet(al, p, 0);
  AcDeclEntity *stub = b.stub(b.procedureBody(p, "Stubbed"));
  AcDeclEntity *external = flagged(b.procedureSpec(p, "Ext"), {AC_FLAG_UNRESOLVED_EXTERNAL});
  AcDeclEntity *handler = b.run.declare(AC_EXCEPTION_HANDLER, body, nullptr);
  AcDeclEntity *bodyUnit = b.packageBody(b.unit("p.adb"), "P", p);
  AcDeclEntity *deferred = b.constant(p, "D", s.integer);
  // The completion is made in the private part, as the full type was, and is then tied to the
  // deferred constant by hand. Its declare relation is expected to have 8219, the same kind as
  // that of the full type.
  AcDeclEntity *completion = b.constant(b.privatePart(p), "D", s.integer);
  acPrivatePartSet(al, p, 0);
  b.run.relate(completion, AC_REL_COMPLETES, deferred);
  deferred->kind = AC_DEFERRED_CONSTANT;
  AcDeclEntity *instanceBody = b.procedureBody(p, "Inst_Body");
  acInstanceOf(al, instanceBody, body, 0, 0, 0, nullptr);
  // Only the code and the column vary. The pointers stay null because the declaration at the other
  // end is handed to qdbi_RefKind separately, as y.
  auto rel = [](int code, int column = 0) { return AcDeclRef{code, nullptr, 1, static_cast<int16_t>(column), nullptr}; };
  // A kind of 0 means that the pair has no reference kind, as for a use of a block. Details decide
  // between kinds: a typed relation with column 5 gives 8279 and one with column 0 gives 8281,
  // while a parameter gives 8213 below a body and 8220 below a specification.
  const struct {
    const char *what;
    AcDeclEntity *x;
    AcDeclRef r;
    AcDeclEntity *y;
    int32_t kind;
  } rows[] = {
      {"typed with a column", body, rel(AC_REL_TYPED, 5), s.integer, 8279},
      {"typed without", body, rel(AC_REL_TYPED), s.integer, 8281},
      {"typed from an enumeration literal", literal, rel(AC_REL_TYPED, 5), literalType, 0},
      {"parameter of a procedure body", body, rel(AC_REL_DECLARE), b.param(body, "X", s.integer), 8213},
      {"parameter of a spec", spec, rel(AC_REL_DECLARE), b.param(spec, "X", s.integer), 8220},
      {"instance copy in a compilation", compilation, rel(AC_REL_DECLARE), copy, 8218},
      {"formal", p, rel(AC_REL_DECLARE), flagged(b.object(p, "F", s.integer), {AC_FLAG_FORMAL}), 8215},
      {"incomplete type", p, rel(AC_REL_DECLARE), b.incompleteType(p, "Inc"), 8216},
      {"private-part full type of a private type", p, rel(AC_REL_DECLARE), full, 8219},
      {"stub", p, rel(AC_REL_DECLARE), stub, 8222},
      {"body in a compilation", compilation, rel(AC_REL_DECLARE), body, 8214},
      {"spec in a compilation", compilation, rel(AC_REL_DECLARE), spec, 8221},
      {"object", p, rel(AC_REL_DECLARE), b.object(p, "O", s.integer), 8212},
      {"anonymous", p, rel(AC_REL_DECLARE), flagged(b.object(p, "Anon", s.integer), {AC_FLAG_ANONYMOUS}), 0},
      {"unknown entity", p, rel(AC_REL_DECLARE), b.run.declare(AC_UNKNOWN, p, "U"), 0},
      {"from an unresolved external", external, rel(AC_REL_DECLARE), b.param(external, "X", s.integer), 0},
      {"private-part constant completing a deferred one", p, rel(AC_REL_DECLARE), completion, 8219},
      {"instance spec", p, rel(AC_REL_DECLARE), instance, 8217},
      {"instance body in a compilation", compilation, rel(AC_REL_DECLARE), instanceBody, 8218},
      {"others", p, rel(AC_REL_DECLARE), b.run.declare(AC_EXCEPTION, p, "others"), 0},
      {"call of a renaming", body, rel(AC_REL_CALL), renaming, 8269},
      {"call", body, rel(AC_REL_CALL), spec, 8199},
      {"instance copy from an instance to a copy", instance, rel(AC_REL_INSTANCE_COPY), copy, 0},
      {"instance copy from a copy", copy, rel(AC_REL_INSTANCE_COPY), s.integer, 8253},
      {"operation for an instance copy", body, rel(AC_REL_OPERATION_FOR), copy, 0},
      {"association to an unresolved external", body, rel(AC_REL_ASSOCIATION), external, 0},
      {"association", body, rel(AC_REL_ASSOCIATION), spec, 8197},
      {"with from a spec", p, rel(AC_REL_WITH), s.unit, 8307},
      {"with from a body", bodyUnit, rel(AC_REL_WITH), s.unit, 8305},
      {"needed with from a spec", p, rel(AC_REL_WITH_NEEDED), s.unit, 8313},
      {"needed with from a body", bodyUnit, rel(AC_REL_WITH_NEEDED), s.unit, 8311},
      {"redundant with from a spec", p, rel(AC_REL_WITH_REDUNDANT), s.unit, 8317},
      {"redundant with from a body", bodyUnit, rel(AC_REL_WITH_REDUNDANT), s.unit, 8315},
      {"derive from of a subtype", s.natural, rel(AC_REL_DERIVE_FROM), s.integer, 8288},
      {"set and use", body, rel(AC_REL_SET_AND_USE), spec, 8275},
      {"to a block", body, rel(AC_REL_USE), b.block(body), 0},
      {"to a handler", body, rel(AC_REL_USE), handler, 0},
      {"internal relation", body, rel(AC_REL_SPEC), spec, 0},
  };
  for (const auto &row : rows) EXPECT_EQ(qdbi_RefKind(row.x, &row.r, row.y), row.kind) << row.what;
  const AcDeclRef use = rel(AC_REL_USE);
  // A missing target or a missing relation gives 0, so a caller may pass either without checking
  // first.
  EXPECT_EQ(qdbi_RefKind(body, &use, nullptr), 0);
  EXPECT_EQ(qdbi_RefKind(body, nullptr, spec), 0);
}

TEST(KindPredicates, OperatorNamesOthersAndVisibility) {
  // Case is ignored and quotes are optional, but they must come in a pair and the whole text must
  // match: MOD and the quoted and are operators, while a lone opening quote, an empty pair of
  // quotes and AND with a space after it are not. A null name is simply no operator.
  const struct {
    const char *name;
    int isOperator;
  } names[] = {{"+", 1},   {"\"+\"", 1}, {"**", 1},    {"/=", 1}, {"MOD", 1}, {"\"and\"", 1}, {"Xor", 1},
               {"plus", 0}, {"\"\"", 0},  {"\"+", 0},  {"", 0},   {nullptr, 0}, {"AND ", 0}};
  for (const auto &n : names) EXPECT_EQ(qdbi_IsOperatorName(n.name), n.isOperator) << (n.name ? n.name : "null");
  EXPECT_EQ(qdbi_KeepsParentEntity(nullptr), 0);
  EXPECT_EQ(qdbi_ChildrenVisible(nullptr), 0);
}

TEST(KindNames, AreRegisteredUnderTheNamesTheWriterUses) {
  qorvexStart(nullptr);
  // The names are looked up in the registry, so it has to be set up before the loop below asks for
  // them.
  qdb_kInit();
  for (int i = 0; i < qdbi_KindNameCount; i++) {
    // The loop runs over the writer's own table, so a kind added there is checked without any
    // change here.
    const QdbiKindName &k = qdbi_KindNames[i];
    const char *registered = qdb_kNameLong(k.id);
    // A kind without a registered name ends the test at once and shows its id, and the text
    // comparison below is reached only with a name to compare.
    ASSERT_NE(registered, nullptr) << k.id;
    EXPECT_STREQ(registered, k.longName) << k.id;
  }
  // Each metric is reached by two routes, by id and by name, and both must end at the same one. An
  // id that had come to stand for another metric would show here.
  const struct {
    int id;
    const char *name;
  } metrics[] = {{QDB_METRIC_COUNT_LINE, "CountLine"},
                 {QDB_METRIC_COUNT_LINE_COMMENT, "CountLineComment"},
                 {QDB_METRIC_COUNT_LINE_BLANK, "CountLineBlank"},
                 {QDB_METRIC_COUNT_LINE_CODE, "CountLineCode"},
                 {QDB_METRIC_COUNT_LINE_CODE_EXE, "CountLineCodeExe"},
                 {QDB_METRIC_COUNT_LINE_CODE_DECL, "CountLineCodeDecl"},
                 {QDB_METRIC_COUNT_STMT_DECL, "CountStmtDecl"},
                 {QDB_METRIC_COUNT_STMT_EXE, "CountStmtExe"},
                 {QDB_METRIC_ESSENTIAL, "Essential"},
                 {QDB_METRIC_COUNT_PATH, "CountPath"},
                 {QDB_METRIC_KNOTS, "Knots"},
                 {QDB_METRIC_MIN_ESSENTIAL_KNOTS, "MinEssentialKnots"},
                 {QDB_METRIC_MAX_ESSENTIAL_KNOTS, "MaxEssentialKnots"},
                 {QDB_METRIC_CYCLOMATIC, "Cyclomatic"},
                 {QDB_METRIC_CYCLOMATIC_MODIFIED, "CyclomaticModified"},
                 {QDB_METRIC_CYCLOMATIC_STRICT, "CyclomaticStrict"},
                 {QDB_METRIC_MAX_NESTING, "MaxNesting"}};
  for (const auto &m : metrics) EXPECT_EQ(qdbMetricById(m.id), qdbMetricLookup(m.name)) << m.name;
}

}  // namespace
