// Reference walks of the object-oriented metrics. References are read
// straight from the file records of an entity's file-entities (primary first,
// each in stored order), which is the order the query interface hands them
// out in, without building a reference array per entity. Kind filters become
// membership tables over kind ids once per text. Every walk keeps a visited
// set, so a cycle of base or declare references cannot make it run forever.
#include "qdb/metrics/metric_oo.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"

namespace {

// A kind filter as a table over kind ids; a filter that selects nothing does not restrict.
class KindSet {
 public:
  explicit KindSet(const char *filter) {
    QdbKindList *list = qdbKindParse(filter);
    if (!list || list->count == 0) {
      qdbKindListFree(list);
      return;
    }
    all_ = false;
    low_ = *std::min_element(list->ids, list->ids + list->count);
    int32_t high = *std::max_element(list->ids, list->ids + list->count);
    bits_.assign(size_t(high - low_) + 1, 0);
    for (int32_t i = 0; i < list->count; i++) bits_[size_t(list->ids[i] - low_)] = 1;
    qdbKindListFree(list);
  }
  bool has(int32_t kind) const {
    if (all_) return true;
    int64_t at = int64_t(kind) - low_;
    return at >= 0 && at < int64_t(bits_.size()) && bits_[size_t(at)];
  }

 private:
  bool all_ = true;
  int32_t low_ = 0;
  std::vector<uint8_t> bits_;
};

// The table of a filter text, made once per text for the process (the kind registry never changes).
const KindSet &kinds(const char *filter) {
  static std::unordered_map<std::string, KindSet> cache;
  static const KindSet everything(nullptr);
  if (!filter) return everything;
  auto found = cache.find(filter);
  if (found == cache.end()) found = cache.emplace(filter, KindSet(filter)).first;
  return found->second;
}

int32_t kindOf(QdbEntity *entity) {
  return entity && entity->fentityCount > 0 ? entity->fentities[0]->kind : 0;
}

QdbEntity *parentOf(QdbEntity *entity) {
  QdbFEntity *primary = entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr;
  return primary && primary->parent ? primary->parent->entity : nullptr;
}

// Calls visit(stored reference, target entity) for each reference of the entity until it answers false.
template <typename Visit>
void forEachRef(QdbEntity *entity, Visit &&visit) {
  if (!entity) return;
  for (int32_t i = 0; i < entity->fentityCount; i++) {
    QdbFReference *list = nullptr;
    int32_t count = qdb_fEntityRefs(entity->fentities[i], &list);
    bool more = true;
    for (int32_t j = 0; j < count && more; j++)
      if (QdbEntity *target = list[j].entity ? list[j].entity->entity : nullptr) more = visit(list[j], target);
    qdb_fReferenceListFree(list);
    if (!more) return;
  }
}

// Adds the targets of matching references, each once, in first-met order.
struct TargetCollector {
  const KindSet &refs, &targets;
  std::vector<QdbEntity *> *out;
  std::unordered_set<QdbEntity *> seen;
  int count = 0;
  void take(const QdbFReference &ref, QdbEntity *target) {
    if (!refs.has(ref.kind) || !targets.has(kindOf(target)) || !seen.insert(target).second) return;
    count++;
    if (out) out->push_back(target);
  }
};

// The graph of base references reachable from a class, with each node's distinct successors.
struct BaseGraph {
  std::vector<QdbEntity *> nodes;
  std::vector<std::vector<int>> next;
  explicit BaseGraph(QdbEntity *start, const KindSet &base) {
    std::unordered_map<QdbEntity *, int> index{{start, 0}};
    nodes.push_back(start);
    for (size_t at = 0; at < nodes.size(); at++) {
      std::vector<int> successors;
      forEachRef(nodes[at], [&](const QdbFReference &ref, QdbEntity *target) {
        if (!base.has(ref.kind)) return true;
        auto [it, added] = index.emplace(target, int(nodes.size()));
        if (added) nodes.push_back(target);
        if (std::find(successors.begin(), successors.end(), it->second) == successors.end())
          successors.push_back(it->second);
        return true;
      });
      next.push_back(std::move(successors));
    }
  }
};

// Strongly connected components (iterative Tarjan); component[i] for every node.
std::vector<int> components(const BaseGraph &g, std::vector<int> *sizes) {
  const int n = int(g.nodes.size());
  std::vector<int> order(n, -1), low(n, 0), component(n, -1), stack;
  std::vector<std::pair<int, size_t>> calls;
  int counter = 0, found = 0;
  for (int root = 0; root < n; root++) {
    if (order[root] >= 0) continue;
    calls.push_back({root, 0});
    while (!calls.empty()) {
      auto &[v, edge] = calls.back();
      if (edge == 0 && order[v] < 0) {
        order[v] = low[v] = counter++;
        stack.push_back(v);
      }
      if (edge < g.next[v].size()) {
        int w = g.next[v][edge++];
        if (order[w] < 0) {
          calls.push_back({w, 0});
        } else if (component[w] < 0) {
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      if (low[v] == order[v]) {
        int size = 0, w;
        do {
          w = stack.back();
          stack.pop_back();
          component[w] = found;
          size++;
        } while (w != v);
        sizes->push_back(size);
        found++;
      }
      int done = v;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
    }
  }
  return component;
}

// Longest chain without repeats. Below a node that lies on no cycle nothing can reach back to the
// chain above it, so its depth is kept once found; inside a cycle the depth depends on the chain,
// and only the depth on entering a cycle from outside is kept. The search inside cycles (which
// only broken code has) stops growing after a fixed number of steps.
class DepthSearch {
 public:
  explicit DepthSearch(const BaseGraph &g) : g_(g), onChain_(g.nodes.size(), 0), memo_(g.nodes.size(), -1) {
    std::vector<int> sizes;
    component_ = components(g, &sizes);
    cyclic_.assign(g.nodes.size(), 0);
    for (size_t v = 0; v < g.nodes.size(); v++) {
      bool selfLoop = std::find(g.next[v].begin(), g.next[v].end(), int(v)) != g.next[v].end();
      cyclic_[v] = sizes[size_t(component_[v])] > 1 || selfLoop;
    }
  }
  // An explicit stack of the chain rather than recursion: a chain of bases (or a cycle) can be
  // as long as the database has classes.
  int depth(int start, bool entered) {
    if (known(start, entered)) return memo_[size_t(start)];
    std::vector<Frame> chain{{start, entered, 0, 0}};
    onChain_[size_t(start)] = 1;
    for (;;) {
      Frame &f = chain.back();
      const std::vector<int> &next = g_.next[size_t(f.v)];
      int descend = -1;
      bool enters = false;
      while (descend < 0 && f.edge < next.size()) {
        int w = next[f.edge++];
        if (onChain_[size_t(w)]) continue;
        enters = component_[size_t(w)] != component_[size_t(f.v)];
        if (cyclic_[size_t(w)] && !enters && ++steps_ > kStepLimit) {
          f.edge = next.size();
          break;
        }
        if (known(w, enters))
          f.best = std::max(f.best, 1 + memo_[size_t(w)]);
        else
          descend = w;
      }
      if (descend >= 0) {
        onChain_[size_t(descend)] = 1;
        chain.push_back({descend, enters, 0, 0});  // f is not used past this point
        continue;
      }
      onChain_[size_t(f.v)] = 0;
      if (!cyclic_[size_t(f.v)] || f.entered) memo_[size_t(f.v)] = f.best;
      const int best = f.best;
      chain.pop_back();
      if (chain.empty()) return best;
      chain.back().best = std::max(chain.back().best, 1 + best);
    }
  }

 private:
  struct Frame {
    int v;
    bool entered;  // reached from another component (or the start)
    size_t edge;   // the next successor to try
    int best;
  };
  // The depth below v is kept and holds for this way of reaching it.
  bool known(int v, bool entered) const {
    return (!cyclic_[size_t(v)] || entered) && memo_[size_t(v)] >= 0;
  }

  static constexpr int64_t kStepLimit = 1 << 20;
  const BaseGraph &g_;
  std::vector<int> component_;
  std::vector<uint8_t> cyclic_, onChain_;
  std::vector<int> memo_;
  int64_t steps_ = 0;
};

}  // namespace

int qdb_mTargets(QdbEntity *entity, const char *refKinds, const char *targetKinds, std::vector<QdbEntity *> *out) {
  TargetCollector collect{kinds(refKinds), kinds(targetKinds), out, {}};
  forEachRef(entity, [&](const QdbFReference &ref, QdbEntity *target) {
    collect.take(ref, target);
    return true;
  });
  return collect.count;
}

int qdb_mTargetCount(QdbEntity *entity, const char *refKinds, const char *targetKinds) {
  return qdb_mTargets(entity, refKinds, targetKinds, nullptr);
}

int qdb_mFileTargets(QdbEntity *file, const char *refKinds, const char *targetKinds, std::vector<QdbEntity *> *out) {
  if (!file || file->fentityCount == 0) return 0;
  TargetCollector collect{kinds(refKinds), kinds(targetKinds), out, {}};
  QdbFReference *list = nullptr;
  int32_t count = qdb_fFileRefs(file->fentities[0], -1, -1, &list);
  for (int32_t j = 0; j < count; j++)
    if (QdbEntity *target = list[j].entity ? list[j].entity->entity : nullptr) collect.take(list[j], target);
  qdb_fReferenceListFree(list);
  return collect.count;
}

int qdb_mClassClosure(QdbEntity *entity, const char *baseKinds, std::vector<QdbEntity *> *closure) {
  if (!entity) return 0;
  BaseGraph graph(entity, kinds(baseKinds));
  if (closure) closure->insert(closure->end(), graph.nodes.begin(), graph.nodes.end());
  return int(graph.nodes.size());
}

int qdb_mInheritanceDepth(QdbEntity *entity, const char *baseKinds) {
  if (!entity) return 0;
  BaseGraph graph(entity, kinds(baseKinds));
  DepthSearch search(graph);
  return search.depth(0, true);
}

int qdb_mCoupledClasses(QdbEntity *entity, const QdbCouplingRules *rules) {
  if (!entity || !rules) return 0;
  const KindSet &declare = kinds(rules->declareKinds), &use = kinds(rules->useKinds),
                &classes = kinds(rules->classKinds), &typed = kinds(rules->typedKinds);
  std::vector<QdbEntity *> closure;
  qdb_mClassClosure(entity, rules->baseKinds, &closure);
  const std::unordered_set<QdbEntity *> inClosure(closure.begin(), closure.end());

  std::vector<QdbEntity *> scope;
  qdb_mTargets(entity, rules->declareKinds, rules->memberKinds, &scope);
  std::unordered_set<QdbEntity *> listed(scope.begin(), scope.end());

  std::unordered_map<QdbEntity *, QdbEntity *> coupledOf;  // a target's class, or null
  auto typeOf = [&](QdbEntity *e) {
    QdbEntity *type = nullptr;
    forEachRef(e, [&](const QdbFReference &ref, QdbEntity *target) {
      if (!typed.has(ref.kind)) return true;
      type = target;
      return false;
    });
    return type;
  };
  auto classOf = [&](QdbEntity *t) {
    auto [it, added] = coupledOf.emplace(t, nullptr);
    if (!added) return it->second;
    QdbEntity *type = nullptr;
    QdbEntity *parent = parentOf(t);
    if (classes.has(kindOf(t))) {
      it->second = t;
    } else if (parent && classes.has(kindOf(parent))) {
      it->second = parent;
    } else if ((type = typeOf(t)) && classes.has(kindOf(type))) {
      it->second = type;
    } else if (type && (parent = parentOf(type)) && classes.has(kindOf(parent))) {
      it->second = parent;
    }
    return it->second;
  };

  std::unordered_set<QdbEntity *> coupled;
  std::unordered_set<QdbEntity *> usedHere;
  for (size_t at = 0; at < scope.size(); at++) {
    usedHere.clear();
    // One read of the entity's references serves both the scope walk and its uses.
    forEachRef(scope[at], [&](const QdbFReference &ref, QdbEntity *target) {
      if (declare.has(ref.kind) && listed.insert(target).second) scope.push_back(target);
      if (use.has(ref.kind) && usedHere.insert(target).second) {
        QdbEntity *c = classOf(target);
        if (c && !inClosure.count(c)) coupled.insert(c);
      }
      return true;
    });
    if (qdb_AbortCheck()) break;
  }
  return int(coupled.size());
}

double qdb_mLackOfCohesion(const std::vector<QdbEntity *> &data, const std::vector<QdbEntity *> &methods,
                           const char *useKinds, const char *useTargetKinds) {
  const double n = double(data.size()) * double(methods.size());
  if (n == 0) return 0;
  const std::unordered_set<QdbEntity *> isMethod(methods.begin(), methods.end());
  std::vector<QdbEntity *> users;
  double uses = 0;
  for (QdbEntity *d : data) {
    users.clear();
    qdb_mTargets(d, useKinds, useTargetKinds, &users);
    for (QdbEntity *u : users) uses += isMethod.count(u) ? 1 : 0;
  }
  return (1 - uses / n) * 100;
}
