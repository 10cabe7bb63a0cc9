// The Ada sample project (samples/ada_calc) through the whole chain: the facts its database holds,
// typed from the sources, with the measures of each body's flow graph, and an update after one body
// is touched. The tables are the sample's reference: a later change must keep them.
#include <gtest/gtest.h>
#include <strings.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/metrics/metric_value.h"
#include "tests/ada/gnat_xref.h"
#include "tests/ada/semantics/sample_project.h"
#include "tests/ada/xref_compare.h"
#include "tests/base/ci_skip.h"

namespace {

// The folder is only read; each test works on copies.
const std::string kSample = std::string(QORVEX_SAMPLES) + "/ada_calc";

// The five lists follow the member order of AdaDbFacts, and since they share one type the compiler
// would not notice two of them swapped. Within a list the lines must be in byte order, as
// adaDbFacts sorts them: "Calc  Ada Package" precedes "Calc.Internal  Ada Package" because a space
// sorts before a dot. Repeated lines count, so the three overloads of Shapes.Area need three equal
// metrics lines.
const AdaDbFacts &expectedFacts() {
  static const AdaDbFacts facts = {
      // units
      {"Calc  Ada Package", "Calc.Internal  Ada Package", "Calc.Registers  Ada Package", "Devices  Ada Package",
       "Main  Ada Procedure", "Shapes  Ada Package", "Stacks  Ada Generic Package", "Swap  Ada Generic Procedure",
       "Workers  Ada Package"},
      // subprograms: long name, kind, parent, parameters
      {
          "Calc.Accumulate  Ada Procedure  Calc  (Total: in out Value;Step: in Value)",
          "Calc.Add  Ada Function  Calc  (Left: Value;Right: Value)",
          "Calc.Checked  Ada Function Local  Calc  (Result: Integer)",
          "Calc.Internal.Count_Step  Ada Procedure  Calc.Internal  ()",
          "Calc.Multiply  Ada Function  Calc  (Left: Value;Right: Value)",
          "Calc.Multiply.Step  Ada Procedure Local  Calc.Multiply  (Times: in Integer)",
          "Calc.Registers.Clear  Ada Procedure  Calc.Registers  ()",
          "Calc.Registers.Recall  Ada Function  Calc.Registers  (From: Register)",
          "Calc.Registers.Store  Ada Procedure  Calc.Registers  (Into: in Register;Item: in Value)",
          // a subunit is the first entity of its own file
          "Calc.Report  Ada Procedure Local  calc-report.adb  (Total: in Value)",
          "Calc.Reset  Ada Procedure  Calc  (Total: out Value)",
          // pragma Import makes it and its parameters unresolved externals: no parameter of its own
          "Devices.Read_Port  Ada Unresolved External Function  Devices  ()",
          "Main  Ada Procedure  main.adb  ()",
          // an instance's subprograms are its own, with the actuals in place of the formals
          "Main.Count_Stacks.Depth  Ada Function  Main.Count_Stacks  ()",
          "Main.Count_Stacks.Pop  Ada Function  Main.Count_Stacks  ()",
          "Main.Count_Stacks.Push  Ada Procedure  Main.Count_Stacks  (X: in Natural)",
          "Main.Plus  Ada Function Local  Main  (Left: Value;Right: Value)",
          "Main.Show  Ada Procedure Local  Main  (Item: in Value)",
          "Main.Swap_Values  Ada Procedure Local  Main  (Left: in out Value;Right: in out Value)",
          "Main.Value_Stacks.Depth  Ada Function  Main.Value_Stacks  ()",
          "Main.Value_Stacks.Pop  Ada Function  Main.Value_Stacks  ()",
          "Main.Value_Stacks.Push  Ada Procedure  Main.Value_Stacks  (X: in Value)",
          "Shapes.Area  Ada Function  Shapes  (S: Rectangle)",
          "Shapes.Area  Ada Function  Shapes  (S: Shape)",
          "Shapes.Area  Ada Function  Shapes  (S: Square)",
          "Shapes.Move  Ada Procedure  Shapes  (S: in out Shape;DX: in Integer;DY: in Integer)",
          "Shapes.Total_Area  Ada Function  Shapes  (S: Shape'class)",  // a class-wide type's name is lower case
          "Stacks.Depth  Ada Function  Stacks  ()",
          "Stacks.Pop  Ada Function  Stacks  ()",
          "Stacks.Push  Ada Procedure  Stacks  (X: in Item)",
          // a library unit's parent is the file of its entity's primary record, the body's
          "Swap  Ada Generic Procedure  swap.adb  (Left: in out Element;Right: in out Element)",
          "Workers.Counter.Increment  Ada Procedure  Workers.Counter  ()",
          "Workers.Counter.Value  Ada Function  Workers.Counter  ()",
      },
      // calls: caller -> callee, where, kind
      {
          "Calc.Accumulate -> Calc.Add  calc.adb:35  Ada Call",
          "Calc.Accumulate -> Calc.Internal.Count_Step  calc.adb:36  Ada Call",
          "Calc.Accumulate -> Calc.Report  calc.adb:39  Ada Call",
          "Calc.Accumulate -> Calc.Reset  calc.adb:40  Ada Call",
          "Calc.Add -> Calc.Checked  calc.adb:17  Ada Call",
          "Calc.Multiply -> Calc.Checked  calc.adb:30  Ada Call",
          "Calc.Multiply -> Calc.Multiply.Step  calc.adb:29  Ada Call",
          "Calc.Registers.Clear -> Calc.Reset  calc-registers.adb:18  Ada Call",
          "Calc.Report -> Calc.Internal.Count_Step  calc-report.adb:7  Ada Call",
          "Main -> Calc.Accumulate  main.adb:27  Ada Call",
          // through the renaming Plus: the renamed function, and the renaming itself
          "Main -> Calc.Add  main.adb:28  Ada Call Indirect",
          "Main -> Calc.Multiply  main.adb:32  Ada Call",
          "Main -> Calc.Registers.Store  main.adb:32  Ada Call",
          "Main -> Calc.Reset  main.adb:38  Ada Call",
          "Main -> Main.Count_Stacks.Push  main.adb:31  Ada Call",
          "Main -> Main.Plus  main.adb:28  Ada Renamecall",
          "Main -> Main.Show  main.adb:30  Ada Call",
          "Main -> Main.Swap_Values  main.adb:29  Ada Call",
          "Main -> Main.Value_Stacks.Depth  main.adb:31  Ada Call",
          "Main -> Shapes.Move  main.adb:33  Ada Call",
          "Main -> Shapes.Total_Area  main.adb:34  Ada Call",
          "Main -> Workers.Counter.Increment  main.adb:35  Ada Call",
          "Main.Show -> Main.Value_Stacks.Push  main.adb:23  Ada Call",
          "Shapes.Total_Area -> Shapes.Area  shapes.adb:26  Ada Call Dispatch",
          "Workers.Worker -> Workers.Counter.Increment  workers.adb:10  Ada Call",
      },
      // with clauses
      {
          "Calc -> Calc.Internal  calc.adb:1  Ada With Needed Body",
          // the parent body withs it already
          "Calc.Report -> Calc.Internal  calc-report.adb:1  Ada With Redundant Body",
          "Main -> Calc  main.adb:1  Ada With Needed Body",
          "Main -> Calc.Registers  main.adb:2  Ada With Needed Body",
          "Main -> Shapes  main.adb:5  Ada With Needed Body",
          "Main -> Stacks  main.adb:3  Ada With Needed Body",
          "Main -> Swap  main.adb:4  Ada With Needed Body",
          "Main -> Workers  main.adb:6  Ada With Needed Body",
      },
      // metrics: Cyclomatic Essential CountPath Knots of every body (for loops and handlers count)
      {
          "Calc.Accumulate  2 1 2 1",
          "Calc.Add  1 1 1 0",
          "Calc.Checked  2 1 2 1",
          "Calc.Internal.Count_Step  1 1 1 0",
          "Calc.Multiply  1 1 1 0",
          "Calc.Multiply.Step  2 1 2 0",
          "Calc.Registers.Clear  2 1 2 0",
          "Calc.Registers.Recall  1 1 1 0",
          "Calc.Registers.Store  1 1 1 0",
          "Calc.Report  2 1 2 0",
          "Calc.Reset  1 1 1 0",
          "Main  2 1 2 1",
          "Main.Show  1 1 1 0",
          // an instance has the generic body's counts but no flow graph of its own
          "Main.Swap_Values  1 0 0 0",
          "Shapes.Area  1 1 1 0",
          "Shapes.Area  1 1 1 0",
          "Shapes.Area  1 1 1 0",
          "Shapes.Move  1 1 1 0",
          "Shapes.Total_Area  1 1 1 0",
          "Stacks.Depth  1 1 1 0",
          "Stacks.Pop  2 1 2 1",
          "Stacks.Push  1 1 1 0",
          "Swap  1 1 1 0",
          "Workers.Counter.Increment  1 1 1 0",
          "Workers.Counter.Value  1 1 1 0",
          "Workers.Worker  2 1 2 0",
      },
  };
  return facts;
}

// The control-flow events of each body, typed from its statements.
struct BodyEvents {
  // A name stands for all its overloads, so the one sequence for Shapes.Area has to fit each of
  // the three functions.
  const char *longName;
  std::vector<int> events;
};
using F = FlowGraph;
// Plain statements and calls leave no event, which is why Calc.Internal.Count_Step is just a begin
// and an end. Calc.Report and Calc.Checked both hold an if and have two paths, but only
// Calc.Checked, with its raise and return, has a knot.
const std::vector<BodyEvents> &bodyEvents() {
  const int B = F::AdaBlockBeginNode, E = F::EndAdaBlockNode;
  // Holds each name of the metrics table except Main.Swap_Values: that is an instance, with no
  // flow graph to compare.
  static const std::vector<BodyEvents> bodies = {
      {"Calc.Accumulate", {B, F::ExceptionWhenNode, E}},
      {"Calc.Add", {B, F::ReturnNode, E}},
      {"Calc.Checked", {B, F::IfNode, F::RaiseNode, F::EndIfNode, F::ReturnNode, E}},
      {"Calc.Internal.Count_Step", {B, E}},
      {"Calc.Multiply", {B, F::ReturnNode, E}},
      {"Calc.Multiply.Step", {B, F::WhileForNode, F::EndLoopNode, E}},
      {"Calc.Registers.Clear", {B, F::WhileForNode, F::EndLoopNode, E}},
      {"Calc.Registers.Recall", {B, F::ReturnNode, E}},
      {"Calc.Registers.Store", {B, E}},
      {"Calc.Report", {B, F::IfNode, F::EndIfNode, E}},
      {"Calc.Reset", {B, E}},
      {"Main", {B, F::ExceptionWhenNode, E}},
      {"Main.Show", {B, E}},
      {"Shapes.Area", {B, F::ReturnNode, E}},
      {"Shapes.Move", {B, E}},
      {"Shapes.Total_Area", {B, F::ReturnNode, E}},
      {"Stacks.Depth", {B, F::ReturnNode, E}},
      {"Stacks.Pop", {B, F::IfNode, F::RaiseNode, F::EndIfNode, F::ReturnNode, E}},
      {"Stacks.Push", {B, E}},
      {"Swap", {B, E}},
      {"Workers.Counter.Increment", {B, E}},
      {"Workers.Counter.Value", {B, F::ReturnNode, E}},
      {"Workers.Worker", {B, F::WhileForNode, F::EndLoopNode, E}},
  };
  return bodies;
}

// The three figures that come from the flow graph. Cyclomatic is left to the facts table.
struct Measures {
  int essential, paths, knots;
  bool operator==(const Measures &) const = default;
};
// Lets a failed comparison print the figures by name instead of as raw bytes.
std::ostream &operator<<(std::ostream &out, const Measures &m) {
  return out << "Essential " << m.essential << " CountPath " << m.paths << " Knots " << m.knots;
}

// What the writer computes of a graph, in its order.
Measures measured(const std::vector<int> &events) {
  FlowGraph graph;
  // Only the kind of each node is supplied; the other arguments stay null, so the measures
  // compared here rest on the sequence of kinds alone.
  for (int kind : events) graph.AddNode(kind, nullptr, nullptr, nullptr);
  // The result is dropped on purpose. The call is here to go through the same steps as the writer.
  graph.GetComplexity();
  Measures m{};
  // Paths and knots have to be read from the full graph, before the reduction below changes it.
  m.paths = graph.GetPathCount();
  m.knots = graph.GetKnots();
  graph.RemovePrimitives();
  // The same count on the reduced graph gives the essential complexity. Calc.Report has a
  // Cyclomatic of 2 from its if; with the if reduced away, Essential is 1.
  m.essential = graph.GetComplexity();
  return m;
}

// Returns the messages themselves, not a count, so that a failed comparison with an empty list
// shows them.
std::vector<AdaMessage> semanticReports(const AdaRunRecord &run) {
  std::vector<AdaMessage> reports;
  for (const AdaMessage &m : run.messages)
    if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING) reports.push_back(m);
  return reports;
}

TEST(AdaSampleProject, TheDatabaseHoldsTheFactsOfItsTables) {
  AdaSampleProject p(kSample);
  // A source added to the sample or removed from it stops the test here, before the tables are
  // compared with facts they were not written for.
  ASSERT_EQ(p.files.size(), 17u);
  // The argument true asks for a rebuild, so the facts come from a complete analysis.
  EXPECT_EQ(p.analyze(true), 0);
  EXPECT_EQ(semanticReports(p.run), std::vector<AdaMessage>{});
  // Has to follow the analysis, since it reads the database that is open. The lists are then
  // compared one by one, so a failure shows which table differs.
  const AdaDbFacts facts = adaDbFacts();
  EXPECT_EQ(facts.units, expectedFacts().units);
  EXPECT_EQ(facts.subprograms, expectedFacts().subprograms);
  EXPECT_EQ(facts.calls, expectedFacts().calls);
  EXPECT_EQ(facts.withs, expectedFacts().withs);
  EXPECT_EQ(facts.metrics, expectedFacts().metrics);
}

// Checks the stored measures in another way than the metrics table: they are computed afresh from
// the typed events and compared with what the database holds.
TEST(AdaSampleProject, EachBodysMeasuresAreThoseOfItsEventSequence) {
  AdaSampleProject p(kSample);
  // Asserted, because the loops below would otherwise read a database that was not filled.
  ASSERT_EQ(p.analyze(true), 0);
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  QdbMetric *essential = qdbMetricLookup("Essential"), *paths = qdbMetricLookup("CountPath"),
            *knots = qdbMetricLookup("Knots");
  for (const BodyEvents &body : bodyEvents()) {
    SCOPED_TRACE(body.longName);
    // Counts the entities compared for this name.
    int seen = 0;
    for (int32_t i = 0; i < count; i++) {
      // Overloads share a long name, so the loop goes on through all entities after a match. One
      // without an Essential value, such as a mere declaration, has nothing to compare.
      if (strcasecmp(qdbEntityNameLong(all[i]), body.longName) != 0 || !qdbMetricIsDefined(essential, all[i]))
        continue;
      const std::string kind = qdbKindNameLong(qdbEntityKind(all[i]));
      // These kinds stand for names whose body was not found, so an event sequence does not apply
      // to them.
      if (kind.find("Unresolved") != std::string::npos || kind.find("Unknown") != std::string::npos) continue;
      seen++;
      // The inner parentheses are needed: without them the macro would split its arguments at the
      // commas inside the braces.
      EXPECT_EQ((Measures{int(qdbMetricValue(all[i], essential)), int(qdbMetricValue(all[i], paths)),
                          int(qdbMetricValue(all[i], knots))}),
                measured(body.events));
    }
    // Without this check a misspelt name in the table would match no entity and pass with nothing
    // compared.
    EXPECT_GT(seen, 0);
  }
}

// The body of Calc touched: the update parses it, its subunit that depends on it, and the files those
// two depend on (the specs of Calc and Calc.Internal, and Standard), and the facts stay.
TEST(AdaSampleProject, AnUpdateAfterABodyIsTouchedParsesItAndItsDependents) {
  AdaSampleProject p(kSample);
  ASSERT_EQ(p.analyze(true), 0);
  // Taken before the file is touched, as the update works on the same database.
  const AdaDbFacts before = adaDbFacts();
  // Only the time of the copy changes, not its content, which is why the facts must come out the
  // same. The sample's own folder is left alone.
  std::filesystem::last_write_time(p.path("calc.adb"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3));
  // The argument false asks for an update in place of a rebuild.
  EXPECT_EQ(p.analyze(false), 0);
  // The whole map is compared, so a file parsed twice fails the test, and so does one that should
  // have been left alone. The absence of main.adb is part of the check: it calls into Calc but
  // does not depend on the body of Calc.
  EXPECT_EQ(p.run.parsed, (std::map<std::string, int>{{"calc-internal.ads", 1},
                                                     {"calc-report.adb", 1},
                                                     {"calc.adb", 1},
                                                     {"calc.ads", 1},
                                                     {"standard.ads", 1}}));
  EXPECT_EQ(semanticReports(p.run), std::vector<AdaMessage>{});
  // Compares all five lists at once, so anything lost or doubled by the update shows up.
  EXPECT_EQ(adaDbFacts(), before);
}

// gcc's cross-reference of the sample agrees with the database in every figure.
TEST(AdaSampleProject, GccsCrossReferenceAgrees) {
  // Comes first, so a skipped run does not analyse the project for nothing.
  if (!gnatAvailable()) SKIP_OR_FAIL_IN_CI("no gcc that compiles Ada was found (gnat-12)");
  AdaSampleProject p(kSample);
  ASSERT_EQ(p.analyze(true), 0);
  // Keeps gcc's output out of the folder with the copied sources.
  TempDir gcc;
  // The comparison goes by base names, while the project's list holds full paths.
  std::set<std::string> names;
  for (const std::string &f : p.files) names.insert(std::filesystem::path(f).filename().string());
  // The result lists the files gcc refused. It has to be empty, which is also why no file is
  // excluded from the comparison that follows.
  EXPECT_EQ(gnatCheck(gnatCompiledFiles(p.files), gcc.path(), {"-gnat95"}), std::vector<std::string>{});
  const XrefComparison c = compareWithGnat(gnatReadFolder(gcc.path()), names, {});
  // Demands no miss at all in any of the seven figures, where the test on the runtime accepts
  // percentages for some of them.
  for (const XrefFigure *f : {&c.units, &c.withs, &c.subprograms, &c.callRecall, &c.callPrecision, &c.flowMetrics,
                              &c.simpleEssential})
    EXPECT_EQ(f->misses, std::vector<std::string>{}) << c.summary();
  // A comparison that found nothing to compare would have no misses either. These lower bounds
  // make sure that gcc's data was really read; the calls table above has 25 entries.
  EXPECT_GT(c.callRecall.expected, 20u);
  EXPECT_GT(c.simpleEssential.expected, 15u);
}

}  // namespace
