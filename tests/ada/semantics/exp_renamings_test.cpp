// Renaming declarations built by the actions in the parser's order: exceptions and objects over the
// objects of the identifier list, packages over their identifiers, subprograms (operators,
// enumeration literals, attributes, renamings-as-body); the relations, symbols and messages, and the
// references the database shows.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

using Db = std::vector<AdaDbRef>;


std::string property(const AcDeclEntity *d, const char *name) {
  const std::vector<std::string> values = adaProperties(d, name);
  return values.empty() ? "<none>" : values.front();
}

int16_t kindOf(const LsList *handles, int position) {
  int i = 0;
  for (LsElement *e = handles ? handles->first : nullptr; e; e = e->next)
    if (++i == position) {
      int16_t kind = 0;
      asymSymKind(*static_cast<ASYMHandle *>(e->datum), &kind);
      return kind;
    }
  return -1;
}

struct Renamings : testing::Test, AdaPackageP {
  AcDeclEntity *e1 = m.object(p, "E1", nullptr, {2, 3});
  AcDeclEntity *y = m.object(p, "Y", std.integer, {3, 3});
  AcDeclEntity *taskType = m.taskSpec(p, "TT", true, {4, 13});
  ASYMHandle htask = s.scope(hp, taskType, ASYM_TASK_TYPE);
  AcDeclEntity *entry = m.entry(taskType, "Go", {5, 11});
  AcDeclEntity *tobj = m.object(p, "Worker", taskType, {6, 3});

  Renamings() {
    acException(m.al, e1);
    s.symbol(hp, e1, ASYM_EXCEPTION);
    s.symbol(hp, y, ASYM_OBJECT);
    s.subprogram(htask, entry, ASYM_ENTRY);
    s.leave(htask);
    ASYMHandle h{};
    asymObjectSymDefine(hp, "Worker", tobj, taskType, &h);
    asymDeclareEqualityOps(a.standard.integer);
    asymDeclareAddingOps(a.standard.integer);
  }
  ~Renamings() override {
    expRefOriginClear();
    expErrClear();
    asymLookupCacheFree();
  }

  // The objects of an identifier list as the object declaration's head makes them, the origins
  // of the references that follow (as the parser sets them).
  ExpNode *objects(std::initializer_list<const char *> names, uint32_t line) {
    LsList *list = al_CellListNew();
    int32_t column = 3;
    for (const char *name : names) {
      AcDeclEntity *d = nullptr;
      acObjectDecl(m.al, p, name, nullptr, &d);
      m.place(d, {line, column});
      al_CellListAppend(list, d);
      column += 4;
    }
    expRefOriginSet(reinterpret_cast<ExpNode *>(list));
    return reinterpret_cast<ExpNode *>(list);
  }
  ExpNode *name(ASYMHandle region, const char *text, uint32_t line, uint16_t column) {
    ExpNode *n = nullptr;
    exp_NameSimN(region, ASYMHandle{}, line, column, text, &n);
    return n;
  }
  ExpNode *unresolved(const char *text, uint32_t line, uint16_t column) {
    ExpNode *n = nullptr;
    expNameSimNArrow(hp, line, column, text, &n);
    return n;
  }
  LsList *identifiers(std::initializer_list<const char *> names, uint32_t line) {
    LsList *list = nullptr;
    expStringRefListCreate(&list);
    uint16_t column = 20;
    for (const char *n : names) {
      expStringRefListAdd(list, LS_LAST, expStringRefCreate(n, line, column));
      column = static_cast<uint16_t>(column + std::string(n).size() + 1);
    }
    return list;
  }
  AcDeclEntity *decl(const char *longName) { return a.decl(longName); }
};

TEST_F(Renamings, Exceptions) {
  LsList *declared = nullptr;
  ExpNode *head = objects({"E2"}, 10);  // first: the renamed name's reference is E2's
  ASSERT_EQ(expException(hp, head, name(hp, "E1", 10, 27), &declared), 0) << expErrText();
  AcDeclEntity *e2 = decl("P.E2");
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(e2->kind, AC_EXCEPTION);
  EXPECT_EQ(lsCount(declared), 1);
  EXPECT_EQ(kindOf(declared, 1), ASYM_EXCEPTION);
  lsDestroy(declared);
  struct Row {
    ExpNode *objects, *renamed;
    int code;
    std::string text;
  };
  const Row rows[] = {
      {objects({"E3"}, 11), name(hp, "Y", 11, 27), 165, "Y"},  // an object is no exception
      {objects({"E4"}, 12), unresolved("Nowhere", 12, 27), 165, "Nowhere"},
      {objects({}, 13), name(hp, "E1", 13, 27), 135, ""},
      {nullptr, name(hp, "E1", 14, 27), 0, ""},
      {objects({"E5"}, 15), nullptr, 0, ""},
  };
  for (const Row &row : rows) {
    EXPECT_EQ(expException(hp, row.objects, row.renamed, &declared), row.code);
    EXPECT_EQ(expErrText(), row.text);
    EXPECT_EQ(declared, nullptr);
    expErrClear();
  }
  a.write({p});
  // The renaming in place of the plain reference at the renamed name.
  EXPECT_EQ(dbRefs("E2", "Ada Rename"), (Db{{"Ada Rename", "P.E2", "P.E1", 10, 26}}));
  for (const AdaDbRef &ref : dbRefs("E2")) EXPECT_FALSE(ref.kind != "Ada Rename" && ref.to == "P.E1") << ref;
}

TEST_F(Renamings, Objects) {
  LsList *declared = nullptr;
  // Each renaming as the parser has it: the objects first (the origins of the names' references).
  auto renaming = [&](const char *object, uint32_t line, const char *mark, const char *renamed) {
    ExpNode *head = objects({object}, line);
    ExpNode *markName = name(hp, mark, line, 7);
    const int code = expRenameObject(hp, head, markName, name(hp, renamed, line, 23), &declared);
    expRefOriginClear();
    return code;
  };
  ASSERT_EQ(renaming("X", 10, "Integer", "Y"), 0) << expErrText();
  AcDeclEntity *x = decl("P.X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->kind, AC_OBJECT);
  EXPECT_EQ(std::string(x->text ? x->text : ""), "Integer");
  EXPECT_EQ(adaRelated(x, AC_REL_RENAME), (std::vector<AcDeclEntity *>{y}));
  EXPECT_EQ(kindOf(declared, 1), ASYM_OBJECT);
  lsDestroy(declared);
  // A subtype mark that is no type: typed by the placeholder type.
  ASSERT_EQ(renaming("Z", 11, "Y", "Y"), 0);
  lsDestroy(declared);
  EXPECT_EQ(adaRelated(decl("P.Z"), AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.undefinedType}));
  // A renamed task object: a task object symbol, through which its entries are called.
  ASSERT_EQ(renaming("W2", 12, "TT", "Worker"), 0) << expErrText();
  EXPECT_EQ(kindOf(declared, 1), ASYM_TASK_OBJECT);
  lsDestroy(declared);
  ExpNode *prefix = name(hp, "W2", 13, 3), *selector = nullptr, *selected = nullptr;
  expSelectorSimN("Go", 13, 6, &selector);
  ASSERT_EQ(expNameSelectedCmpon(prefix, selector, &selected), 0) << expErrText();
  auto *call = reinterpret_cast<RslvName *>(selected);
  ASSERT_NE(call, nullptr);
  ASSERT_NE(call->resolution, nullptr);
  EXPECT_EQ(call->resolution->entity.declaration, entry);
  rslvFreeName(call);
  ExpNode *none = objects({}, 14);
  EXPECT_EQ(expRenameObject(hp, none, name(hp, "Integer", 14, 7), name(hp, "Y", 14, 23), &declared), 135);
  EXPECT_EQ(declared, nullptr);
  EXPECT_EQ(expRenameObject(hp, nullptr, name(hp, "Integer", 14, 7), name(hp, "Y", 14, 23), &declared), 0);
  expRefOriginClear();
  expErrClear();
  a.write({p});
  EXPECT_EQ(dbRefs("X", "Ada Typed"), (Db{{"Ada Typed", "P.X", "Standard.Integer", 10, 6}}));
  EXPECT_EQ(dbRefs("X", "Ada Rename"), (Db{{"Ada Rename", "P.X", "P.Y", 10, 22}}));
  for (const AdaDbRef &ref : dbRefs("X")) EXPECT_FALSE(ref.kind != "Ada Rename" && ref.to == "P.Y") << ref;
}

TEST_F(Renamings, Packages) {
  AcDeclEntity *outer = m.packageSpec(p, "A", {7, 11});
  const ASYMHandle houter = s.scope(hp, outer, ASYM_PACKAGE_SPEC);
  AcDeclEntity *inner = m.packageSpec(outer, "B", {8, 13});
  const ASYMHandle hinner = s.scope(houter, inner, ASYM_PACKAGE_SPEC);
  AcDeclEntity *z = m.object(inner, "Z", std.integer, {9, 5});
  s.symbol(hinner, z, ASYM_OBJECT);
  s.leave(hinner);
  s.leave(houter);
  AcDeclEntity *p2 = m.packageSpec(p, "P2", {10, 11});
  const ASYMHandle hp2 = s.scope(hp, p2, ASYM_PACKAGE_SPEC);
  ASSERT_EQ(expRenamePackage(hp2, identifiers({"A", "B"}, 10)), 0) << expErrText();
  EXPECT_EQ(adaRelated(p2, AC_REL_RENAME), (std::vector<AcDeclEntity *>{inner}));
  // Names selected through the renaming reach the renamed package's declarations.
  ExpNode *selector = nullptr, *selected = nullptr;
  expSelectorSimN("Z", 11, 8, &selector);
  ASSERT_EQ(expNameSelectedCmpon(name(hp, "P2", 11, 5), selector, &selected), 0) << expErrText();
  auto *zName = reinterpret_cast<RslvName *>(selected);
  ASSERT_TRUE(zName && zName->resolution);
  EXPECT_EQ(zName->resolution->entity.declaration, z);
  rslvFreeName(zName);
  AcDeclEntity *p3 = m.packageSpec(p, "P3", {12, 11});
  const ASYMHandle hp3 = s.scope(hp, p3, ASYM_PACKAGE_SPEC);
  EXPECT_EQ(expRenamePackage(hp3, identifiers({"Y"}, 12)), 165);  // an object is no package
  EXPECT_EQ(expErrText(), std::string("Y"));
  // A name the library lacks: with unknown entities (as the parser has them) the renaming names the
  // unknown entity; without, it is no package.
  EXPECT_EQ(expRenamePackage(hp3, identifiers({"Nowhere"}, 13)), 0);
  EXPECT_EQ(adaRelated(p3, AC_REL_RENAME).size(), 1u);
  expUnknownEntitiesOff();
  EXPECT_EQ(expRenamePackage(hp3, identifiers({"Elsewhere"}, 13)), 165);
  EXPECT_EQ(expErrText(), std::string("Elsewhere"));
  expUnknownEntitiesOn();
  expErrClear();
  EXPECT_EQ(expRenamePackage(hp3, nullptr), 0);
  a.write({p});
  EXPECT_EQ(dbRefs("P2", "Ada Rename"), (Db{{"Ada Rename", "P.P2", "P.A.B", 10, 21}}));
  EXPECT_EQ(dbRefs("P2", "Ada Dot"), (Db{{"Ada Dot", "P.P2", "P.A", 10, 19}}));
  for (const AdaDbRef &ref : dbRefs("P2")) EXPECT_FALSE(ref.kind != "Ada Rename" && ref.to == "P.A.B") << ref;
}

TEST_F(Renamings, ThePackageBodysNameRenamesItsSpec) {
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path("k.ads").c_str()), "K", {1, 9});
  const ASYMHandle hspec = s.unit(spec, ASYM_PACKAGE_SPEC);
  AcDeclEntity *body = m.packageBody(m.unit(a.path("k.adb").c_str()), "K", spec, {1, 14});
  const ASYMHandle hbody = s.unit(body, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hspec, hbody);
  AcDeclEntity *inner = m.packageSpec(body, "R", {2, 11});
  const ASYMHandle hinner = s.scope(hbody, inner, ASYM_PACKAGE_SPEC);
  ASSERT_EQ(expRenamePackage(hinner, identifiers({"K"}, 2)), 0) << expErrText();
  EXPECT_EQ(adaRelated(inner, AC_REL_RENAME), (std::vector<AcDeclEntity *>{spec}));
}

struct SubprogramRenamings : Renamings {
  // A subprogram head as the unit actions leave it: a body with its parameters and result.
  ASYMHandle function(AcDeclEntity *parent, ASYMHandle context, const char *name, AcDeclEntity *result,
                      std::initializer_list<std::pair<const char *, AcDeclEntity *>> params, uint32_t line) {
    AcDeclEntity *f = m.functionBody(parent, name, result, nullptr, {line, 12});
    for (const auto &[param, type] : params) m.param(f, param, type, 2, type->name, {line, 20});
    return s.subprogram(context, f, ASYM_FUNCTION);
  }
  ASYMHandle procedure(AcDeclEntity *parent, ASYMHandle context, const char *name,
                       std::initializer_list<std::pair<const char *, AcDeclEntity *>> params, uint32_t line) {
    AcDeclEntity *f = m.procedureBody(parent, name, nullptr, {line, 13});
    for (const auto &[param, type] : params) m.param(f, param, type, 2, type->name, {line, 20});
    return s.subprogram(context, f, ASYM_PROCEDURE);
  }
  ExpNode *op(ASYMHandle region, const char *symbol, uint32_t line) {
    ExpNode *n = nullptr;
    expNameOpSymbol(region, line, 40, symbol, &n);
    return n;
  }
  // As the grammar has it: the renaming mode on while the renamed name is parsed and acted on.
  int rename(ASYMHandle s, ExpNode *(*make)(SubprogramRenamings *, ASYMHandle)) {
    expRenamingModeOn(s);
    ExpNode *n = make(this, s);
    const int code = expRenameSubprog(s, n);
    expRenamingModeOff();
    return code;
  }
};

TEST_F(SubprogramRenamings, OperatorsLiteralsAndAttributes) {
  AcDeclEntity *integer = std.integer, *boolean = std.boolean;
  const ASYMHandle ne = function(p, hp, "Ne", boolean, {{"L", integer}, {"R", integer}}, 10);
  ASSERT_EQ(rename(ne, [](SubprogramRenamings *t, ASYMHandle h) { return t->op(h, "\"/=\"", 10); }), 0)
      << expErrText();
  EXPECT_EQ(ne.declaration->kind, AC_FUNCTION_SPEC);  // completed as a declaration
  ASSERT_EQ(adaRelated(ne.declaration, AC_REL_RENAME).size(), 1u);
  EXPECT_EQ(property(ne.declaration, "renaming"), "Standard.=");
  const ASYMHandle plus = function(p, hp, "Plus", integer, {{"L", integer}, {"R", integer}}, 11);
  ASSERT_EQ(rename(plus, [](SubprogramRenamings *t, ASYMHandle h) { return t->op(h, "\"+\"", 11); }), 0)
      << expErrText();
  EXPECT_EQ(property(plus.declaration, "renaming"), "Standard.+");
  // An enumeration literal renamed as a function: the literal's own declaration, not the pseudo
  // entity of the literal functions.
  AcDeclEntity *color = m.enumType(p, "Color", {"Red", "Green"}, {12, 8});
  const ASYMHandle hcolor = s.symbol(hp, color, ASYM_TYPE);
  AcDeclEntity *red = color->declaredItems->first->target;
  ASSERT_EQ(asymDeclarePredefFunc(hp, "Red", hcolor, red), 0);
  const ASYMHandle first = function(p, hp, "First", color, {}, 12);
  ASSERT_EQ(rename(first, [](SubprogramRenamings *t, ASYMHandle h) { return t->name(h, "Red", 12, 40); }), 0)
      << expErrText();
  EXPECT_EQ(adaRelated(first.declaration, AC_REL_RENAME), (std::vector<AcDeclEntity *>{red}));
  // Attributes: one that fits the profile, one that does not.
  auto attribute = [](SubprogramRenamings *t, ASYMHandle h) {
    RslvName *prefix = reinterpret_cast<RslvName *>(t->name(h, "Integer", 13, 40));
    return reinterpret_cast<ExpNode *>(rslvCreateNameAttr(rslvCreateAttr(prefix, rslvCreateAttrDsgSimN("Image", 13, 48))));
  };
  const ASYMHandle img = function(p, hp, "Img", std.string, {{"X", integer}}, 13);
  EXPECT_EQ(rename(img, attribute), 0) << expErrText();
  EXPECT_EQ(adaRelated(img.declaration, AC_REL_RENAME).size(), 1u);
  const ASYMHandle bad = function(p, hp, "Bad", integer, {{"X", integer}}, 14);
  EXPECT_EQ(rename(bad, attribute), 165);
  EXPECT_EQ(expErrText(), std::string("Integer'image"));
  expErrClear();
  a.write({p});
  // The predefined operator is written as an implicit entity that the renaming names.
  const Db plusRenames = dbRefs("Plus", "Ada Rename");
  ASSERT_EQ(plusRenames.size(), 1u);
  EXPECT_EQ(plusRenames[0].to, "Standard.+");
  EXPECT_NE(dbEntity("+", "Ada Implicit"), nullptr);
}

TEST_F(SubprogramRenamings, UnresolvedOrMissingNames) {
  const ASYMHandle q = procedure(p, hp, "Q2", {}, 10);
  // A unit the library lacks is not the renaming's fault: completed without a target, no message.
  ASSERT_EQ(rename(q, [](SubprogramRenamings *t, ASYMHandle) { return t->unresolved("Nowhere", 10, 30); }), 0);
  EXPECT_EQ(q.declaration->kind, AC_PROCEDURE_SPEC);
  EXPECT_TRUE(adaRelated(q.declaration, AC_REL_RENAME).empty());
  const ASYMHandle q3 = procedure(p, hp, "Q3", {}, 11);
  EXPECT_EQ(expRenameSubprog(q3, nullptr), 0);
  EXPECT_EQ(q3.declaration->kind, AC_PROCEDURE_SPEC);
}

TEST_F(SubprogramRenamings, RenamingsAsBodies) {
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path("k.ads").c_str()), "K", {1, 9});
  const ASYMHandle hspec = s.unit(spec, ASYM_PACKAGE_SPEC);
  AcDeclEntity *opSpec = m.procedureSpec(spec, "Op", {2, 13});
  m.param(opSpec, "X", std.integer, 2, "Integer", {2, 17});
  s.subprogram(hspec, opSpec, ASYM_PROCEDURE);
  AcDeclEntity *body = m.packageBody(m.unit(a.path("k.adb").c_str()), "K", spec, {1, 14});
  const ASYMHandle hbody = s.unit(body, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hspec, hbody);
  const ASYMHandle other = procedure(body, hbody, "Other", {{"X", std.integer}}, 2);
  acSubprogDecl(m.al, other.declaration, 0);
  const ASYMHandle op = procedure(body, hbody, "Op", {{"X", std.integer}}, 3);
  ASSERT_EQ(rename(op, [](SubprogramRenamings *t, ASYMHandle h) { return t->name(h, "Other", 3, 40); }), 0)
      << expErrText();
  EXPECT_EQ(op.declaration->kind, AC_PROCEDURE);  // the declared procedure's body, not a declaration of its own
  EXPECT_EQ(adaRelated(op.declaration, AC_REL_SPEC), (std::vector<AcDeclEntity *>{opSpec}));
  EXPECT_EQ(adaRelated(op.declaration, AC_REL_RENAME), (std::vector<AcDeclEntity *>{other.declaration}));
  // That spec has its body now.
  const ASYMHandle again = procedure(body, hbody, "Op", {{"X", std.integer}}, 4);
  EXPECT_EQ(rename(again, [](SubprogramRenamings *t, ASYMHandle h) { return t->name(h, "Other", 4, 40); }), 126);
  expErrClear();
  // A library renaming-as-body whose profile does not conform to its library spec.
  AcDeclEntity *libSpec = m.procedureSpec(m.unit(a.path("l.ads").c_str()), "L", {1, 11});
  const ASYMHandle hlibSpec = s.unit(libSpec, ASYM_PROCEDURE);
  s.param(hlibSpec, m.param(libSpec, "X", std.integer, 2, "Integer", {1, 14}));
  AcDeclEntity *libBody = m.procedureBody(m.unit(a.path("l.adb").c_str()), "L", libSpec, {1, 11});
  const ASYMHandle hlibBody = s.unit(libBody, ASYM_PROCEDURE);
  s.param(hlibBody, m.param(libBody, "X", std.boolean, 2, "Boolean", {1, 14}));
  asymSpecBodyJoin(hlibSpec, hlibBody);
  EXPECT_EQ(rename(hlibBody, [](SubprogramRenamings *t, ASYMHandle h) { return t->name(h, "Y", 1, 40); }), 172);
  expErrClear();
}

// Renamings as the parser hands them over: an attribute renamed as a function (one that fits its
// profile, one that does not), an operator, a literal, an exception and an object.
TEST(ParsedRenamings, AttributesOperatorsLiteralsExceptionsAndObjects) {
  AdaAnalysis a;
  a.parse({{"p.ads",
            "package P is\n"
            "   function Img (X : Integer) return String renames Integer'Image;\n"
            "   function Bad (X : Integer) return Integer renames Integer'Image;\n"
            "   type Count is range 1 .. 10;\n"
            "   function Plus (L, R : Count) return Count renames \"+\";\n"
            "   type Color is (Red, Green);\n"
            "   function First return Color renames Red;\n"
            "   E1 : exception;\n"
            "   E2 : exception renames E1;\n"
            "   Y : Integer;\n"
            "   X : Integer renames Y;\n"
            "end P;\n"}});
  const std::vector<AdaMessage> semantic = adaSemanticMessages(a);
  ASSERT_EQ(semantic.size(), 1u);
  EXPECT_EQ(semantic[0].line, 3);  // Bad
  EXPECT_NE(semantic[0].text.find("Integer'image"), std::string::npos) << semantic[0];
  const struct {
    const char *renaming, *renamed;  // the renamed declaration's long name; "" for one the store makes
    int kind;
  } rows[] = {
      {"P.Img", "", AC_FUNCTION_SPEC},  {"P.Plus", "", AC_FUNCTION_SPEC},
      {"P.First", "P.Color.Red", AC_FUNCTION_SPEC},
      {"P.E2", "P.E1", 0},
      {"P.X", "P.Y", 0},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.renaming);
    AcDeclEntity *d = a.decl(row.renaming);
    ASSERT_NE(d, nullptr);
    if (row.kind) EXPECT_EQ(d->kind, row.kind);
    const std::vector<AcDeclEntity *> renamed = adaRelated(d, AC_REL_RENAME);
    ASSERT_EQ(renamed.size(), 1u);
    if (*row.renamed) EXPECT_STREQ(renamed[0]->longName, row.renamed);
  }
  AcDeclEntity *type = nullptr;
  alDeclType(a.al, a.decl("P.X"), &type);
  EXPECT_EQ(type, a.model.standard().integer);
  a.write();
  const std::vector<AdaDbRef> renames = dbRefs("E2", "Ada Rename");
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0], (AdaDbRef{"Ada Rename", "P.E2", "P.E1", 9, 26}));
  // Count's "+" is written as an implicit entity that the renaming names.
  EXPECT_EQ(dbRefs("Plus", "Ada Rename"), (std::vector<AdaDbRef>{{"Ada Rename", "P.Plus", "P.+", 5, 53}}));
  EXPECT_NE(dbEntity("+", "Ada Implicit"), nullptr);
}

// A child library unit that renames a package, withed by a sibling: its simple name and its expanded
// name both select the renamed package's declarations, as a root library renaming's name does.
TEST(RenamingsParsed, AChildUnitRenamingIsSeenThroughByItsNames) {
  AdaAnalysis a;
  a.parse({{"q.ads", "package Q is\n  function F return Integer;\nend Q;\n"},
           {"p.ads", "package P is\nend P;\n"},
           {"p-r.ads", "with Q;\npackage P.R renames Q;\n"},
           {"r2.ads", "with Q;\npackage R2 renames Q;\n"},
           {"p-c.adb", "with P.R, R2;\nprocedure P.C is\n  X : Integer := R.F;\nbegin\n  X := P.R.F;\n"
                       "  X := R2.F;\nend P.C;\n"}});
  EXPECT_EQ(adaSemanticMessages(a), std::vector<AdaMessage>{});
  a.write();
  std::vector<int> lines;
  for (const AdaDbRef &r : dbRefs("C", "Ada Call"))
    if (r.to == "Q.F") lines.push_back(r.line);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<int>{3, 5, 6}));
}

}  // namespace
