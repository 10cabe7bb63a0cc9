// The statements that declare entities: labels, blocks and loops with their scopes and names, the
// loop parameter of a for loop and its type, the name after "end loop", exception handlers with
// their choices and choice parameter, and accept statements joined to their entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/al_types.h"
#include "ada/library/symdb.h"
#include "tests/ada/semantics/statement_fixture.h"

namespace {

struct Blocks : StatementTest {
  AcDeclEntity *typeOf(AcDeclEntity *d) const {
    AcDeclEntity *type = nullptr;
    alDeclType(a.al, d, &type);
    return type;
  }
  std::string symbolName(ASYMHandle h) const {
    const char *text = nullptr;
    asymSymName(h, &text);
    return text ? text : "<none>";
  }
  // The targets of d's relations with the code, by long name.
  std::vector<std::string> related(const AcDeclEntity *d, int32_t code) const {
    std::vector<std::string> out;
    for (AcDeclRef *r = d && d->relations ? d->relations->first : nullptr; r; r = r->next)
      if (r->kind == code) out.push_back(r->target && r->target->longName ? r->target->longName : "");
    return out;
  }
  ASYMHandle loopIn(ASYMHandle at, const char *name = nullptr) {
    ASYMHandle h{};
    EXPECT_EQ(expStmtLoopId(at, nullptr, name, 30, 3, 30, 3, &h), 0);
    return h;
  }
  // The loop parameter I of "for I in <range>" in a new loop; the scheme is kept in *scheme.
  AcDeclEntity *forLoop(ExpNode *range, int reverse = 0, RslvIterScheme **scheme = nullptr) {
    const ASYMHandle h = loopIn(hb);
    ExpNode *made = nullptr;
    EXPECT_EQ(expIterSchemeFor(h, 30, 3, "I", 30, 7, reverse, range, &made), 0);
    AcDeclEntity *parameter = nullptr;
    for (AcDeclRef *r = h.declaration->declaredItems ? h.declaration->declaredItems->first : nullptr; r; r = r->next)
      if (r->target && r->target->kind == AC_LOOP_PARAM) parameter = r->target;
    if (scheme)
      *scheme = reinterpret_cast<RslvIterScheme *>(made);
    else
      rslvFreeIterScheme(reinterpret_cast<RslvIterScheme *>(made));
    return parameter;
  }
};

TEST_F(Blocks, LabelsBlocksAndLoopsDeclareTheirEntities) {
  expStmtLabel(hb, "L", 12, 3);
  AcDeclEntity *label = a.decl("Run.L");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind, AC_LABEL);

  ASYMHandle unnamed{}, named{};
  ASSERT_EQ(expStmtBlockId(hb, nullptr, nullptr, 0, 0, 13, 3, &unnamed), 0);
  EXPECT_EQ(std::string(unnamed.declaration->name), "(unnamed_block)");
  EXPECT_EQ(symbolName(unnamed), "");
  ASSERT_EQ(expStmtBlockId(hb, nullptr, "B", 14, 3, 14, 7, &named), 0);
  EXPECT_EQ(std::string(named.declaration->longName), "Run.B");
  EXPECT_EQ(symbolName(named), "B");
  ASYMHandle inner{};
  EXPECT_EQ(expStmtBlockId(named, nullptr, nullptr, 0, 0, 15, 5, &inner), 0);  // a block in a block

  const ASYMHandle loop = loopIn(hb);
  EXPECT_EQ(std::string(loop.declaration->name), "(unnamed_loop)");
  EXPECT_EQ(symbolName(loop), "");

  // Nowhere but in a body or a statement: a package spec holds none.
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  const ASYMHandle hq = s.unit(spec, ASYM_PACKAGE_SPEC);
  ASYMHandle none{};
  EXPECT_EQ(expStmtBlockId(hq, nullptr, nullptr, 0, 0, 2, 3, &none), 124);
  EXPECT_EQ(expStmtLoopId(hq, nullptr, "Lp", 2, 3, 2, 3, &none), 124);
  EXPECT_TRUE(asymHandleIsNull(none));
}

TEST_F(Blocks, TheLoopParametersType) {
  AcDeclEntity *array = m.arrayType(body, "Arr", {color}, std.integer, nullptr, {10, 8});
  const ASYMHandle harr = s.symbol(hb, m.object(body, "Table", array, {11, 3}), ASYM_OBJECT);
  // What the attribute action makes of Table'Range: the attribute's type, the prefix's entity.
  auto attribute = [&] {
    RslvResolved *r = rslvCreateResolved(color, harr, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0);
    return reinterpret_cast<ExpNode *>(rslvCreateDscrRngRng(
        rslvCreateRngName(rslvCreateNameResolved("Table'Range", hb, 30, 12, r))));
  };
  const struct {
    const char *loop;
    std::function<ExpNode *()> range;
    int reverse;
    AcDeclEntity *type;
  } cases[] = {
      {"for I in 1 .. 10", [&] { return range(literal("1"), literal("10")); }, 0, std.integer},
      {"for I in reverse 1 .. 10", [&] { return range(literal("1"), literal("10")); }, 1, std.integer},
      {"for I in Color", [&] { return rangeNamed(name("Color")); }, 0, color},
      {"for I in Red .. Blue", [&] { return range(expr("Red"), expr("Blue")); }, 0, color},
      {"for I in X .. 10", [&] { return range(expr("X"), literal("10")); }, 0, std.integer},
      {"for I in Table'Range", attribute, 0, color},
      {"for I in Red .. Other", [&] { return range(expr("Red"), expr("Other")); }, 0, std.undefinedType},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.loop);
    AcDeclEntity *parameter = forLoop(c.range(), c.reverse);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(typeOf(parameter), c.type) << (typeOf(parameter) ? typeOf(parameter)->longName : "none");
  }

  // Bounds of two enumerations: the range is dropped from the scheme, nothing reported.
  RslvIterScheme *scheme = nullptr;
  AcDeclEntity *parameter = forLoop(range(expr("Red"), expr("Other")), 0, &scheme);
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->range, nullptr);
  EXPECT_EQ(expErrCode(), 0);
  EXPECT_EQ(typeOf(parameter), std.undefinedType);
  rslvFreeIterScheme(scheme);

  // The parameter is an object of its loop's scope.
  const ASYMHandle h = loopIn(hb, "Counting");
  ExpNode *made = nullptr;
  ASSERT_EQ(expIterSchemeFor(h, 30, 3, "K", 30, 7, 0, range(literal("1"), literal("3")), &made), 0);
  RslvExpr *k = reinterpret_cast<RslvExpr *>(expr("K", h));
  ASSERT_TRUE(rslvExprIsResolved(k));
  EXPECT_EQ(k->resolution->type, std.integer);
  rslvFreeExpr(k);
  rslvFreeIterScheme(reinterpret_cast<RslvIterScheme *>(made));

  a.write({body});
  EXPECT_NE(dbEntity("K", "Ada Loop Object Local"), nullptr);
}

TEST_F(Blocks, TheNameAfterEndLoop) {
  const ASYMHandle outer = loopIn(hb, "Outer");
  EXPECT_EQ(expEndLoopContext(outer, name("Other", outer)), 151);
  EXPECT_EQ(std::string(expErrText()), "Other");
  EXPECT_EQ(expEndLoopContext(loopIn(hb, "Outer2"), name("OUTER2")), 0);  // letter case aside
  EXPECT_EQ(expEndLoopContext(loopIn(hb), nullptr), 0);
  EXPECT_EQ(expEndLoopContext(ASYMHandle{}, name("X")), 124);
}

TEST_F(Blocks, ExceptionHandlers) {
  ASYMHandle handler{};
  ASSERT_EQ(expStmtExcptHandler(hb, 20, 3, nullptr, choices({rslvCreateChoiceOthers()}), &handler), 0);
  AcDeclEntity *others = a.decl("others");
  if (!others) others = a.decl("Run.others");
  ASSERT_NE(others, nullptr);
  EXPECT_TRUE(alIsException(a.al, others));
  // Recorded, not written itself: the handler's relation is what the writer writes.
  EXPECT_EQ(refKindsTo(body, others->longName), std::vector<std::string>{""});
  EXPECT_EQ(related(handler.declaration, AC_REL_HANDLE), std::vector<std::string>{others->longName});
  EXPECT_TRUE(alIsExceptionHandler(a.al, handler.declaration));
  EXPECT_EQ(symbolName(handler), "");

  // when Occurrence : E1 => ...: the choice parameter is an Exception_Occurrence.
  ASSERT_EQ(expStmtExcptHandler(hb, 21, 3, expStringRefCreate("Occurrence", 21, 8), choices({exceptionChoice("E1")}),
                                &handler),
            0);
  EXPECT_EQ(related(handler.declaration, AC_REL_HANDLE), std::vector<std::string>{"Run.E1"});
  AcDeclEntity *occurrence = nullptr;
  for (AcDeclRef *r = handler.declaration->declaredItems ? handler.declaration->declaredItems->first : nullptr; r;
       r = r->next)
    if (r->target && r->target->kind == AC_EXCEPTION_CHOICE) occurrence = r->target;
  ASSERT_NE(occurrence, nullptr);
  EXPECT_EQ(std::string(occurrence->name), "Occurrence");
  AcDeclEntity *type = nullptr;
  alDeclType(a.al, occurrence, &type);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(std::string(type->longName), "Ada.Exceptions.Exception_Occurrence");
  RslvExpr *seen = reinterpret_cast<RslvExpr *>(expr("Occurrence", handler));
  EXPECT_TRUE(rslvExprIsResolved(seen));
  rslvFreeExpr(seen);

  // A handler stands only in a body or a statement.
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  const ASYMHandle hq = s.unit(spec, ASYM_PACKAGE_SPEC);
  EXPECT_EQ(expStmtExcptHandler(hq, 2, 3, expStringRefCreate("Occurrence", 2, 8), choices({rslvCreateChoiceOthers()}),
                                &handler),
            124);

  a.write({body});
  EXPECT_NE(dbEntity("others", "Ada Exception Others"), nullptr);
  EXPECT_NE(dbEntity("Occurrence", "Ada Exception Object Local"), nullptr);
  EXPECT_EQ(dbRefs("Run", "Ada Handle"), (std::vector<AdaDbRef>{{"Ada Handle", "Run", "others", 20, 2},
                                                                {"Ada Handle", "Run", "Run.E1", 21, 2}}));
}

TEST(BlocksWithoutAdaExceptions, AChoiceParameterNeedsExceptionOccurrence) {
  StatementBody b({.exceptions = false});
  ASYMHandle handler{};
  EXPECT_EQ(expStmtExcptHandler(b.hb, 21, 3, expStringRefCreate("Occurrence", 21, 8),
                                b.choices({rslvCreateChoiceOthers()}), &handler),
            180);
}

TEST_F(Blocks, AcceptStatements) {
  // task T is entry E; end T; task body T is begin accept E do ... end E; accept E; end T;
  AcDeclEntity *pb = m.packageBody(m.unit(a.path("pb.adb").c_str()), "PB", nullptr, {1, 14});
  const ASYMHandle hpb = s.unit(pb, ASYM_PACKAGE_BODY);
  ASYMHandle task{}, entry{}, taskBody{}, accept{};
  ASSERT_EQ(expTaskSpec(hpb, "T", 2, 3, 0, &task), 0);
  ASSERT_EQ(expEntryD(task, "E", 2, 16, &entry), 0);
  asymScopeLeave(entry);
  asymScopeLeave(task);
  ASSERT_EQ(expTaskBody(hpb, "T", 3, 13, nullptr, nullptr, &taskBody), 0);
  ASSERT_EQ(expStmtBlockBegin(taskBody, nullptr, 4, 3), 0);

  ASSERT_EQ(expStmtAccept(taskBody, nullptr, "E", 5, 12, 5, 5, &accept), 0);
  EXPECT_EQ(accept.declaration->kind, AC_ACCEPT);
  EXPECT_EQ(std::string(accept.declaration->longName), "PB.T.E");  // the entry's long name
  ASSERT_EQ(expStmtAcceptDo(accept, nullptr, 1), 0);
  EXPECT_EQ(related(accept.declaration, AC_REL_SPEC), std::vector<std::string>{"PB.T.E"});
  const std::vector<FlowEvent> nodes = flowEvents(alFlowGraph(a.al, taskBody.declaration));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[1].kind, FlowGraph::AdaBlockBeginNode);  // at "do"
  EXPECT_EQ(expStmtAcceptProfile(taskBody, nullptr, 1, 6, 9), 0);

  // Without a do part the accept's scope ends with its profile.
  SymdbTable *bodyScope = nullptr;
  asym_HandleScope(taskBody, 0, &bodyScope);
  ASSERT_EQ(expStmtAccept(taskBody, "Here", "E", 7, 12, 7, 5, &accept), 0);
  EXPECT_NE(symdb_current(), bodyScope);
  ASSERT_EQ(expStmtAcceptDo(accept, nullptr, 0), 0);
  EXPECT_EQ(symdb_current(), bodyScope);
  EXPECT_EQ(expStmtAcceptProfile(taskBody, nullptr, 0, 7, 14), 0);
  EXPECT_EQ(symdb_current(), bodyScope);
  EXPECT_EQ(flowEvents(alFlowGraph(a.al, taskBody.declaration)).back(),
            (FlowEvent{FlowGraph::PassiveNode, "Here", "Here", ""}));  // a labelled accept
}

// An accept statement with its parameter profile as the parser hands it over: the accept declares
// its parameter, is joined to its entry, and its do part begins a block of the task body's graph.
TEST(ParsedAccepts, AnAcceptDeclaresItsParameterAndIsJoinedToItsEntry) {
  AdaAnalysis a;
  a.parse({{"run.adb",
            "procedure Run is\n"
            "   task T is entry E (X : Integer); end T;\n"
            "   task body T is\n"
            "      Y : Integer;\n"
            "   begin\n"
            "      accept E (X : Integer) do\n"
            "         Y := X;\n"
            "      end E;\n"
            "   end T;\n"
            "begin\n"
            "   null;\n"
            "end Run;\n"}});
  for (const AdaMessage &m : a.messages) EXPECT_NE(m.code, 13) << m;
  // Items of a declaration of a kind.
  auto items = [](const AcDeclEntity *d, int kind) {
    std::vector<AcDeclEntity *> out;
    for (AcDeclRef *r = d && d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
      if (r->kind == AC_REL_DECLARE && r->target && r->target->kind == kind) out.push_back(r->target);
    return out;
  };
  const std::vector<AcDeclEntity *> bodies = items(a.decl("Run"), AC_TASK_BODY);
  ASSERT_EQ(bodies.size(), 1u);
  const std::vector<AcDeclEntity *> accepts = items(bodies[0], AC_ACCEPT);
  ASSERT_EQ(accepts.size(), 1u);
  AcDeclEntity *accept = accepts[0];
  std::vector<std::string> specs;
  for (AcDeclRef *r = accept->relations ? accept->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_SPEC) specs.push_back(r->target ? r->target->longName : "");
  EXPECT_EQ(specs, std::vector<std::string>{"Run.T.E"});
  std::vector<AcDeclEntity *> params = items(accept, AC_PARAM);
  ASSERT_EQ(params.size(), 1u);
  AcDeclEntity *type = nullptr;
  alDeclType(a.al, params[0], &type);
  EXPECT_EQ(type, a.model.standard().integer);
  // X in the do part is the accept's parameter, not the entry's.
  bool used = false;
  for (const AdaPendingRef &r : a.pendingRefs(accept)) used |= r.kind == "Ada Use" && r.line == 7 && r.column == 15;
  EXPECT_TRUE(used);
  const std::vector<FlowEvent> nodes = flowEvents(alFlowGraph(a.al, bodies[0]));
  EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(), [](const FlowEvent &e) { return e.kind == FlowGraph::AdaBlockBeginNode; }),
            2) << "the body's begin and the accept's do";
}

}  // namespace
