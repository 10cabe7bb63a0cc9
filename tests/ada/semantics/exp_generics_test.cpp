// Generic formal parts (formal objects, scalar types and subprograms with their defaults) and
// instantiations of a generic package: the binding of associations to formals, the declarations
// that stand for the formals in the instance, its relations, the copies names reach through it, and
// each error of the lookup and the checks.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ada/front/source_file.h"
#include "ada/library/ac_instances.h"
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "tests/ada/semantics/type_fixture.h"

namespace {

struct Generics : testing::Test, TypeBench {
  LsList *identifiers(std::initializer_list<const char *> names, uint32_t at, uint16_t column = 3) {
    LsList *list = nullptr;
    expStringRefListCreate(&list);
    for (const char *n : names) {
      expStringRefListAdd(list, LS_LAST, expStringRefCreate(n, at, column));
      column = uint16_t(column + 3);
    }
    return list;
  }
  ExpNode *nameOf(const char *text, ASYMHandle in = {}) {
    ExpNode *n = nullptr;
    exp_NameSimN(asymHandleIsNull(in) ? hp : in, ASYMHandle{}, line, 20, text, &n);
    expErrClear();
    return n;
  }
  // generic ... (the generic part in P, its scope)
  ASYMHandle genericPart() {
    ASYMHandle g{};
    EXPECT_EQ(expGenUnitD(hp, nullptr, &g), 0);
    m.place(g.declaration, {++line, 1});  // as the unit's head places it
    return g;
  }
  // names : mode mark [:= value]; in the generic part g
  int formalObject(ASYMHandle g, std::initializer_list<const char *> names, int mode, ExpNode *mark, ExpNode *value,
                   LsList **symbols = nullptr) {
    ExpNode *head = nullptr;
    EXPECT_EQ(expGenPrmD(g, identifiers(names, ++line), &head), 0);
    LsList *declared = nullptr;
    const int code = expGenPrmDObject(g, head, value, mark, mode, &declared);
    if (symbols) *symbols = declared;
    else lsDestroy(declared);
    return code;
  }
  AcDeclEntity *declIn(ASYMHandle scope, const char *name) {
    LsList *found = nullptr;
    asymLookupInScope(scope, name, ASYMHandle{}, &found);
    AcDeclEntity *d = lsCount(found) > 0 ? static_cast<ASYMHandle *>(found->first->datum)->declaration : nullptr;
    lsDestroy(found);
    return d;
  }
  // A subprogram of the generic part as the unit-head actions make it, with its parameters.
  ASYMHandle subprogramIn(ASYMHandle g, const char *name, AcDeclEntity *result,
                          std::initializer_list<std::pair<const char *, AcDeclEntity *>> params) {
    AcDeclEntity *d = result ? m.functionSpec(g.declaration, name, result, {++line, 17})
                             : m.procedureSpec(g.declaration, name, {++line, 18});
    for (const auto &pr : params) m.param(d, pr.first, pr.second);
    return s.subprogram(g, d, result ? ASYM_FUNCTION : ASYM_PROCEDURE);
  }
  // prefix'designator as the name actions make it
  ExpNode *attributeName(const char *prefix, const char *designator, ASYMHandle in) {
    expCallMatchOff();
    ExpNode *p = nameOf(prefix, in);
    expCallMatchOn();
    ExpNode *d = nullptr, *attribute = nullptr, *name = nullptr;
    expAttrDsgSimN(designator, line, 30, &d);
    expAttr(p, d, &attribute);
    expNameAttr(attribute, &name);
    expErrClear();
    return name;
  }
  std::vector<std::string> refs(const AcDeclEntity *d) const {
    std::vector<std::string> out;
    for (const AdaPendingRef &r : a.pendingRefs(d))
      out.push_back(r.kind + " " + r.to + " " + std::to_string(r.line) + ":" + std::to_string(r.column));
    return out;
  }
};

TEST_F(Generics, FormalObjectsTakeTheirTextDefaultSetReferenceAndSymbol) {
  const struct {
    const char *name;
    int mode;
    const char *value;
    const char *text;
    int kind;
    bool hasDefault;
  } cases[] = {
      {"X", 2, "5", "in Integer := 5", AC_PARAM_IN, true},
      {"Y", 1, nullptr, " Integer", AC_PARAM, false},
      {"Z", 3, nullptr, "in out Integer", AC_PARAM_IN_OUT, false},
  };
  for (const auto &c : cases) {
    ASYMHandle g = genericPart();
    LsList *symbols = nullptr;
    EXPECT_EQ(formalObject(g, {c.name}, c.mode, nameOf("Integer"), c.value ? value(c.value) : nullptr, &symbols), 0)
        << c.name;
    AcDeclEntity *x = declIn(g, c.name);
    ASSERT_NE(x, nullptr) << c.name;
    EXPECT_EQ(lsCount(symbols), 1) << c.name;
    lsDestroy(symbols);
    EXPECT_STREQ(textOf(x), c.text) << c.name;
    EXPECT_EQ(x->kind, c.kind) << c.name;
    EXPECT_EQ(x->parent, g.declaration) << c.name;
    EXPECT_TRUE(hasFlag(x, AC_FLAG_FORMAL)) << c.name;
    EXPECT_EQ(related(x, AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.integer})) << c.name;
    EXPECT_EQ(hasFlag(x, AC_FLAG_HAS_DEFAULT), c.hasDefault) << c.name;
    const std::vector<std::string> expected =
        c.hasDefault ? std::vector<std::string>{"Ada Set X " + std::to_string(line) + ":3"}
                     : std::vector<std::string>{};
    EXPECT_EQ(refs(g.declaration), expected) << c.name;
    if (c.hasDefault) {
      EXPECT_EQ(x->initialValue, 5.0);
    }
  }
}

TEST_F(Generics, FormalObjectsThatCannotBeMade) {
  AcDeclEntity *v = object("V", std.integer);
  AcDeclEntity *shape = m.recordType(p, "Shape", true, false, {++line, 9});
  shape->flags |= 1u << AC_FLAG_ABSTRACT;
  enter(shape);
  (void)v;
  const struct {
    const char *what, *mark;
    int code;
    const char *text;
  } cases[] = {
      {"a variable as type mark", "V", 117, "V"},
      {"an abstract type", "Shape", 170, "Shape"},
  };
  for (const auto &c : cases) {
    ASYMHandle g = genericPart();
    EXPECT_EQ(formalObject(g, {"X"}, 2, nameOf(c.mark), nullptr), c.code) << c.what;
    EXPECT_EQ(error(), (std::pair<int, std::string>{c.code, c.text})) << c.what;
    AcDeclEntity *x = declIn(g, "X");
    EXPECT_EQ(x, nullptr) << c.what;  // no symbol entered
  }
  // Outside a generic unit the identifiers make nothing; the list is released (the leak checker).
  ExpNode *head = reinterpret_cast<ExpNode *>(1);
  EXPECT_EQ(expGenPrmD(hp, identifiers({"A", "B"}, ++line), &head), 0);
  EXPECT_EQ(head, nullptr);
  // No identifiers at all: 135.
  ASYMHandle g = genericPart();
  LsList *none = nullptr;
  EXPECT_EQ(expGenPrmDObject(g, nullptr, nullptr, nameOf("Integer"), 2, &none), 135);
  EXPECT_EQ(none, nullptr);
  error();
}

TEST_F(Generics, FormalScalarTypesGetTheirKindTextAndOperators) {
  const struct {
    int form;
    int kind;
    const char *text;
    std::vector<std::string> ops;
  } cases[] = {
      {1, AC_FORMAL_DISCRETE_TYPE, "(<>)", {"<", "<=", "=", ">", ">="}},
      {2, AC_FORMAL_RANGE_TYPE, "range <>",
       {"*", "**", "+", "-", "/", "<", "<=", "=", ">", ">=", "abs", "mod", "rem"}},
      {3, AC_FORMAL_DELTA_TYPE, "delta <>", {"*", "+", "-", "/", "<", "<=", "=", ">", ">=", "abs"}},
      {4, AC_FORMAL_DIGITS_TYPE, "digits <>", {"*", "**", "+", "-", "/", "<", "<=", "=", ">", ">=", "abs"}},
  };
  for (const auto &c : cases) {
    ASYMHandle g = genericPart();
    ASYMHandle t = type("T", nullptr, g);
    ASSERT_NE(t.declaration, nullptr);
    expGenFormalTyDef(t, line, 15, c.form);
    EXPECT_EQ(expErrCode(), 0) << c.form;
    EXPECT_EQ(t.declaration->kind, c.kind) << c.form;
    EXPECT_STREQ(textOf(t.declaration), c.text) << c.form;
    EXPECT_EQ(opNames(t), c.ops) << c.form;
  }
  // An unknown form fails; a null type does nothing.
  ASYMHandle g = genericPart();
  expGenFormalTyDef(type("U", nullptr, g), line, 15, 9);
  EXPECT_EQ(error().first, 187);
  expGenFormalTyDef(ASYMHandle{}, line, 15, 1);
  EXPECT_EQ(expErrCode(), 0);
}

TEST_F(Generics, FormalSubprogramsTakeTheirKindAndDefault) {
  AcDeclEntity *q = m.procedureSpec(p, "Q", {++line, 14});
  m.param(q, "I", std.integer);
  s.subprogram(hp, q, ASYM_PROCEDURE);
  expUnknownEntitiesOff();  // a default name nothing declares stays unresolved
  const struct {
    const char *what;
    bool function;
    int action;  // 0 none, 1 box, 2 named default
    const char *defaultName;
    int code;
    int kind;
    AcDeclEntity *defaultEntity;
  } cases[] = {
      {"with procedure P is Q", false, 2, "Q", 0, AC_FORMAL_PROC, q},
      {"with function F return T is <>", true, 1, nullptr, 0, AC_FORMAL_FUNC_BOX, nullptr},
      {"with function F return T", true, 0, nullptr, 0, AC_FORMAL_FUNC, nullptr},
      {"with procedure P", false, 0, nullptr, 0, AC_FORMAL_PROC, nullptr},
      {"with procedure P is <>", false, 1, nullptr, 0, AC_FORMAL_PROC_BOX, nullptr},
      {"with procedure P is Nowhere", false, 2, "Nowhere", 105, AC_PROCEDURE_SPEC, nullptr},
      {"with function F (I : Integer) return Integer is Integer'Image", true, 3, "Integer'image", 165,
       AC_FUNCTION_SPEC, nullptr},
      {"with function F (I : Integer) return Integer is Integer'Succ", true, 3, "Integer'Succ", 0, AC_FORMAL_FUNC,
       nullptr},
  };
  for (const auto &c : cases) {
    ASYMHandle g = genericPart();
    ASYMHandle f = subprogramIn(g, c.function ? "F" : "P", c.function ? std.integer : nullptr,
                                {{"I", std.integer}});
    int code = 0;
    if (c.action == 1) code = expFormalSubprogBox(f);
    else if (c.action == 2) code = expFormalSubprogDefault(f, nameOf(c.defaultName, f));  // named in its own scope
    else if (c.action == 3) code = expFormalSubprogDefault(f, attributeName("Integer", strchr(c.defaultName, '\'') + 1, f));
    else code = expFormalSubprog(f);
    EXPECT_EQ(code, c.code) << c.what;
    if (c.code) {
      EXPECT_EQ(error(), (std::pair<int, std::string>{c.code, c.defaultName})) << c.what;
    }
    EXPECT_EQ(f.declaration->kind, c.kind) << c.what;
    EXPECT_EQ(related(f.declaration, AC_REL_DEFAULT_NAME),
              c.defaultEntity ? std::vector<AcDeclEntity *>{c.defaultEntity} : std::vector<AcDeclEntity *>{})
        << c.what;
  }
  // The actions on something else than a subprogram.
  for (int action = 0; action < 3; action++) {
    const int code = action == 0   ? expFormalSubprog(hp)
                     : action == 1 ? expFormalSubprogBox(hp)
                                   : expFormalSubprogDefault(hp, nameOf("Q"));
    EXPECT_EQ(code, 124) << action;
    EXPECT_EQ(error(), (std::pair<int, std::string>{124, ""})) << action;
  }
  EXPECT_EQ(expFormalSubprogDefault(hp, nullptr), 0);
  expUnknownEntitiesOn();
}

TEST_F(Generics, TheFormalPartsDeclarationsCarryTheFormalFlagUntilItsEnd) {
  ASYMHandle g = genericPart();
  EXPECT_EQ(g.declaration->kind, AC_GENERIC_PENDING);
  EXPECT_TRUE(hasFlag(g.declaration, AC_FLAG_GENERIC));
  EXPECT_TRUE(hasFlag(g.declaration, AC_FLAG_FORMAL_PART_OPEN));
  EXPECT_EQ(g.declaration->parent, p);
  EXPECT_EQ(formalObject(g, {"X"}, 2, nameOf("Integer"), nullptr), 0);
  AcDeclEntity *x = declIn(g, "X");
  expGenFormalPartEnd(g);
  EXPECT_FALSE(hasFlag(g.declaration, AC_FLAG_FORMAL_PART_OPEN));
  ASYMHandle after = type("After", nullptr, g);
  EXPECT_TRUE(hasFlag(x, AC_FLAG_FORMAL));
  EXPECT_TRUE(hasFlag(x, AC_FLAG_IN_FORMAL_PART));
  EXPECT_FALSE(hasFlag(after.declaration, AC_FLAG_FORMAL));
  EXPECT_FALSE(hasFlag(after.declaration, AC_FLAG_IN_FORMAL_PART));
  LsList *formals = nullptr;
  alGenericFormals(a.al, g.declaration, &formals);
  EXPECT_EQ(lsCount(formals), 1);
  lsDestroy(formals);
}

}  // namespace

namespace {

// Through the parser, instantiations of generics nobody declared report nothing of their own and release
// what they were handed, also when a syntax error drops their associations half-way (the leak checker).
TEST(GenericsParsed, InstantiationsWithoutAnInstanceReleaseTheirParts) {
  const struct {
    const char *text;
    size_t syntaxErrors;
  } cases[] = {
      {"package I is\n  package J is new G (1, B => 2);\n  procedure K is new H;\nend I;\n", 0},
      {"procedure P is\n  procedure K is new H.G (X);\nbegin\n  null;\nend P;\n", 0},
      {"generic\n  type Num is digits <>;\n  with package Aux is new Float_Aux (Num, <>, <>);\npackage A is\nend A;\n", 1},
  };
  for (const auto &c : cases) {
    AdaAnalysis a;
    a.parse({{"i.ada", c.text}});
    size_t syntax = 0;
    for (const AdaMessage &m : a.messages) syntax += m.text.rfind("syntax error", 0) == 0;
    EXPECT_EQ(syntax, c.syntaxErrors) << c.text;
    if (!c.syntaxErrors) {
      EXPECT_EQ(a.messages, std::vector<AdaMessage>{}) << c.text;
    }
  }
}

}  // namespace

namespace {

// In package P:
//   function Less (L, R : Integer) return Boolean;   function Less (L, R : Float) return Boolean;
//   generic
//      A : Integer;  B : Integer;  type Item is private;
//      with function Less (L, R : Item) return Boolean is <>;
//   package G is procedure Put (X : Item); end G;
// and the package Inst whose head an instantiation of G completes.
struct Instances : Generics {
  AcDeclEntity *lessInteger = lessOf(std.integer, 10);
  AcDeclEntity *lessFloat = lessOf(std.floatType, 11);
  AcDeclEntity *g = m.generic(p, {20, 1});
  AcDeclEntity *fa = m.formalObject(g, "A", std.integer, {21, 3});
  AcDeclEntity *fb = m.formalObject(g, "B", std.integer, {22, 3});
  AcDeclEntity *item = m.formalPrivateType(g, "Item", {23, 8});
  AcDeclEntity *less = formalLess();
  AcDeclEntity *gs = m.packageSpec(g, "G", {25, 9});
  AcDeclEntity *put = putOf(gs);
  ASYMHandle hg = genericScope();

  AcDeclEntity *lessOf(AcDeclEntity *type, uint32_t at) {
    AcDeclEntity *d = m.functionSpec(p, "Less", std.boolean, {at, 13});
    m.param(d, "L", type);
    m.param(d, "R", type);
    s.subprogram(hp, d, ASYM_FUNCTION);
    return d;
  }
  AcDeclEntity *formalLess() {
    AcDeclEntity *d = m.formalFunction(g, "Less", std.boolean, 3, {24, 17});
    m.param(d, "L", item);
    m.param(d, "R", item);
    return d;
  }
  AcDeclEntity *putOf(AcDeclEntity *spec) {
    m.closeFormals(spec);
    AcDeclEntity *d = m.procedureSpec(spec, "Put", {26, 14});
    m.param(d, "X", item);
    return d;
  }
  ASYMHandle genericScope() {
    ASYMHandle h = s.scope(hp, gs, ASYM_PACKAGE_SPEC);
    s.subprogram(h, put, ASYM_PROCEDURE);
    return h;
  }
  // package name is new G (associations); each association "formal=>actual" or "actual".
  ASYMHandle instantiate(const char *name, std::initializer_list<const char *> associations, bool actualPart,
                         int *code, std::initializer_list<const char *> genericName = {"G"},
                         ASYMHandle in = {}) {
    AcDeclEntity *d = m.packageSpec(asymHandleIsNull(in) ? p : in.declaration, name, {30, 9});
    ASYMHandle h = s.scope(asymHandleIsNull(in) ? hp : in, d, ASYM_PACKAGE_SPEC);
    LsList *list = nullptr;
    if (actualPart) {
      expGenAscListCreate(&list);
      uint16_t column = 30;
      for (const char *text : associations) {
        const std::string association = text;
        const size_t arrow = association.find("=>");
        const std::string formal = arrow == std::string::npos ? "" : association.substr(0, arrow);
        const std::string actual = arrow == std::string::npos ? association : association.substr(arrow + 2);
        ExpNode *made = nullptr;
        line = 30;
        expGenAsc(formal.empty() ? nullptr : formal.c_str(), 30, column, value(actual.c_str()), &made);
        lsAdd(list, LS_LAST, made);
        column = uint16_t(column + 10);
      }
    }
    *code = expGenInstan(h, 0, identifiers(genericName, 30, 22), list);
    return h;
  }
  std::vector<std::string> declared(AcDeclEntity *d) {
    std::vector<std::string> out;
    for (AcDeclRef *r = d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
      if (r->target && r->target->name && !hasFlag(r->target, AC_FLAG_ANONYMOUS)) out.push_back(r->target->name);
    return out;
  }
  AcDeclEntity *anonymous(AcDeclEntity *d, const char *name) {
    for (AcDeclRef *r = d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
      if (r->target && r->target->name && strcasecmp(r->target->name, name) == 0 && hasFlag(r->target, AC_FLAG_ANONYMOUS))
        return r->target;
    return nullptr;
  }
};

TEST_F(Instances, AssociationsBindTheFormalsByPositionThenByName) {
  const struct {
    std::initializer_list<const char *> associations;
    int code;
    const char *text;
    std::vector<std::string> boundAt;  // formals that got a declaration in the instance
  } cases[] = {
      {{"1", "B=>2", "Item=>Integer"}, 0, "", {"A", "B", "Item", "Less"}},
      {{"1", "B=>2", "ITEM=>Integer"}, 0, "", {"A", "B", "Item", "Less"}},
      {{"B=>2", "1", "Item=>Integer"}, 110, "", {}},
      {{"1"}, 113, "Item", {"A", "B"}},
  };
  int n = 0;
  for (const auto &c : cases) {
    int code = -1;
    ASYMHandle h = instantiate(("I" + std::to_string(n++)).c_str(), c.associations, true, &code);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(error(), (std::pair<int, std::string>{c.code, c.text}));
    std::vector<std::string> bound;
    for (const char *formal : {"A", "B", "Item", "Less"})
      if (anonymous(h.declaration, formal)) bound.push_back(formal);
    EXPECT_EQ(bound, c.boundAt) << n;
    EXPECT_EQ(related(h.declaration, AC_REL_INSTANCEOF), (std::vector<AcDeclEntity *>{gs})) << n;
  }
}

TEST_F(Instances, AnInstanceHoldsItsStandInsRelationsAndCopies) {
  int code = -1;
  ASYMHandle h = instantiate("Inst", {"1", "B=>2", "Item=>Integer"}, true, &code);
  ASSERT_EQ(code, 0) << error().second;
  AcDeclEntity *inst = h.declaration;
  // Objects for A and B, constants of the formals' type; a subtype of the actual for Item.
  AcDeclEntity *a = anonymous(inst, "A"), *sub = anonymous(inst, "Item");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(a->kind, AC_CONSTANT);
  EXPECT_EQ(related(a, AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.integer}));
  EXPECT_EQ(sub->kind, AC_SUBTYPE);
  EXPECT_EQ(related(sub, AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.integer}));
  EXPECT_EQ(related(sub, AC_REL_INSTANCE_COPY), (std::vector<AcDeclEntity *>{item}));
  // The generic's declarations copied, Put with them.
  EXPECT_EQ(declared(inst), (std::vector<std::string>{"Put"}));
  // Actual and formal relations at each association, the instance of G at G's name.
  EXPECT_EQ(related(inst, AC_REL_INSTANCE_ACTUAL), (std::vector<AcDeclEntity *>{std.integer, lessInteger}));
  EXPECT_EQ(related(std.integer, AC_REL_INSTANCE_PARAM_FORMAL), (std::vector<AcDeclEntity *>{item}));
  EXPECT_EQ(related(lessInteger, AC_REL_INSTANCE_PARAM_FORMAL), (std::vector<AcDeclEntity *>{less}));
  // The named association's reference to its formal, the box default's to the Less it chose.
  const std::vector<std::string> r = refs(inst);
  EXPECT_NE(std::find(r.begin(), r.end(), "Ada Ref P.Less 30:22"), r.end()) << ::testing::PrintToString(r);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string &x) { return x.find("P.Less") != std::string::npos; }), 1);
  // Names selected through the instance reach its copies.
  ExpNode *prefix = nameOf("Inst"), *selector = nullptr, *selected = nullptr;
  expSelectorSimN("Put", 40, 9, &selector);
  EXPECT_EQ(expNameSelectedCmpon(prefix, selector, &selected), 0);
  auto *put2 = reinterpret_cast<RslvName *>(selected);
  ASSERT_NE(put2, nullptr);
  AcDeclEntity *target = nullptr;
  if (put2->kind == 2 && put2->part1)
    target = asymDeclHandle(static_cast<RslvSubprogram *>(static_cast<LsList *>(put2->part1)->first->datum)->symbol);
  else if (put2->resolution)
    target = asymDeclHandle(put2->resolution->entity);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->parent, inst);
  EXPECT_EQ(related(target, AC_REL_INSTANCE_COPY), (std::vector<AcDeclEntity *>{put}));
  rslvFreeName(put2);
  // The copy's parameter names the subtype standing for Item.
  LsList *params = nullptr;
  alParamList(this->a.al, target, 0, &params);
  ASSERT_EQ(lsCount(params), 1);
  EXPECT_EQ(related(static_cast<AcDeclEntity *>(params->first->datum), AC_REL_TYPED),
            (std::vector<AcDeclEntity *>{sub}));
  lsDestroy(params);
  // The replacements kept on the instance: the formals whose actuals are entities.
  LsList *table = nullptr;
  alDeclGenericTable(this->a.al, inst, &table);
  std::vector<std::pair<AcDeclEntity *, AcDeclEntity *>> pairs;
  for (LsElement *e = table ? table->first : nullptr; e; e = e->next) {
    const auto *r = static_cast<const AcReplacement *>(e->datum);
    pairs.emplace_back(r->formal, r->actual);
  }
  EXPECT_EQ(pairs, (std::vector<std::pair<AcDeclEntity *, AcDeclEntity *>>{{item, sub}, {less, lessInteger}}));
}

TEST_F(Instances, WithoutAnActualPartNoObjectsAndNoFailureForTypes) {
  int code = -1;
  ASYMHandle h = instantiate("P2", {}, false, &code);
  EXPECT_EQ(code, 0) << error().second;
  EXPECT_EQ(anonymous(h.declaration, "A"), nullptr);
  EXPECT_EQ(anonymous(h.declaration, "Item"), nullptr);
  EXPECT_EQ(related(h.declaration, AC_REL_INSTANCEOF), (std::vector<AcDeclEntity *>{gs}));
}

TEST_F(Instances, GenericNamesThatCannotBeInstantiated) {
  AcDeclEntity *gp = m.generic(p, {40, 1});
  AcDeclEntity *proc = m.procedureSpec(gp, "GP", {41, 11});
  m.closeFormals(proc);  // the generic part became the procedure
  s.subprogram(hp, proc, ASYM_PROCEDURE);
  object("V", std.integer);
  expUnknownEntitiesOff();
  const struct {
    std::initializer_list<const char *> name;
    int code;
    const char *text;
  } cases[] = {
      {{"GP"}, 164, "GP"},
      {{"V"}, 163, "V"},
      {{"Nothing", "Here"}, 163, "Nothing.Here"},
  };
  for (const auto &c : cases) {
    int code = -1;
    instantiate("X", {}, false, &code, c.name);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(error(), (std::pair<int, std::string>{c.code, c.text}));
  }
  // A generic instantiated inside itself.
  int code = -1;
  instantiate("Inner", {}, false, &code, {"G"}, hg);
  EXPECT_EQ(code, 163);
  EXPECT_EQ(error(), (std::pair<int, std::string>{163, "G"}));
  expUnknownEntitiesOn();
}

TEST_F(Instances, TypeActualsThatDoNotFit) {
  AcDeclEntity *inc = m.incompleteType(p, "Inc", {12, 9});
  enter(inc);
  object("V", std.integer);
  expUnknownEntitiesOff();
  const struct {
    const char *actual;
    int code;
  } cases[] = {
      {"Nowhere", 105},
      {"V", 117},
      {"Inc", 143},
  };
  for (const auto &c : cases) {
    int code = -1;
    instantiate("X", {"1", "2", (std::string("Item=>") + c.actual).c_str()}, true, &code);
    EXPECT_EQ(code, c.code) << c.actual;
    EXPECT_EQ(error(), (std::pair<int, std::string>{c.code, c.actual}));
  }
  expUnknownEntitiesOn();
}

// Generics of one formal each, instantiated with actuals that fit them or not.
TEST_F(Instances, ActualsThatDoNotFitTheirFormal) {
  AcDeclEntity *base = m.integerType(p, "Base", "range 1 .. 10", {12, 9});
  enter(base);
  enter(m.derivedType(p, "Child", base, false, {13, 9}));
  object("V", std.integer);
  AcDeclEntity *tagged = m.recordType(p, "Rec", true, false, {14, 9});
  enter(tagged);
  auto formalType = [&](AcDeclEntity *generic, auto define) {
    AcDeclEntity *d = nullptr;
    acType(this->a.al, 1, generic, "T", nullptr, &d, nullptr);
    m.place(d, {++line, 8});
    define(d);
  };
  auto definite = [&](bool isTagged) {
    return [&, isTagged](AcDeclEntity *g) {
      formalType(g, [&](AcDeclEntity *d) { acTySpecPrivate(this->a.al, d, 1, 0, isTagged, 0, nullptr, nullptr); });
    };
  };
  auto derived = [&](AcDeclEntity *g) {
    formalType(g, [&](AcDeclEntity *d) { acTySpecDerived(this->a.al, d, 0, 0, "new Base", base, line, 18, nullptr); });
  };
  auto package = [&](AcDeclEntity *g) {
    AcDeclEntity *fp = m.formalPackage(g, "T", {++line, 16});
    acInstanceOf(this->a.al, fp, gs, 1, line, 30, nullptr);
  };
  int unused = 0;
  instantiate("Inst", {"1", "2", "Item=>Integer"}, true, &unused);
  error();
  const struct {
    const char *what;
    std::function<void(AcDeclEntity *)> formals;
    const char *actual;
    int code;
  } cases[] = {
      {"an unconstrained array for a definite private formal", definite(false), "String", 132},
      {"a constrained type for it", definite(false), "Integer", 0},
      {"an untagged type for a tagged private formal", definite(true), "Integer", 132},
      {"a tagged type for it", definite(true), "Rec", 0},
      {"a type not derived from the derived formal's parent", derived, "Integer", 132},
      {"a type derived from it", derived, "Child", 0},
      {"an object for a formal package", package, "V", 110},
      {"an instance for it", package, "Inst", 0},
  };
  int n = 0;
  for (const auto &c : cases) {
    const std::string name = "One" + std::to_string(n++);
    AcDeclEntity *g1 = m.generic(p, {++line, 1});
    c.formals(g1);
    AcDeclEntity *spec = m.packageSpec(g1, name.c_str(), {++line, 9});
    m.closeFormals(spec);
    s.scope(hp, spec, ASYM_PACKAGE_SPEC);
    int code = -1;
    instantiate(("X" + name).c_str(), {c.actual}, true, &code, {name.c_str()});
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(error(), (std::pair<int, std::string>{c.code, c.code ? c.actual : ""})) << c.what;
  }
  // Call matching is on again after an instantiation that failed.
  EXPECT_EQ(rslv_CallMatch(), 1);
}

// is new A.GIn, where A is an instance of a generic package that declares the generic GIn: GIn is
// found in that generic package, with a use reference (written "Ada Ref" for a unit) at its name.
TEST_F(Instances, AGenericFoundThroughAnInstanceOfItsEnclosingGeneric) {
  AcDeclEntity *outer = m.generic(p, {40, 1});
  AcDeclEntity *outerSpec = m.packageSpec(outer, "GOuter", {41, 9});
  m.closeFormals(outerSpec);
  ASYMHandle hOuter = s.scope(hp, outerSpec, ASYM_PACKAGE_SPEC);
  AcDeclEntity *inner = m.generic(outerSpec, {42, 3});
  m.formalObject(inner, "N", std.integer, {43, 5});
  AcDeclEntity *innerSpec = m.packageSpec(inner, "GIn", {44, 11});
  m.closeFormals(innerSpec);
  s.scope(hOuter, innerSpec, ASYM_PACKAGE_SPEC);
  int code = -1;
  ASYMHandle a1 = instantiate("A1", {}, true, &code, {"GOuter"});
  ASSERT_EQ(code, 0) << error().second;
  ASYMHandle two = instantiate("Two", {"5"}, true, &code, {"A1", "GIn"});
  EXPECT_EQ(code, 0) << error().second;
  EXPECT_EQ(related(two.declaration, AC_REL_INSTANCEOF), (std::vector<AcDeclEntity *>{innerSpec}));
  const std::vector<std::string> r = refs(two.declaration);
  EXPECT_NE(std::find(r.begin(), r.end(), "Ada Ref P.GOuter.GIn 30:25"), r.end()) << ::testing::PrintToString(r);
  EXPECT_NE(anonymous(two.declaration, "N"), nullptr);
  (void)a1;
}

// with function "<" (L, R : Item) return Boolean is <>; instantiated with Integer for Item takes the
// "<" visible at the instantiation whose profile is the formal's.
TEST_F(Instances, ABoxOperatorFormalTakesTheVisibleOperatorOfItsProfile) {
  AcDeclEntity *lt = m.functionSpec(p, "\"<\"", std.boolean, {15, 13});
  m.param(lt, "L", std.integer);
  m.param(lt, "R", std.integer);
  s.subprogram(hp, lt, ASYM_FUNCTION);
  AcDeclEntity *g2 = m.generic(p, {50, 1});
  AcDeclEntity *t = m.formalPrivateType(g2, "T", {51, 8});
  AcDeclEntity *formal = m.formalFunction(g2, "\"<\"", std.boolean, 3, {52, 17});
  m.param(formal, "L", t);
  m.param(formal, "R", t);
  AcDeclEntity *spec = m.packageSpec(g2, "Sorting", {53, 9});
  m.closeFormals(spec);
  s.scope(hp, spec, ASYM_PACKAGE_SPEC);
  int code = -1;
  ASYMHandle h = instantiate("S", {"Integer"}, true, &code, {"Sorting"});
  ASSERT_EQ(code, 0) << error().second;
  EXPECT_EQ(related(h.declaration, AC_REL_INSTANCE_ACTUAL), (std::vector<AcDeclEntity *>{std.integer, lt}));
  const std::vector<std::string> r = refs(h.declaration);
  EXPECT_NE(std::find(r.begin(), r.end(), "Ada Ref P.\"<\" 30:22"), r.end()) << ::testing::PrintToString(r);
}

// An instance that is a library unit ends as one: the arrays waiting for a component type go.
TEST_F(Instances, ALibraryLevelInstanceEndsAsALibraryUnit) {
  AcDeclEntity *lib = m.packageSpec(m.unit(a.path("lib.ads").c_str()), "Lib", {1, 9});
  ASYMHandle hlib = s.unit(lib, ASYM_PACKAGE_SPEC);
  LsList *list = nullptr, *name = identifiers({"P", "G"}, 1, 20);
  expGenAscListCreate(&list);
  ExpNode *made = nullptr;
  line = 1;
  for (const char *actual : {"1", "2", "Integer"}) {
    expGenAsc(nullptr, 1, 30, value(actual), &made);
    lsAdd(list, LS_LAST, made);
  }
  dec_IncompleteArraysSet(exp_HandleListNew());
  EXPECT_EQ(expGenInstan(hlib, 0, name, list), 0) << error().second;
  EXPECT_EQ(dec_IncompleteArrays(), nullptr);
  EXPECT_EQ(related(lib, AC_REL_INSTANCEOF), (std::vector<AcDeclEntity *>{gs}));
}

// function To_Int is new UC (Float, Integer); with a generic function UC (S : Source) return
// Target: the instance takes the generic's profile with the actuals, and a call of it is recorded.
TEST_F(Instances, AGenericFunctionsInstanceIsCalledWithTheActualsProfile) {
  AcDeclEntity *gf = m.generic(p, {60, 1});
  AcDeclEntity *source = m.formalPrivateType(gf, "Source", {61, 8});
  AcDeclEntity *target = m.formalPrivateType(gf, "Target", {62, 8});
  AcDeclEntity *uc = m.functionSpec(gf, "UC", target, {63, 10});
  m.closeFormals(uc);
  m.param(uc, "S", source);
  s.subprogram(hp, uc, ASYM_FUNCTION);
  AcDeclEntity *toInt = m.functionSpec(p, "To_Int", std.integer, {70, 13});
  ASYMHandle hToInt = s.subprogram(hp, toInt, ASYM_FUNCTION);
  LsList *list = nullptr;
  expGenAscListCreate(&list);
  line = 70;
  for (const char *actual : {"Float", "Integer"}) {
    ExpNode *made = nullptr;
    expGenAsc(nullptr, 70, 40, value(actual), &made);
    lsAdd(list, LS_LAST, made);
  }
  ASSERT_EQ(expGenInstan(hToInt, 0, identifiers({"UC"}, 70, 30), list), 0) << error().second;
  EXPECT_EQ(related(toInt, AC_REL_INSTANCEOF), (std::vector<AcDeclEntity *>{uc}));
  LsList *params = nullptr;
  alParamList(this->a.al, toInt, 0, &params);
  AcDeclEntity *param = lsCount(params) == 1 ? static_cast<AcDeclEntity *>(params->first->datum) : nullptr;
  lsDestroy(params);
  ASSERT_NE(param, nullptr);
  ASSERT_EQ(related(param, AC_REL_TYPED).size(), 1u);
  EXPECT_EQ(related(related(param, AC_REL_TYPED)[0], AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.floatType}));
  // To_Int (F)
  object("F", std.floatType);
  ExpNode *f = value("F"), *association = nullptr, *aggregate = nullptr, *call = nullptr;
  expCmponAscChoiceExpr(nullptr, f, &association);
  LsList *associations = lsNew();
  lsAdd(associations, LS_LAST, association);
  expAggrCreate(nullptr, associations, &aggregate);
  lsDestroy(associations);
  EXPECT_EQ(expNameIdxedCmpon(nameOf("To_Int"), aggregate, &call), 0) << error().second;
  rslvFreeName(reinterpret_cast<RslvName *>(call));
  const std::vector<std::string> r = refs(p);
  EXPECT_EQ(std::count(r.begin(), r.end(), "Ada Call P.To_Int " + std::to_string(line) + ":20"), 1)
      << ::testing::PrintToString(r);
}

// A generic child GP.GC of the generic GP: outside GP's hierarchy it cannot be instantiated (182);
// the text is the generic's name.
TEST_F(Instances, AGenericChildOfAGenericParentOutsideItsHierarchy) {
  AcDeclEntity *gp = m.generic(m.unit(a.path("gp.ads").c_str()), {1, 1});
  AcDeclEntity *gpSpec = m.packageSpec(gp, "GP", {2, 9});
  m.closeFormals(gpSpec);
  ASYMHandle hgp = s.unit(gpSpec, ASYM_PACKAGE_SPEC);
  AcDeclEntity *gc = m.generic(m.unit(a.path("gp-gc.ads").c_str()), {1, 1});
  AcDeclEntity *gcSpec = m.packageSpec(gc, "GC", {2, 12});
  m.closeFormals(gcSpec);
  m.childOf(gcSpec, gpSpec);
  s.unit(gcSpec, ASYM_PACKAGE_SPEC, hgp, "GP");
  int code = -1;
  ASYMHandle withed{};
  asymWithUnit(hp, "GP.GC", &withed, nullptr, nullptr, nullptr);  // with GP.GC;
  ASSERT_EQ(withed.declaration, gcSpec);
  instantiate("Outside", {}, false, &code, {"GP", "GC"});
  EXPECT_EQ(code, 182);
  EXPECT_EQ(error(), (std::pair<int, std::string>{182, "GP.GC"}));
}

// What the database gets of an instance: its relations to the generic and the actuals, and a call
// of a subprogram selected through it, which names the instance's copy.
TEST_F(Instances, TheDatabaseHoldsTheInstancesRelationsAndCallsOfItsCopies) {
  object("X", std.integer);
  int code = -1;
  ASYMHandle h = instantiate("Inst", {"1", "B=>2", "Item=>Integer"}, true, &code);
  ASSERT_EQ(code, 0) << error().second;
  ExpNode *prefix = nameOf("Inst"), *selector = nullptr, *selected = nullptr, *call = nullptr;
  expSelectorSimN("Put", 40, 9, &selector);
  ASSERT_EQ(expNameSelectedCmpon(prefix, selector, &selected), 0);
  ExpNode *x = value("X"), *association = nullptr, *aggregate = nullptr;
  expCmponAscChoiceExpr(nullptr, x, &association);
  LsList *associations = lsNew();
  lsAdd(associations, LS_LAST, association);
  expAggrCreate(nullptr, associations, &aggregate);
  lsDestroy(associations);
  EXPECT_EQ(expNameIdxedCmpon(selected, aggregate, &call), 0) << error().second;
  rslvFreeName(reinterpret_cast<RslvName *>(call));
  this->a.write({p});
  EXPECT_EQ(dbRefs("Inst", "Ada Instanceof"), (std::vector<AdaDbRef>{{"Ada Instanceof", "P.Inst", "P.G", 30, 21}}));
  const std::vector<AdaDbRef> actuals = dbRefs("Inst", "Ada InstanceActual");
  ASSERT_EQ(actuals.size(), 2u);
  EXPECT_EQ(actuals[0].to, "Standard.Integer");
  EXPECT_EQ(actuals[1].to, "P.Less");
  // From each actual to its formal: Integer and Less are of other units than the instance's.
  const std::vector<AdaDbRef> formals = dbRefs("Less", "Ada InstanceParamFormal");
  ASSERT_EQ(formals.size(), 1u) << ::testing::PrintToString(dbRefs("Less"));
  EXPECT_EQ(formals[0].to, less->longName) << formals[0];
  const std::vector<AdaDbRef> calls = dbRefs("P", "Ada Call", "Ada Package");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].to, "P.Inst.Put");
  (void)h;
}

}  // namespace

namespace {

// The language-defined units of the predefined library, as written for it: every file of the
// Ada 95 and the Ada 83 folder parses without a syntax error.
TEST(LanguageDefinedUnits, EveryFileParsesWithoutASyntaxError) {
  const std::string conf = std::string(QORVEX_TEST_FIXTURES) + "/../../conf/qorvex/ada/";
  for (const char *folder : {"ada95", "ada83"}) {
    size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(conf + folder)) {
      if (!entry.is_regular_file()) continue;
      files++;
      AdaAnalysis a;
      a.parseFile(entry.path().string());
      for (const AdaMessage &m : a.messages)
        EXPECT_NE(m.text.rfind("syntax error", 0), 0u) << entry.path() << ": " << m;
    }
    EXPECT_GT(files, 0u) << folder;
  }
}

}  // namespace

namespace {

// A library-level generic: its generic part takes the compilation's unit over, and the context
// clause holds in the generic's scope (with Ada.Exceptions; use Ada.Exceptions;).
TEST(GenericsLibrary, ALibraryGenericsContextClauseIsAppliedInItsScope) {
  AdaAnalysis a;
  const std::string file = a.path("g.ads");
  std::ofstream(file) << "generic package G is end G;\n";
  ASSERT_EQ(fileOpen(a.library, file.c_str(), nullptr), 0);
  ASYMHandle compilation{}, unit{};
  fileCurrentUnit(&compilation);
  ASSERT_EQ(expCompUnit(compilation, &unit), 0);
  auto name = [](std::initializer_list<const char *> ids) {
    LsList *one = nullptr, *all = nullptr;
    expStringRefListCreate(&one);
    uint16_t column = 6;
    for (const char *id : ids) {
      expStringRefListAdd(one, LS_LAST, expStringRefCreate(id, 1, column));
      column = uint16_t(column + 4);
    }
    expListCreate(&all);
    expListAdd(all, LS_LAST, one);
    return all;
  };
  LsList *items = nullptr;
  expContextItemListCreate(&items);
  expContextItemWith(items, name({"Ada", "Exceptions"}));
  expContextItemUse(items, name({"Ada", "Exceptions"}), 0);
  ASYMHandle g{};
  EXPECT_EQ(expGenUnitD(unit, items, &g), 0) << expErrText();
  EXPECT_EQ(g.declaration, unit.declaration);
  EXPECT_EQ(g.declaration->kind, AC_GENERIC_PENDING);
  EXPECT_EQ(related(g.declaration, AC_REL_WITH), (std::vector<AcDeclEntity *>{a.standard.exceptions.declaration}));
  ExpNode *n = nullptr;
  EXPECT_EQ(exp_NameSimN(g, ASYMHandle{}, 2, 3, "Exception_Id", &n), 0);
  auto *r = reinterpret_cast<RslvName *>(n);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->resolution, nullptr);
  EXPECT_EQ(asymDeclHandle(r->resolution->entity), a.standard.exceptionId.declaration);
  rslvFreeName(r);
  expFileEnd(compilation);
  fileClose();
  asymLookupCacheFree();
}

}  // namespace

namespace {

// A formal package with "<>" among its actuals (a later language's form) is a syntax error that leaves the
// generic part open: the first subprogram of the package takes the open part over, and must be declared
// in the compilation once (twice, it was released twice when the store closed).
TEST(GenericPartLeftOpen, TheSubprogramThatTakesItOverIsDeclaredOnce) {
  AdaAnalysis a;
  a.parse({{"p.ads", "package P is\n   generic\n      type T is digits <>;\n   package G is\n   end G;\nend P;\n"},
           {"p-c.ads", "with P;\nprivate generic\n   type Num is digits <>;\n   with package Aux is new P.G (Num, <>, <>);\n"
                       "package P.C is\n   procedure Get (X : out Num);\n   procedure Put (X : Num);\nend P.C;\n"}});
  size_t declaredGet = 0;
  for (const ASYMHandle &h : a.compilations)
    for (const AcDeclRef *r = h.declaration && h.declaration->parent && h.declaration->parent->declaredItems
                                  ? h.declaration->parent->declaredItems->first
                                  : nullptr;
         r; r = r->next)
      declaredGet += r->target && r->target->name && std::string(r->target->name) == "Get";
  EXPECT_LE(declaredGet, 1u);
}

}  // namespace
