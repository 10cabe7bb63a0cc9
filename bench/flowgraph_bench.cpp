// Control-flow graph measures on generated routines: 1000 sequential ifs,
// loops and ifs nested 200 deep, 100k straight statements, and 5000 gotos in
// both directions. Each iteration builds the graph outside the timing, then
// times the path count, the reduction and the essential knots after it, as the
// C/C++ analyser runs them per routine.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "qdb/metrics/flowgraph.h"

namespace {

using F = FlowGraph;

struct Event {
  int32_t kind;
  const char *statementLabels = nullptr;
  const char *gotoLabels = nullptr;
};

struct Routine {
  std::vector<std::string> labels;
  std::vector<Event> events;
};

Routine sequentialIfs(int n) {
  Routine r;
  for (int i = 0; i < n; i++) r.events.insert(r.events.end(), {{F::IfNode}, {F::PassiveNode}, {F::EndIfNode}});
  return r;
}

Routine nested(int depth) {
  Routine r;
  for (int i = 0; i < depth; i++) r.events.insert(r.events.end(), {{F::WhileForNode}, {F::IfNode}});
  r.events.push_back({F::PassiveNode});
  for (int i = 0; i < depth; i++) r.events.insert(r.events.end(), {{F::EndIfNode}, {F::EndLoopNode}});
  return r;
}

Routine straight(int n) {
  Routine r;
  r.events.assign(size_t(n), {F::PassiveNode});
  return r;
}

// Each goto sits in an if and goes to a label before or after it.
Routine gotos(int n) {
  Routine r;
  for (int i = 0; i < n; i++) r.labels.push_back(std::string("L").append(std::to_string(i)));
  for (int i = 0; i < n; i++) {
    r.events.insert(r.events.end(),
                    {{F::IfNode}, {F::GotoNode, nullptr, r.labels[size_t(i * 7919 % n)].c_str()}, {F::EndIfNode}});
    r.events.push_back({F::PassiveNode, r.labels[size_t(i)].c_str()});
  }
  return r;
}

void measure(benchmark::State &state, const Routine &routine) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<FlowGraph>();
    for (const Event &e : routine.events) g->AddNode(e.kind, e.statementLabels, e.gotoLabels, nullptr);
    g->EndRoutine();
    state.ResumeTiming();
    benchmark::DoNotOptimize(g->GetPathCount());
    g->RemovePrimitives();
    int32_t minimum, maximum;
    g->GetEssentialKnots(&minimum, &maximum);
    benchmark::DoNotOptimize(maximum);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(routine.events.size()));
}

void BM_SequentialIfs(benchmark::State &state) { measure(state, sequentialIfs(1000)); }
void BM_Nested(benchmark::State &state) { measure(state, nested(200)); }
void BM_Straight(benchmark::State &state) { measure(state, straight(100000)); }
void BM_Gotos(benchmark::State &state) { measure(state, gotos(5000)); }

BENCHMARK(BM_SequentialIfs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nested)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Straight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gotos)->Unit(benchmark::kMillisecond);

}  // namespace
