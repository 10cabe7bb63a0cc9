// Representation clauses built by the actions in the parser's order: record representation
// clauses with alignment and component clauses, attribute definition clauses through the
// attribute module, and address clauses; what the model keeps and what the database shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_records.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// The last value given.
std::string property(const AcDeclEntity *d, const char *name) {
  const std::vector<std::string> values = adaProperties(d, name);
  return values.empty() ? "<none>" : values.back();
}

// Walks the property list whatever the names in it, so zero means that nothing at all was
// recorded. A null declaration, or one without temp data, also counts as zero.
int propertyCount(const AcDeclEntity *d) {
  int n = 0;
  for (const AcDeclProperty *p = d && d->temp ? d->temp->properties : nullptr; p; p = p->next) n++;
  return n;
}

std::string freetext(const char *entity, int field) {
  QdbEntity *e = dbEntity(entity);
  const char *t = e ? qdbEntityFreetext(e, field) : nullptr;
  return t ? t : "<none>";
}

// The declarations are member initialisers and run in the order written: the record type must come
// before its component and before the type derived from it, since both are built from its pointer.
struct RepClauses : testing::Test, AdaPackageP {
  AcDeclEntity *r = m.recordType(p, "R", false, false, {2, 8});
  AcDeclEntity *x = m.component(r, "X", std.integer, {2, 20});
  AcDeclEntity *d = m.derivedType(p, "D", r, false, {3, 8});
  AcDeclEntity *t = m.integerType(p, "T", "range 1 .. 10", {4, 8});
  AcDeclEntity *arr = m.arrayType(p, "A", {std.integer}, std.boolean, "array (Integer range <>) of Boolean", {5, 8});
  AcDeclEntity *n = m.object(p, "N", std.integer, {6, 3});
  AcDeclEntity *obj = m.object(p, "Obj", std.integer, {7, 3});
  AcDeclEntity *addr = m.object(p, "Addr", a.standard.address.declaration, {8, 3});
  AcDeclEntity *proc = m.procedureSpec(p, "Proc", {9, 13});

  // The clause heads find their names through symbols, so each declaration named there is entered
  // in the package's scope. The component gets no symbol here; a component clause finds it through
  // the record type instead.
  RepClauses() {
    s.symbol(hp, r, ASYM_TYPE);
    s.symbol(hp, d, ASYM_TYPE);
    s.symbol(hp, t, ASYM_TYPE);
    s.symbol(hp, arr, ASYM_TYPE);
    for (AcDeclEntity *o : {n, obj, addr}) s.symbol(hp, o, ASYM_OBJECT);
    s.subprogram(hp, proc, ASYM_PROCEDURE);
  }
  // The three error states and the lookup cache are not held in the fixture, so they would outlive
  // it. Clearing them keeps one test's pending code or cached lookup from reaching the next.
  ~RepClauses() override {
    expErrClear();
    decErrClear();
    adaattErrClear();
    asymLookupCacheFree();
  }

  // A name as the clause heads resolve theirs: without call matching.
  ExpNode *name(const char *text, uint32_t line = 10, uint16_t column = 5) {
    ExpNode *result = nullptr;
    // Call matching is a global switch, so it has to go back on before the return, or later
    // lookups would run without it.
    expCallMatchOff();
    exp_NameSimN(hp, ASYMHandle{}, line, column, text, &result);
    expCallMatchOn();
    return result;
  }
  ExpNode *literal(const char *text) {
    ExpNode *e = nullptr;
    expPriNumericLiteral(hp, text, &e);
    return e;
  }
  // The name inside is resolved by name() at its default position and without call matching, then
  // wrapped as a primary. The tests use this for values that are objects, such as N, and so are
  // not static.
  ExpNode *expression(const char *text) {
    ExpNode *e = nullptr;
    expPriName(name(text), &e);
    return e;
  }
  ExpNode *range(const char *low, const char *high) {
    ExpNode *result = nullptr;
    expRngSimExprSimExpr(literal(low), literal(high), &result);
    return result;
  }
  // The result is really a RslvAttr behind the common node type; the test of the translated codes
  // casts it back.
  ExpNode *attribute(const char *prefix, const char *designator) {
    RslvName *n = reinterpret_cast<RslvName *>(name(prefix));
    return reinterpret_cast<ExpNode *>(rslvCreateAttr(n, rslvCreateAttrDsgSimN(designator, 10, 12)));
  }
  // A failure is only recorded, not fatal: the caller still gets the handle and goes on with it.
  ASYMHandle clauseType(const char *text) {
    ASYMHandle type{};
    EXPECT_EQ(expRepClauseName(name(text, 11, 5), &type), 0) << expErrText();
    return type;
  }
};

TEST_F(RepClauses, RecordClauseWithAlignmentAndComponentClause) {
  const ASYMHandle type = clauseType("R");
  ASSERT_EQ(type.declaration, r);
  expRecordRepClause(type, literal("8"));
  // The component's name is handed over unresolved, because only the clause's type tells where to
  // look for it.
  ExpNode *component = nullptr;
  expNameSimNArrow(hp, 12, 3, "X", &component);
  expCmponClause(type, component, literal("0"), range("0", "7"));
  EXPECT_EQ(property(r, "record_align"), "8");
  EXPECT_EQ(property(x, "position"), "0");
  EXPECT_EQ(property(x, "first_bit"), "0");
  EXPECT_EQ(property(x, "last_bit"), "7");
  // The pending reference keeps the parser's column, 3. The written database counts columns from
  // zero, so the same reference is expected at column 2 after the write.
  EXPECT_EQ(a.pendingRefs(r), (std::vector<AdaPendingRef>{{"Ada Ref", "P.R", "P.R.X", 12, 3}}));
  a.write({p});
  EXPECT_EQ(freetext("R", QDB_FREETEXT_ATTR_RECORD_ALIGNMENT), "8");
  EXPECT_EQ(freetext("X", QDB_FREETEXT_ATTR_COMPONENT_POSITION), "0");
  EXPECT_EQ(freetext("X", QDB_FREETEXT_ATTR_COMPONENT_FIRST_BIT), "0");
  EXPECT_EQ(freetext("X", QDB_FREETEXT_ATTR_COMPONENT_LAST_BIT), "7");
  EXPECT_EQ(dbRefs("R", "Ada Ref"), (std::vector<AdaDbRef>{{"Ada Ref", "P.R", "P.R.X", 12, 2}}));
}

TEST_F(RepClauses, ComponentClausesThatRecordNothingOrFindTheParentsComponent) {
  struct Row {
    const char *type, *component, *position, *low, *high;
    AcDeclEntity *owner;
    std::string positionText, firstBit;
  };
  const Row rows[] = {
      {"R", "Missing", "0", "0", "7", nullptr, "", ""},  // not a component of R: nothing, no message
      {"D", "X", "4", "8", "15", x, "4", "8"},           // a derived record finds its parent's
      {"R", "X", "N", "0", "7", x, "4", "0"},            // a position that is not static: none more
      // Values past the int range in full (truncated into 64 bits, never through an int).
      {"R", "X", "4_294_967_296", "2_147_483_648", "2_147_483_655", x, "4294967296", "2147483648"},
  };
  // The rows share one component, and its values pile up, so their order matters. The missing
  // component must come first, while the property count is still zero. In the third row the
  // position N adds nothing, so the last position is still the 4 of the row before, while the
  // first bit moves from 8 to 0.
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.type) + "." + row.component);
    const ASYMHandle type = clauseType(row.type);
    ExpNode *component = nullptr;
    expNameSimNArrow(hp, 12, 3, row.component, &component);
    const bool isName = std::string(row.position) == "N";
    expCmponClause(type, component, isName ? expression(row.position) : literal(row.position), range(row.low, row.high));
    EXPECT_EQ(expErrCode(), 0);
    if (!row.owner) {
      EXPECT_EQ(propertyCount(x), 0);
      EXPECT_TRUE(a.pendingRefs(r).empty());
      continue;
    }
    EXPECT_EQ(property(x, "position"), row.positionText);
    EXPECT_EQ(property(x, "first_bit"), row.firstBit);
  }
}

TEST_F(RepClauses, ClauseHeadsAndRecordClausesWithoutTypeOrValue) {
  struct Row {
    const char *text;
    int code;
  };
  for (const Row &row : {Row{"Nowhere", 105}, Row{"Obj", 117}, Row{"Proc", 117}}) {
    ASYMHandle type{};
    // The code 105 doubles as the mark for a name to be left unresolved; the other two rows
    // resolve normally and fail because they name no type.
    ExpNode *head = row.code == 105 ? nullptr : name(row.text);
    if (!head) expNameSimNArrow(hp, 11, 5, row.text, &head);  // a name without resolution
    EXPECT_EQ(expRepClauseName(head, &type), row.code) << row.text;
    EXPECT_EQ(expErrText(), std::string(row.text));
    // The handle must stay null on failure, since the clause actions take a null type to mean
    // there is nothing to record, as the calls below rely on.
    EXPECT_TRUE(asymHandleIsNull(type));
    expErrClear();
  }
  ASYMHandle type{};
  // A missing head is no error: the code is 0 and no type is given.
  EXPECT_EQ(expRepClauseName(nullptr, &type), 0);
  expRecordRepClause(ASYMHandle{}, literal("8"));
  expRecordRepClause(clauseType("R"), expression("N"));  // not static: nothing
  EXPECT_EQ(property(r, "record_align"), "<none>");
  expCmponClause(ASYMHandle{}, name("X"), literal("0"), range("0", "7"));  // no type: all released
  expEnumRepClause(name("T"), nullptr);
}

TEST_F(RepClauses, AttributeDefinitionClauses) {
  struct Row {
    const char *prefix, *designator;
    bool literalValue;
    const char *value;
    int code;
    std::string text;
    AcDeclEntity *on;
    const char *property;
    const char *stored;  // null: nothing stored
  };
  const Row rows[] = {
      {"T", "Size", true, "32", 0, "", t, "size", "32"},
      // Truncated into 64 bits and printed in full, never through an int.
      {"T", "Size", true, "1_099_511_627_776", 0, "", t, "size", "1099511627776"},
      {"T", "Size", false, "N", 133, "N", t, "size", nullptr},
      {"A", "Component_Size", true, "8", 0, "", arr, "cmpon_size", "8"},
      {"T", "Foo", true, "1", 144, "T'foo", t, "size", nullptr},
      {"Proc", "Size", true, "1", 147, "Proc'size", t, "size", nullptr},
      {"T", "Storage_Size", true, "1", 147, "T'storage_size", t, "size", nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.prefix) + "'" + row.designator + " use " + row.value);
    // The type's size collects a value from each successful row, so the check is on growth and not
    // on a total. The two good Size rows take it from 0 to 1 and from 1 to 2; the row with N must
    // leave it at 2.
    const size_t before = adaProperties(row.on, row.property).size();
    ExpNode *value = row.literalValue ? literal(row.value) : expression(row.value);
    EXPECT_EQ(expLengthClause(attribute(row.prefix, row.designator), value), row.code);
    EXPECT_EQ(expErrText(), row.text);
    const std::vector<std::string> after = adaProperties(row.on, row.property);
    EXPECT_EQ(after.size(), before + (row.stored ? 1 : 0));
    if (row.stored && !after.empty()) EXPECT_EQ(after.back(), row.stored);
    // The attribute module's own code must be taken over by the clause, even in the failing rows,
    // or it would still be pending for the next one.
    EXPECT_EQ(adaattErrCode(), 0);
    expErrClear();
  }
  EXPECT_EQ(expLengthClause(nullptr, literal("1")), 0);
  EXPECT_EQ(expLengthClause(attribute("T", "Size"), nullptr), 0);
  a.write({p});
  // Two sizes were stored on T, 32 and then 1099511627776. The database shows the first, whereas
  // property() in these tests would return the last.
  EXPECT_EQ(freetext("T", QDB_FREETEXT_ATTR_TYPE_SIZE), "32");
  EXPECT_EQ(freetext("A", QDB_FREETEXT_ATTR_ARRAY_COMPONENT_SIZE), "8");
}

// The attribute module's codes as the analysis's, one row each; the inputs go on every row (the
// leak checker sees a row that keeps them).
TEST_F(RepClauses, TheAttributeModulesCodesTranslated) {
  struct Row {
    int attributeCode, code;
    std::string text;  // the attribute's (its designator lower-cased), the expression's, or none
    int keptPending;   // the attribute module's code afterwards
  };
  const Row rows[] = {
      {101, 147, "T'size", 0}, {103, 144, "T'size", 0}, {104, 148, "T'size", 0}, {110, 133, "N", 0},
      {111, 102, "N", 0},      {112, 130, "N", 0},      {113, 103, "N", 0},      {119, 101, "N", 0},
      {106, 187, "", 106},     {105, 187, "", 105},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.attributeCode);
    // Plants the code as if the attribute module had just failed, so each translation is tested
    // without having to provoke the failure.
    adaatt_ErrSet(row.attributeCode);
    auto *attr = reinterpret_cast<RslvAttr *>(attribute("T", "Size"));
    EXPECT_EQ(exp_RepAttrErrTake(row.attributeCode, attr, reinterpret_cast<RslvExpr *>(expression("N"))), row.code);
    EXPECT_EQ(expErrCode(), row.code);
    EXPECT_EQ(expErrText(), row.text);
    // Translated codes are consumed: 110 becomes 133 with the expression's text, and the module is
    // back at 0. Codes 105 and 106 give 187 without text and stay pending, which is why the module
    // is cleared by hand below.
    EXPECT_EQ(adaattErrCode(), row.keptPending);
    adaattErrClear();
    expErrClear();
  }
}

TEST_F(RepClauses, AddressClauses) {
  struct Row {
    const char *name;
    bool resolved;
    const char *value;
    int code;
  };
  const Row rows[] = {
      {"Proc", true, "Obj", 0},  // a subprogram's address is not resolved: no message
      {"Obj", true, "Addr", 0},  // resolved to System.Address
      {"Obj", true, "N", 175},   // an Integer is no address
      {"Nowhere", false, "Addr", 103},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    ExpNode *clauseName = nullptr;
    if (row.resolved)
      clauseName = name(row.name);
    else
      expNameSimNArrow(hp, 13, 5, row.name, &clauseName);
    EXPECT_EQ(expAddressClause(clauseName, expression(row.value)), row.code) << expErrText();
    expErrClear();
  }
  // A clause lacking either half is accepted without a message.
  EXPECT_EQ(expAddressClause(nullptr, expression("Addr")), 0);
  EXPECT_EQ(expAddressClause(name("Obj"), nullptr), 0);
  // X'Address use ...: the handler takes the resolver's error into dec; the clause succeeds.
  EXPECT_EQ(expLengthClause(attribute("Obj", "Address"), expression("N")), 0);
  // The code 138 is pending in dec although the clause returned 0. It is cleared before the next
  // clause so that the final 0 speaks for the Addr value alone.
  EXPECT_EQ(decErrCode(), 138);
  decErrClear();
  EXPECT_EQ(expLengthClause(attribute("Obj", "Address"), expression("Addr")), 0);
  EXPECT_EQ(decErrCode(), 0);
}

}  // namespace
