// Object, number and exception declarations and exception choices, driven through their actions in
// the parser's order inside a package P of the bench: the model, the symbols, the pending
// references and, after the write, the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/ada/semantics/declaration_steps.h"

namespace {

// A declaration takes two steps here. expObjectD declares the identifiers and yields a node for
// them; a second action then gives that node its type and value, or makes numbers or exceptions of
// it. The fixture runs the two in that order and keeps the resulting symbol handles in declared,
// which it owns.
struct Objects : AdaDeclarationTest {

  // The identifier action's code and its list.
  int head(const AdaIds &ids, ExpNode **out) { return expObjectD(hp, steps.identifiers(ids), out); }
  // ids : [constant] mark [:= initialization]; the declared handles kept in declared.
  int object(const AdaIds &ids, int isConstant, const char *mark, ExpNode *initialization) {
    ExpNode *h = nullptr;
    // A failure here does not end the declaration: the second step runs all the same, because a
    // redeclared object still gets its type. The error text is saved and cleared first, so that it
    // is not mixed up with an error of the second step.
    const int first = head(ids, &h);
    text = expErrText();
    expErrClear();
    // Releases the list of the preceding call before the action overwrites the pointer. On the
    // first call the pointer is null, which lsDestroy has to accept.
    lsDestroy(declared);
    const int code = expObjectDTypeInit(hp, h, isConstant, 0, mark ? steps.indication(mark, ids[0].line, 12) : nullptr,
                                        initialization, &declared);
    // An error of the identifiers wins: text still holds the first step's text, and the code of
    // the second step is dropped.
    if (first) return first;
    text = expErrText();
    return code;
  }
  std::string text;  // of the first failing step of object()
  int number(const AdaIds &ids, ExpNode *expression) {
    ExpNode *h = nullptr;
    // The code of the identifier step is ignored here, so a test sees only what the number step
    // returns.
    head(ids, &h);
    lsDestroy(declared);
    return expNumberD(hp, h, 0, expression, &declared);
  }
  std::vector<AcDeclEntity *> declaredItems() const {
    std::vector<AcDeclEntity *> items;
    // P may have no list yet, hence the check for null. The items come in the order of their
    // declaration, on which the tests that look at the last ones rely.
    for (AcDeclRef *r = p->declaredItems ? p->declaredItems->first : nullptr; r; r = r->next)
      items.push_back(r->target);
    return items;
  }
  AcDeclEntity *typeMarkOf(AcDeclEntity *d) const {
    // The null start value makes an entity without a type mark come back as null.
    AcDeclEntity *mark = nullptr;
    alTypeMark(a.al, d, &mark);
    return mark;
  }
  LsList *declared = nullptr;
  void TearDown() override { lsDestroy(declared); }
};

TEST_F(Objects, ObjectsAndConstantsWithTheirTextsValuesAndReferences) {
  // A and B share one initialization, yet each is expected to have the full text, the value and a
  // reference at its own column.
  EXPECT_EQ(object({{"A", 3, 4}, {"B", 3, 7}}, 0, "Integer", steps.literal("0")), 0);
  EXPECT_EQ(lsCount(declared), 2);
  EXPECT_EQ(object({{"C", 4, 4}}, 1, "Integer", steps.literal("1")), 0);
  EXPECT_EQ(object({{"V", 5, 4}}, 0, "Integer", nullptr), 0);
  struct Row {
    const char *name;
    int32_t kind;
    const char *text;
    bool hasDefault;
    double value;
  };
  const Row rows[] = {
      {"P.A", AC_OBJECT, "Integer := 0", true, 0},
      {"P.B", AC_OBJECT, "Integer := 0", true, 0},
      {"P.C", AC_CONSTANT, "constant Integer := 1", true, 1},
      {"P.V", AC_OBJECT, "Integer", false, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    AcDeclEntity *d = a.decl(row.name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, row.kind);
    EXPECT_STREQ(d->text, row.text);
    // A and V both have the initial value 0, so only this flag tells an object initialised to 0
    // from one without an initialization.
    EXPECT_EQ(alHasDefault(a.al, d) != 0, row.hasDefault);
    EXPECT_EQ(d->initialValue, row.value);
    EXPECT_EQ(typeMarkOf(d), std.integer);
  }
  std::vector<AdaPendingRef> setInits;
  // Filtered by kind, so that other references recorded for P do not matter. V is absent from the
  // expected list because it has no initialization to record.
  for (const AdaPendingRef &r : a.pendingRefs(p))
    if (r.kind == "Ada Set Init") setInits.push_back(r);
  EXPECT_EQ(setInits, (std::vector<AdaPendingRef>{{"Ada Set Init", "P", "P.A", 3, 4},
                                                  {"Ada Set Init", "P", "P.B", 3, 7},
                                                  {"Ada Set Init", "P", "P.C", 4, 4}}));
  // Each object is a symbol of P that names resolve to.
  ExpNode *b = steps.name("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvExpr *>(b)->resolution->type, std.integer);
  steps.drop(b);

  a.write({p});
  EXPECT_EQ(dbRefs("P", "Ada Set Init").size(), 3u);
  EXPECT_NE(dbEntity("C", "Ada Constant Object"), nullptr);
  EXPECT_NE(dbEntity("A", "Ada Object"), nullptr);
}

// A constant without an initialization is deferred. The full declaration in the private part makes
// an entity of its own, and the two are linked to each other as views; both remain among P's
// items.
TEST_F(Objects, ADeferredConstantIsCompletedByTheFullDeclaration) {
  EXPECT_EQ(object({{"K", 3, 4}}, 1, "Integer", nullptr), 0);
  AcDeclEntity *deferred = a.decl("P.K");
  ASSERT_NE(deferred, nullptr);
  // Opens the private part, where the second K may complete the first one.
  m.privatePart(p);
  EXPECT_EQ(object({{"K", 6, 4}}, 1, "Integer", steps.literal("5")), 0);
  std::vector<AcDeclEntity *> items = declaredItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(deferred->kind, AC_DEFERRED_CONSTANT);
  AcDeclEntity *full = items[1];
  EXPECT_EQ(full->kind, AC_CONSTANT);
  AcDeclEntity *view = nullptr;
  alOtherView(a.al, deferred, &view);
  EXPECT_EQ(view, full);
  alOtherView(a.al, full, &view);
  EXPECT_EQ(view, deferred);
  // A third declaration of the name is a redeclaration.
  EXPECT_EQ(object({{"K", 7, 4}}, 1, "Integer", steps.literal("6")), 123);
  expErrClear();
}

TEST_F(Objects, DeclarationsThatFail) {
  EXPECT_EQ(object({{"X", 3, 4}}, 0, "Integer", nullptr), 0);
  // An abstract type and an incomplete one give no type; a second X is declared all the same.
  AcDeclEntity *abstract = nullptr;
  // Both types can be named but cannot be the type of an object: T is made an abstract record,
  // while Inc gets only its head and so stays incomplete.
  const ASYMHandle t = steps.typeHead("T", 4, 8);
  acTySpecRecord(a.al, t.declaration, 1, 1, 0, nullptr, &abstract);
  steps.typeHead("Inc", 5, 8);
  steps.object("Flag", std.boolean);
  // symbols counts per identifier and is multiplied by their number below: the row with Y and Z
  // expects 0 * 2 handles. An error code does not mean that nothing was declared, since the rows
  // of X and U still expect a symbol and a type.
  struct Row {
    AdaIds ids;
    const char *mark;
    const char *initialization;  // a name
    int code;
    const char *text;
    size_t symbols;
    bool typed;
  };
  const Row rows[] = {
      {{{"X", 6, 4}}, "Integer", nullptr, 123, "X", 1, true},
      {{{"Y", 7, 4}, {"Z", 7, 7}}, "T", nullptr, 170, "T", 0, false},
      {{{"W", 8, 4}}, "Inc", nullptr, 143, "Inc", 0, false},
      {{{"U", 9, 4}}, "Integer", "Flag", 101, "Flag", 1, true},  // declared without value
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.ids[0].text);
    EXPECT_EQ(object(row.ids, 0, row.mark, row.initialization ? steps.name(row.initialization) : nullptr), row.code);
    EXPECT_EQ(text, row.text);
    expErrClear();
    EXPECT_EQ(size_t(lsCount(declared)), row.symbols * row.ids.size());
    const std::vector<AcDeclEntity *> items = declaredItems();
    ASSERT_GE(items.size(), row.ids.size());
    for (size_t i = 0; i < row.ids.size(); i++) {
      // The entities of the row are the last ones of P. With two identifiers and n items, i = 0
      // and i = 1 pick the items n - 2 and n - 1.
      AcDeclEntity *d = items[items.size() - row.ids.size() + i];
      EXPECT_STREQ(d->name, row.ids[i].text);
      EXPECT_EQ(typeMarkOf(d) != nullptr, row.typed);
      EXPECT_FALSE(alHasDefault(a.al, d));
    }
  }
  // The refused X is an item of P as well, beside the first one.
  size_t xs = 0;
  for (AcDeclEntity *d : declaredItems()) xs += d->name && std::string(d->name) == "X";
  EXPECT_EQ(xs, 2u);
  // Without a region nothing is declared, and nothing more is reported; an empty list is an error.
  lsDestroy(declared);
  ExpNode *none = nullptr;
  // An empty handle stands for the missing region. The node stays null, and the actions after it
  // accept that null node and return 0 too.
  EXPECT_EQ(expObjectD(ASYMHandle{}, steps.identifiers({{"Q", 10, 4}}), &none), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(expObjectDTypeInit(hp, none, 0, 0, steps.indication("Integer", 10, 8), steps.literal("1"), &declared), 0);
  lsDestroy(declared);
  EXPECT_EQ(expExptnD(hp, none, &declared), 0);
  lsDestroy(declared);
  EXPECT_EQ(expObjectDTypeInit(hp, reinterpret_cast<ExpNode *>(al_CellListNew()), 0, 0, nullptr, nullptr, &declared),
            135);
  expErrClear();
}

TEST_F(Objects, AnArrayDefinitionMakesAnAnonymousArrayType) {
  ExpNode *h = nullptr;
  head({{"X", 3, 4}}, &h);
  // array (1 .. 3) of Integer, as the parser builds it.
  ExpNode *range = nullptr, *discrete = nullptr, *definition = nullptr;
  // Each action takes the node of the one before: two bounds make a range, the range a discrete
  // range, which goes into the index list, and the list with the component's subtype makes the
  // definition.
  expRngSimExprSimExpr(steps.literal("1"), steps.literal("3"), &range);
  expDscrRngRng(range, &discrete);
  LsList *index = nullptr;
  expIdxCCreate(&index);
  expIdxCAdd(index, discrete);
  ASSERT_EQ(expCArrDef(index, 0, steps.indication("Integer", 3, 23), &definition), 0);
  RslvAggr *aggregate = exp_AggrCreate(nullptr);
  for (const char *v : {"1", "2", "3"}) exp_AggrExprAdd(aggregate, reinterpret_cast<RslvExpr *>(steps.literal(v)));
  ExpNode *initialization = nullptr;
  expPriAggr(hp, reinterpret_cast<ExpNode *>(aggregate), &initialization);
  EXPECT_EQ(expObjectDArray(hp, h, 0, 0, definition, initialization, &declared), 0);
  AcDeclEntity *x = a.decl("P.X");
  ASSERT_NE(x, nullptr);
  EXPECT_STREQ(x->text, "array (1 .. 3) of Integer := (1, 2, 3)");
  // The source gives the array type no name, so it is reached through the type mark of X. It has P
  // as its parent like a declared type.
  AcDeclEntity *array = typeMarkOf(x);
  ASSERT_NE(array, nullptr);
  EXPECT_TRUE(alIsAnonymous(a.al, array));
  EXPECT_EQ(array->kind, AC_ARRAY_TYPE);
  EXPECT_EQ(array->parent, p);
  // Its operators: "=", "&", and for integer components the adding and relational ones.
  for (int bit : {1, 2, 3, 8}) EXPECT_TRUE(array->operatorMask & (1u << bit)) << bit;
  // Only X is handed back; the array type made for it is not among the handles.
  EXPECT_EQ(lsCount(declared), 1);
  // Without a definition nothing is declared.
  head({{"Y", 4, 4}}, &h);
  lsDestroy(declared);
  EXPECT_EQ(expObjectDArray(hp, h, 0, 0, nullptr, nullptr, &declared), 0);
  EXPECT_EQ(lsCount(declared), 0);
}

TEST_F(Objects, NamedNumbersByTheirStaticValue) {
  // V has to exist before the table is built, because the expressions of the rows are resolved
  // while the table is initialised.
  steps.object("V", std.integer);
  struct Row {
    const char *name;
    ExpNode *expression;
    int code;
    AcDeclEntity *type;  // null: no number
    double value;
    const char *text;
  };
  // 16#FFFF_FFFF_FFFF# is 2^48 - 1 = 281474976710655, below 2^53, so a double holds it exactly;
  // the text keeps the literal as it was written. Z shows that a missing expression gives the
  // number 0 without an error.
  const Row rows[] = {
      {"N", steps.literal("10"), 0, a.al->universalInteger, 10, "constant := 10"},
      {"Pi", steps.literal("3.14"), 0, a.al->universalFloat, 3.14, "constant := 3.14"},
      {"Big", steps.literal("16#FFFF_FFFF_FFFF#"), 0, a.al->universalInteger, 281474976710655.0,
       "constant := 16#FFFF_FFFF_FFFF#"},
      {"M", steps.name("V"), 133, nullptr, 0, nullptr},  // not static
      {"Z", nullptr, 0, a.al->universalInteger, 0, "constant := 0"},
  };
  uint32_t line = 3;
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(number({{row.name, line++, 4}}, row.expression), row.code);
    if (row.code) EXPECT_STREQ(expErrText(), "V");
    expErrClear();
    AcDeclEntity *d = declaredItems().back();
    // The identifier step declares an object, and the number step turns it into a named number.
    // With an expression that is not static this change does not take place, so M remains
    // AC_OBJECT and no handle is returned.
    EXPECT_EQ(d->kind, row.type ? AC_NAMED_NUMBER : AC_OBJECT);
    EXPECT_EQ(lsCount(declared), row.type ? 1 : 0);
    if (!row.type) continue;
    EXPECT_EQ(typeMarkOf(d), row.type);
    EXPECT_EQ(d->initialValue, row.value);
    EXPECT_STREQ(d->text, row.text);
  }
  // A number is a static value where a static expression is needed.
  ExpNode *n = steps.name("N");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvExpr *>(n)->resolution->staticKind, RSLV_STATIC_INTEGER);
  EXPECT_EQ(reinterpret_cast<RslvExpr *>(n)->resolution->staticValue, 10);
  steps.drop(n);
}

TEST_F(Objects, ExceptionsAndExceptionChoices) {
  ExpNode *h = nullptr;
  // The identifiers go through the same first step as those of objects; expExptnD then makes
  // exceptions of them.
  head({{"E1", 3, 4}, {"E2", 3, 8}}, &h);
  EXPECT_EQ(expExptnD(hp, h, &declared), 0);
  ASSERT_EQ(lsCount(declared), 2);
  for (LsElement *e = declared->first; e; e = e->next) {
    // The elements point to handles and not to entities, so the handle is read first and the
    // declaration and the symbol's kind are taken from it.
    const ASYMHandle symbol = *static_cast<ASYMHandle *>(e->datum);
    EXPECT_EQ(symbol.declaration->kind, AC_EXCEPTION);
    int16_t kind = 0;
    asymSymKind(symbol, &kind);
    EXPECT_EQ(kind, ASYM_EXCEPTION);
  }
  steps.object("V", std.integer);
  struct Row {
    ExpNode *name;
    int code;
    const char *text;
  };
  // Two failures are told apart: a name that stands for something other than an exception, an
  // unknown entity included, gives 176, while a name built directly and not resolved gives 105. A
  // null name is passed over with code 0.
  const Row rows[] = {
      {steps.mark("E2", 5, 9), 0, ""},
      {steps.mark("V", 5, 9), 176, "V"},
      {steps.mark("Missing", 5, 9), 176, "Missing"},  // an unknown entity
      {reinterpret_cast<ExpNode *>(rslvCreateNameSimN("Raw", hp, 5, 9)), 105, "Raw"},
      {nullptr, 0, ""},
  };
  for (const Row &row : rows) {
    ExpNode *choice = nullptr;
    EXPECT_EQ(expExptnChoiceName(row.name, &choice), row.code);
    EXPECT_STREQ(expErrText(), row.text);
    expErrClear();
    // A choice comes back only for the name of an exception; neither a failure nor a null name
    // makes one.
    EXPECT_EQ(choice != nullptr, row.code == 0 && row.name);
    if (choice) {
      // The kind is 2 for a choice made from a name and 4, further down, for others. The caller
      // owns either choice and has to free it.
      EXPECT_EQ(reinterpret_cast<RslvChoice *>(choice)->kind, 2);
      rslvFreeChoice(reinterpret_cast<RslvChoice *>(choice));
    }
  }
  ExpNode *others = nullptr;
  EXPECT_EQ(expExptnChoiceOthers(&others), 0);
  ASSERT_NE(others, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvChoice *>(others)->kind, 4);
  rslvFreeChoice(reinterpret_cast<RslvChoice *>(others));
  a.write({p});
  EXPECT_NE(dbEntity("E1", "Ada Exception"), nullptr);
  EXPECT_NE(dbEntity("E2", "Ada Exception"), nullptr);
}

}  // namespace
