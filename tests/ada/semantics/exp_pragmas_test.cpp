// Pragmas with their arguments built as the parser builds them (positional, or named with the
// formal name as the first choice): the external names of Import, Import_Object, Interface_Name
// and Export with the marks they set, Priority, Passive and Elaborate_Body; the database's external
// entity with its link name; and the seams this layer supplies at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/library/ac_records.h"
#include "ada/library/library_services.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/exp_services.h"
#include "ada/semantics/sem_internal.h"
#include "programs/start.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/file_table.h"
#include "qdb/store/file_record.h"
#include "qdb/index/writer.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

constexpr uint32_t kFlagExternal = 1u << 21, kFlagUnresolvedExternal = 1u << 22;

std::string property(const AcDeclEntity *d, const char *name) {
  const std::vector<std::string> values = adaProperties(d, name);
  return values.empty() ? "<none>" : values.front();
}

std::string text(const char *t) { return t ? t : "<null>"; }

struct Pragmas : testing::Test, AdaPackageP {
  AcDeclEntity *v = m.object(p, "V", std.integer, {2, 3});
  AcDeclEntity *task = m.taskSpec(p, "Tk", true, {3, 13});
  ASYMHandle htask = s.scope(hp, task, ASYM_TASK_TYPE);

  Pragmas() {
    s.symbol(hp, v, ASYM_OBJECT);
    exp_ServicesSupply();  // the writer asks this layer for the external names
  }
  ~Pragmas() override {
    expCallMatchOn();
    expUnknownEntitiesOn();
    expErrClear();
    asymLookupCacheFree();
  }

  // procedure Name (X : Integer);
  AcDeclEntity *procedure(const char *name, uint32_t line) {
    AcDeclEntity *d = m.procedureSpec(p, name, {line, 13});
    m.param(d, "X", std.integer, 2, "Integer", {line, 20});
    s.subprogram(hp, d, ASYM_PROCEDURE);
    return d;
  }

  // An argument's expression as the pragma's arguments are parsed: no call matching, no unknown
  // entities; "..." is a string literal.
  ExpNode *expression(const std::string &value, uint32_t line) {
    ExpNode *n = nullptr, *e = nullptr;
    if (value.front() == '"')
      expNameOpSymbol(hp, line, 20, value.c_str(), &n);
    else
      exp_NameSimN(hp, ASYMHandle{}, line, 20, value.c_str(), &n);
    expPriName(n, &e);
    return e;
  }
  // "Formal=>value" or "value".
  ExpNode *argument(const std::string &spec, uint32_t line) {
    const size_t arrow = spec.find("=>");
    ExpNode *association = nullptr;
    if (arrow == std::string::npos) {
      expCmponAscChoiceExpr(nullptr, expression(spec, line), &association);
      return association;
    }
    const std::string formal = spec.substr(0, arrow);
    LsList *choices = nullptr;
    expChoiceListCreate(&choices);
    ExpNode *name = nullptr, *primary = nullptr, *factor = nullptr, *term = nullptr, *simple = nullptr,
            *choice = nullptr;
    expNameSimNArrow(hp, line, 12, formal.c_str(), &name);
    expPriName(name, &primary);
    expFactorPri(primary, &factor);
    expTermPass(factor, &term);
    expSimExprTerm(term, &simple);
    expChoiceSimExpr(simple, &choice);
    lsAdd(choices, LS_LAST, choice);
    expCmponAscChoiceExpr(choices, expression(spec.substr(arrow + 2), line), &association);
    return association;
  }
  LsList *arguments(std::initializer_list<std::string> specs, uint32_t line) {
    LsList *list = lsCBNew(expCBFreeCmponAsc);
    for (const std::string &spec : specs) lsAdd(list, LS_LAST, argument(spec, line));
    return list;
  }
  void pragma(ASYMHandle region, const char *name, std::initializer_list<std::string> specs, uint32_t line) {
    expCallMatchOff();
    expUnknownEntitiesOff();
    LsList *list = arguments(specs, line);
    expPragma(region, name, line, 8, list);
    expCallMatchOn();
    expUnknownEntitiesOn();
  }
};

TEST_F(Pragmas, ExternalNamesAndTheirMarks) {
  struct Row {
    const char *pragma;
    std::vector<std::string> arguments;  // the entity's name stands as "E"
    const char *external;                // null: none
    uint32_t flags;                      // set on the entity (and the unresolved mark on its parameter)
    bool importRef;                      // the entity's reference retyped as an import reference
  };
  const Row rows[] = {
      {"Import", {"C", "E"}, "e1", kFlagUnresolvedExternal, true},
      {"import", {"Entity=>E", "Convention=>C", "External_Name=>\"foo_c\""}, "foo_c", kFlagUnresolvedExternal, true},
      {"IMPORT", {"Convention=>C", "External_Name=>\"foo_c\"", "Entity=>E"}, "foo_c", kFlagUnresolvedExternal, true},
      {"Import", {"C", "E", "\"foo_c\""}, "foo_c", kFlagUnresolvedExternal, true},
      {"Import", {"C"}, nullptr, 0, false},
      {"Import", {"C", "V"}, nullptr, 0, false},  // an object is imported: the row's procedure is not
      {"Interface_Name", {"E", "\"bar\""}, "bar", kFlagUnresolvedExternal, false},
      {"Interface_Name", {"E"}, nullptr, 0, false},  // a wrong count of arguments: nothing
      {"Export", {"C", "E", "\"foo_x\""}, "foo_x", kFlagExternal, false},
      {"Export", {"C", "E"}, nullptr, 0, false},
      {"Import_Object", {"E"}, nullptr, 0, false},  // a procedure is no object
      {"Inline", {"E"}, nullptr, 0, false},
  };
  uint32_t line = 10;
  int index = 0;
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.pragma) + " row " + std::to_string(index));
    const std::string name = "E" + std::to_string(++index);
    AcDeclEntity *e = procedure(name.c_str(), line);
    AcDeclEntity *x = e->declaredItems ? e->declaredItems->first->target : nullptr;
    std::vector<std::string> specs;
    for (std::string spec : row.arguments) {
      if (const size_t at = spec.rfind('E'); at != std::string::npos && at + 1 == spec.size()) spec.replace(at, 1, name);
      specs.push_back(spec);
    }
    expCallMatchOff();
    expUnknownEntitiesOff();
    LsList *list = lsCBNew(expCBFreeCmponAsc);
    for (const std::string &spec : specs) lsAdd(list, LS_LAST, argument(spec, line));
    expPragma(hp, row.pragma, line, 8, list);
    expCallMatchOn();
    expUnknownEntitiesOn();
    EXPECT_EQ(text(decExternalNameGet(e)), text(row.external));
    EXPECT_EQ(e->flags & (kFlagExternal | kFlagUnresolvedExternal), row.flags);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->flags & kFlagUnresolvedExternal, row.flags & kFlagUnresolvedExternal);
    bool retyped = false;
    for (const AdaPendingRef &ref : a.pendingRefs(p))
      if (ref.to == "P." + name && ref.kind == "Ada Import Ref") retyped = true;
    EXPECT_EQ(retyped, row.importRef);
    line++;
  }
  EXPECT_EQ(decExternalNameGet(nullptr), nullptr);
  EXPECT_EQ(text(decExternalNameGet(v)), "v");
  EXPECT_EQ(v->flags & kFlagUnresolvedExternal, kFlagUnresolvedExternal);
}

TEST_F(Pragmas, TheFirstExternalNameStaysAndObjectsImportThemselves) {
  AcDeclEntity *foo = procedure("Foo", 10);
  pragma(hp, "Import", {"C", "Foo"}, 11);
  pragma(hp, "Import", {"C", "Foo", "\"other\""}, 12);
  pragma(hp, "Interface_Name", {"Foo", "\"bar\""}, 13);
  EXPECT_EQ(text(decExternalNameGet(foo)), "foo");
  pragma(hp, "Import_Object", {"V", "\"c_v\""}, 14);
  EXPECT_EQ(text(decExternalNameGet(v)), "c_v");
  // What the writer shows of an imported procedure called from another unit.
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  m.ref(q, foo, 9, {2, 3});
  a.write({p, q});
  QdbEntity *external = nullptr;
  for (const char *kind : {"Ada Unresolved External Procedure", "Ada Procedure External"})
    if (!external) external = dbEntity("Foo", kind);
  ASSERT_NE(external, nullptr);
  EXPECT_EQ(text(qdb_fFEntityLinkname(external->fentities[0])), "foo");
}

TEST_F(Pragmas, PriorityPassiveAndElaborateBody) {
  pragma(htask, "Priority", {"10"}, 4);
  EXPECT_EQ(property(task, "priority"), "10");
  AcDeclEntity *prot = m.protectedType(p, "Pr", {5, 18});
  const ASYMHandle hprot = s.scope(hp, prot, ASYM_PROTECTED_TYPE);
  pragma(hprot, "Passive", {}, 6);
  EXPECT_EQ(property(prot, "priority"), "passive");
  pragma(htask, "Priority", {}, 7);  // no argument: nothing more
  pragma(hp, "Elaborate_Body", {}, 8);
  pragma(hp, "Elaborate_Body", {"P"}, 9);
  pragma(hp, "Pure", {}, 10);
  expPragma(hp, nullptr, 11, 8, arguments({"P"}, 11));
  expPragma(ASYMHandle{}, "Elaborate_Body", 11, 8, arguments({"P"}, 11));
  using Pending = std::vector<AdaPendingRef>;
  EXPECT_EQ(a.pendingRefs(p), (Pending{{"Ada ElaborateBody Implicit", "P", "P", 8, 8},
                                       {"Ada ElaborateBody Ref", "P", "P", 9, 20},
                                       {"Ada Ref", "P", "P", 11, 20},
                                       {"Ada Ref", "P", "P", 11, 20}}));
  a.write({p});
  const char *priority = qdbEntityFreetext(dbEntity("Tk"), QDB_FREETEXT_PRIORITY);
  EXPECT_EQ(text(priority), "10");
}

// After the layers' start the resolver reaches this layer's clause handlers and the library its
// external names, beside the slots the other layers supplied.
TEST(PragmaSeams, SuppliedAtStart) {
  qorvexStart(nullptr);
  const AdaResolveServices *resolve = adaResolveServices();
  EXPECT_EQ(resolve->decRefAdd, &decRefAdd);
  for (auto slot : {resolve->decRepSize, resolve->decRepComponentSize, resolve->decRepStorageSize,
                    resolve->decRepSmall, resolve->decRepAddress})
    EXPECT_NE(slot, nullptr);
  const AdaLibraryServices *library = adaLibraryServices();
  EXPECT_EQ(library->decExternalNameGet, &decExternalNameGet);
  EXPECT_EQ(library->qorada_CurrentDecl, &qorada_CurrentDecl);
  AdaAnalysis a;
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  AcDeclEntity *t = a.model.integerType(p, "T", "range 1 .. 10", {2, 8});
  decExternalNameAdd(t, "t_x");
  EXPECT_EQ(text(adaLibraryServices()->decExternalNameGet(t)), "t_x");
  // The slots work: a size clause's value reaches the declaration.
  RslvName *prefix = rslvCreateNameFromHandle(ASYMHandle{}, 3, 5, a.standard.integer);
  RslvAttr *attribute = rslvCreateAttr(prefix, rslvCreateAttrDsgSimN("Size", 3, 7));
  RslvExpr *value = rslvCreateExprNumericLiteral("32", a.model.standard().universalInteger, RSLV_STATIC_INTEGER, 32.0,
                                                 ASYMHandle{});
  adaResolveServices()->decRepSize(attribute, value);
  EXPECT_EQ(property(a.standard.integer.declaration, "size"), "32");
  rslvFreeAttr(attribute);
  rslvFreeExpr(value);
}

}  // namespace

namespace {

// With the link-parameters option on (the driver sets it from the project's Ada_LinkParams), a call
// Q (A) links the actual A to Q's formal; off, it does not.
TEST_F(Pragmas, TheLinkParametersOption) {
  procedure("Q", 10);
  AcDeclEntity *main = m.procedureBody(m.unit(a.path("main.adb").c_str()), "Main", nullptr, {1, 11});
  const ASYMHandle hmain = s.unit(main, ASYM_PROCEDURE);
  asymUseLinkAdd(hmain, hp);
  AcDeclEntity *objects[2] = {m.object(main, "A", std.integer, {2, 3}), m.object(main, "B", std.integer, {3, 3})};
  for (AcDeclEntity *o : objects) s.symbol(hmain, o, ASYM_OBJECT);
  for (int on : {1, 0}) {
    decLinkParamsSet(on);
    ExpNode *prefix = nullptr, *actualName = nullptr, *actual = nullptr, *call = nullptr;
    const uint32_t line = on ? 5 : 6;
    exp_NameSimN(hmain, ASYMHandle{}, line, 3, "Q", &prefix);
    exp_NameSimN(hmain, ASYMHandle{}, line, 6, on ? "A" : "B", &actualName);
    expPriName(actualName, &actual);
    RslvAggr *actuals = exp_AggrFromExpr(reinterpret_cast<RslvExpr *>(actual));
    ASSERT_EQ(expNameIdxedCmpon(prefix, reinterpret_cast<ExpNode *>(actuals), &call), 0) << expErrText();
    rslvFreeName(reinterpret_cast<RslvName *>(call));
  }
  decLinkParamsSet(0);
  a.write({p, main});
  EXPECT_EQ(dbRefs("A", "Ada CallParamFormal"),
            (std::vector<AdaDbRef>{{"Ada CallParamFormal", "Main.A", "P.Q.X", 5, 2}}));  // at the call
  EXPECT_TRUE(dbRefs("B", "Ada CallParamFormal").empty());
}

// A body of a subprogram whose declaration is external (exported) is known by the declaration's external
// name, as the parser hands the units over; a declaration marked an unresolved external by Import lends
// its body nothing (Ada gives such a subprogram no body).
TEST(ParsedPragmas, ABodyCarriesItsDeclarationsExternalName) {
  AdaAnalysis a;
  exp_ServicesSupply();
  a.parse({{"p.ads",
            "package P is\n"
            "   procedure Exported (X : Integer);\n"
            "   pragma Export (C, Exported, \"exported_c\");\n"
            "   procedure Imported;\n"
            "   pragma Import (C, Imported);\n"
            "   procedure Plain;\n"
            "end P;\n"},
           {"p.adb",
            "package body P is\n"
            "   procedure Exported (X : Integer) is begin null; end Exported;\n"
            "   procedure Imported is begin null; end Imported;\n"
            "   procedure Plain is begin null; end Plain;\n"
            "end P;\n"}});
  // The package body's procedure of that name.
  auto bodyOf = [&](const char *name) -> AcDeclEntity * {
    for (LsElement *u = a.al->units ? a.al->units->first : nullptr; u; u = u->next)
      for (AcDeclRef *r = static_cast<AcDeclEntity *>(u->datum)->declaredItems
                              ? static_cast<AcDeclEntity *>(u->datum)->declaredItems->first
                              : nullptr;
           r; r = r->next) {
        AcDeclEntity *unit = r->target;
        if (!unit || unit->kind != AC_PACKAGE_BODY) continue;
        for (AcDeclRef *i = unit->declaredItems ? unit->declaredItems->first : nullptr; i; i = i->next)
          if (i->target && i->target->name && std::string(i->target->name) == name) return i->target;
      }
    return nullptr;
  };
  const struct {
    const char *name, *external;
  } rows[] = {{"Exported", "exported_c"}, {"Imported", "<null>"}, {"Plain", "<null>"}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    AcDeclEntity *body = bodyOf(row.name);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, a.decl((std::string("P.") + row.name).c_str())) << "the subprogram declaration is another entity";
    EXPECT_EQ(text(decExternalNameGet(body)), row.external);
  }
  a.write();
  QdbEntity *exported = dbEntity("Exported", "Ada Procedure External");
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(text(qdb_fFEntityLinkname(exported->fentities[0])), "exported_c");
}

}  // namespace
