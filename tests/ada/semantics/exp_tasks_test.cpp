// Task and protected units and entries: specs where they may stand and their names, bodies joined
// to their specs (or made without one), subunits of a separate clause, entries with a family's
// index type, entry bodies with their index specification and barrier.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ada/front/source_file.h"
#include "ada/library/ac_numbers.h"
#include "ada/library/al_types.h"
#include "tests/ada/semantics/statement_fixture.h"

namespace {

// Package P (spec, with the object T, the private type Hidden and the enumeration types Level
// (Low, High) and Mode (Fast, Slow)) and its body in p.adb.
struct Tasks : StatementTest {
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = s.unit(spec, ASYM_PACKAGE_SPEC);
  AcDeclEntity *hidden = m.privateType(spec, "Hidden", true, false, {3, 8});
  AcDeclEntity *level = m.enumType(spec, "Level", {"Low", "High"}, {4, 8});
  AcDeclEntity *mode = m.enumType(spec, "Mode", {"Fast", "Slow"}, {4, 30});
  AcDeclEntity *pb = m.packageBody(m.unit(a.path("p.adb").c_str()), "P", spec, {1, 14});
  ASYMHandle hpb = s.unit(pb, ASYM_PACKAGE_BODY);

  Tasks() {
    s.symbol(hp, m.object(spec, "T", std.integer, {2, 3}), ASYM_OBJECT);
    for (AcDeclEntity *t : {hidden, level, mode}) s.symbol(hp, t, ASYM_TYPE);
    for (const char *literal : {"Low", "High"}) s.subprogram(hp, m.functionSpec(spec, literal, level), ASYM_FUNCTION);
    for (const char *literal : {"Fast", "Slow"}) s.subprogram(hp, m.functionSpec(spec, literal, mode), ASYM_FUNCTION);
    asymSpecBodyJoin(hp, hpb);
  }
  // The entries of a task or protected spec, its scope then left.
  void entries(ASYMHandle unit, std::initializer_list<const char *> names) {
    for (const char *entry : names) {
      ASYMHandle e{};
      EXPECT_EQ(expEntryD(unit, entry, 6, 11, &e), 0);
      asymScopeLeave(e);
    }
    asymScopeLeave(unit);
  }
  ASYMHandle taskType(ASYMHandle at, const char *name, std::initializer_list<const char *> names) {
    ASYMHandle h{};
    EXPECT_EQ(expTaskSpec(at, name, 5, 13, 1, &h), 0);
    entries(h, names);
    return h;
  }
  // A protected type of that name with its entries, and its body in P's body.
  ASYMHandle protectedBody(const char *name, std::initializer_list<const char *> names) {
    ASYMHandle h{}, b{};
    EXPECT_EQ(expProtectedSpec(hpb, name, 7, 18, 1, &h), 0);
    entries(h, names);
    EXPECT_EQ(expProtectedBody(hpb, name, 10, 18, nullptr, nullptr, &b), 0);
    return b;
  }
  AcDeclEntity *indexType(AcDeclEntity *entry) const {
    AcDeclEntity *type = nullptr;
    alArrayIndexType(a.al, entry, &type);
    return type;
  }
  AcDeclEntity *related(const AcDeclEntity *d, int32_t code) const {
    for (AcDeclRef *r = d && d->relations ? d->relations->first : nullptr; r; r = r->next)
      if (r->kind == code) return r->target;
    return nullptr;
  }
  std::string errorText() const { return expErrText(); }
  // A static barrier, as the condition action hands one over: True.
  ExpNode *ready() {
    RslvResolved *r = rslvCreateResolved(std.boolean, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, RSLV_STATIC_ENUM, 1.0);
    return reinterpret_cast<ExpNode *>(rslvCreateExprResolved(memString("True", "test"), r, hb));
  }
};

TEST_F(Tasks, SpecsAndTheirEntries) {
  ASYMHandle h{};
  EXPECT_EQ(expTaskSpec(hp, "T", 4, 8, 0, &h), 123);
  EXPECT_EQ(errorText(), "T");

  // task type TT is entry E; entry F (Level); end TT;
  ASYMHandle tt{}, e{}, f{};
  ASSERT_EQ(expTaskSpec(hp, "TT", 5, 13, 1, &tt), 0);
  ASSERT_EQ(expEntryD(tt, "E", 6, 11, &e), 0);
  EXPECT_EQ(expEntryIndexSpec(e), 0);
  asymScopeLeave(e);
  ASSERT_EQ(expEntryD(tt, "F", 7, 11, &f), 0);
  EXPECT_EQ(expEntryFamilyDscrRng(f, rangeNamed(name("Level", f))), 0);
  asymScopeLeave(f);
  EXPECT_EQ(tt.declaration->kind, AC_TASK_TYPE);
  EXPECT_EQ(e.declaration->kind, AC_ENTRY);
  EXPECT_EQ(f.declaration->kind, AC_ENTRY);
  EXPECT_EQ(indexType(f.declaration), level);
  EXPECT_EQ(indexType(e.declaration), nullptr);
  EXPECT_EQ(expEntryD(hp, "G", 8, 3, &h), 124);  // an entry outside a task or protected spec

  // A task type completing the private type Hidden.
  ASYMHandle full{};
  ASSERT_EQ(expTaskSpec(hp, "Hidden", 9, 13, 1, &full), 0);
  EXPECT_EQ(related(full.declaration, AC_REL_COMPLETES), hidden);

  a.write({spec});
  for (const char *entry : {"E", "F"}) EXPECT_NE(dbEntity(entry, "Ada Entry"), nullptr) << entry;
  EXPECT_NE(dbEntity("TT", "Ada Task Type"), nullptr);
}

TEST_F(Tasks, WhereSpecsMayStand) {
  const ASYMHandle prot = protectedBody("Guard", {});
  ASYMHandle h{};
  EXPECT_EQ(expTaskSpec(prot, "Inner", 12, 8, 0, &h), 124);
  EXPECT_EQ(expProtectedSpec(prot, "Inner", 12, 13, 0, &h), 0);
  EXPECT_EQ(expTaskSpec(hb, "Local", 12, 8, 0, &h), 0);  // a subprogram body
  ASYMHandle block{};
  ASSERT_EQ(expStmtBlockId(hb, nullptr, nullptr, 0, 0, 13, 3, &block), 0);
  EXPECT_EQ(expTaskSpec(block, "InBlock", 14, 8, 1, &h), 0);
}

TEST_F(Tasks, NestedBodies) {
  taskType(hp, "Worker", {"Start"});
  ASYMHandle first{}, second{}, lonely{};
  ASSERT_EQ(expTaskBody(hpb, "Worker", 20, 13, nullptr, nullptr, &first), 0);
  EXPECT_EQ(related(first.declaration, AC_REL_SPEC)->name, std::string("Worker"));
  EXPECT_NE(alFlowGraph(a.al, first.declaration), nullptr);
  ASYMHandle joined{};
  asymJoinedSpec(first, 0, &joined);
  EXPECT_EQ(std::string(joined.declaration->name), "Worker");

  EXPECT_EQ(expTaskBody(hpb, "Worker", 30, 13, nullptr, nullptr, &second), 126);
  EXPECT_EQ(errorText(), "Worker");
  EXPECT_FALSE(asymHandleIsNull(second));

  // Without a spec the body is still made, and its declarations are analysed in its scope.
  EXPECT_EQ(expTaskBody(hpb, "Lonely", 40, 13, nullptr, nullptr, &lonely), 125);
  ASSERT_FALSE(asymHandleIsNull(lonely));
  s.symbol(lonely, m.object(lonely.declaration, "Count", std.integer, {41, 5}), ASYM_OBJECT);
  RslvExpr *count = reinterpret_cast<RslvExpr *>(expr("Count", lonely));
  EXPECT_TRUE(rslvExprIsResolved(count));
  rslvFreeExpr(count);

  AcDeclEntity *qs = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  EXPECT_EQ(expTaskBody(s.unit(qs, ASYM_PACKAGE_SPEC), "Worker", 2, 13, nullptr, nullptr, &lonely), 124);
}

// separate (Parent) task body T is ...: the subunit's own compilation.
TEST_F(Tasks, Subunits) {
  auto subunit = [&](const char *file, const char *parentName, const char *task, ASYMHandle *body) {
    const std::string path = a.path(file);
    std::ofstream(path) << "separate (" << parentName << ") task body " << task << " is begin null; end;\n";
    ASYMHandle compilation{}, unit{};
    EXPECT_EQ(fileOpen(a.library, path.c_str(), nullptr), 0);
    fileCurrentUnit(&compilation);
    EXPECT_EQ(expCompUnit(compilation, &unit), 0);
    LsList *parent = nullptr;
    expStringRefListCreate(&parent);
    expStringRefListAdd(parent, LS_LAST, expStringRefCreate(parentName, 1, 11));
    const int code = expTaskBody(unit, task, 1, 30, nullptr, parent, body);
    fileClose();
    return code;
  };
  ASYMHandle body{};
  asymScopeKeep(hpb);  // a body the library keeps, as a unit once analysed
  EXPECT_EQ(subunit("p-w.adb", "P", "W", &body), 162);  // P's body has no stub for W
  EXPECT_EQ(errorText(), "W");
  EXPECT_FALSE(asymHandleIsNull(body));
  EXPECT_EQ(subunit("x-w.adb", "Nowhere", "W", &body), 161);
  EXPECT_EQ(errorText(), "Nowhere");
}

TEST_F(Tasks, EntryFamilies) {
  const ASYMHandle tt = taskType(hp, "Server", {});
  ASYMHandle g{};
  ASSERT_EQ(expEntryD(tt, "G", 6, 11, &g), 0);
  EXPECT_EQ(expEntryFamilyDscrRng(g, range(expr("Low", g), expr("Slow", g))), 184);
  EXPECT_EQ(errorText(), "Low .. Slow");
  EXPECT_EQ(indexType(g.declaration), nullptr);
  ASYMHandle h{};
  ASSERT_EQ(expEntryD(tt, "H", 7, 11, &h), 0);
  EXPECT_EQ(expEntryFamilyDscrRng(h, range(literal("1"), literal("10"))), 0);
  EXPECT_EQ(indexType(h.declaration), std.integer);
  EXPECT_EQ(expEntryFamilyDscrRng(hp, range(literal("1"), literal("10"))), 122);  // not an entry
  EXPECT_EQ(expEntryFamilyDscrRng(h, nullptr), 0);
}

TEST(TasksWithoutInteger, AnEntryFamilyNeedsStandardsInteger) {
  StatementBody b({.integer = false});
  ASYMHandle tt{}, g{};
  ASSERT_EQ(expTaskSpec(b.hb, "Server", 5, 13, 1, &tt), 0);
  ASSERT_EQ(expEntryD(tt, "G", 6, 11, &g), 0);
  EXPECT_EQ(expEntryFamilyDscrRng(g, b.rangeNamed(b.name("Color", g))), 140);
}

TEST_F(Tasks, EntryBodiesAndBarriers) {
  const ASYMHandle prot = protectedBody("Buffer", {"Put", "Get"});
  ASYMHandle put{}, get{}, missing{};
  ASSERT_EQ(expEntryBodyId(prot, "Put", 12, 11, &put), 0);
  EXPECT_EQ(related(put.declaration, AC_REL_SPEC)->name, std::string("Put"));
  EXPECT_EQ(expEntryBarrier(put, ready()), 0);
  double value = 0.0;
  alInitValue(a.al, put.declaration, &value);
  EXPECT_EQ(value, 1.0);  // True as the barrier's static value

  // entry Get (for I in Level) when ... is ...: I is the body's own.
  ASSERT_EQ(expEntryBodyId(prot, "Get", 14, 11, &get), 0);
  ExpNode *scheme = nullptr;
  ASSERT_EQ(expIterSchemeFor(get, 14, 16, "I", 14, 20, 0, rangeNamed(name("Level", get)), &scheme), 0);
  EXPECT_EQ(scheme, nullptr);  // no loop takes it: the parser drops what it would be given
  RslvExpr *i = reinterpret_cast<RslvExpr *>(expr("I", get));
  ASSERT_TRUE(rslvExprIsResolved(i));
  EXPECT_EQ(i->resolution->type, level);
  rslvFreeExpr(i);

  EXPECT_EQ(expEntryBodyId(prot, "Missing", 16, 11, &missing), 125);
  EXPECT_FALSE(asymHandleIsNull(missing));
  EXPECT_EQ(expEntryBodyId(hpb, "Put", 17, 11, &missing), 124);  // not in a protected body

  // A barrier where no entry body stands records nothing.
  body->initialValue = 0.0;
  EXPECT_EQ(expEntryBarrier(hb, ready()), 0);
  EXPECT_EQ(body->initialValue, 0.0);
}

}  // namespace
