// Measures of a routine's control-flow graph: cyclomatic number, capped path
// count, knots and essential knots, and the reduction that cuts structured
// constructs out so that what remains measures the essential complexity.
// Building the graph is left to flowgraph.cpp. Every walk that the measures
// describe recursively runs on an explicit stack in the same visiting order,
// so routines of any length and nesting depth are measured without exhausting
// the machine stack.
#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "base/debug.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/metrics/flowgraph_internal.h"

namespace {

using Node = FlowGraphNode;

// The nodes a walk has met, marked by sequence number (unique within a graph and counted from 1): a walk
// meets few nodes, and a hash set paid a heap block for each. The marks of a routine of ordinary size fit
// in the set itself.
class NodeSet {
 public:
  NodeSet() = default;
  explicit NodeSet(const Node *n) { insert(n); }
  // True when n was not met before.
  bool insert(const Node *n) {
    uint8_t &mark = slot(indexOf(n));
    if (mark) return false;
    mark = 1;
    return true;
  }
  bool contains(const Node *n) const {
    const size_t i = indexOf(n);
    return i < size() && marks()[i];
  }
  void clear() { std::fill(marks(), marks() + size(), uint8_t(0)); }

 private:
  static constexpr size_t kInline = 128;
  static size_t indexOf(const Node *n) { return size_t(uint32_t(n->sequence)); }
  size_t size() const { return large_.empty() ? kInline : large_.size(); }
  const uint8_t *marks() const { return large_.empty() ? inline_ : large_.data(); }
  uint8_t *marks() { return large_.empty() ? inline_ : large_.data(); }
  uint8_t &slot(size_t i) {
    if (i >= size()) {
      std::vector<uint8_t> grown(std::max(i + 1, 2 * size()), 0);
      std::copy(marks(), marks() + size(), grown.begin());
      large_ = std::move(grown);
    }
    return marks()[i];
  }
  uint8_t inline_[kInline] = {};
  std::vector<uint8_t> large_;
};

constexpr int64_t kPathCap = 999999999;

// Kind classes of the path count.
enum : uint8_t { kCountingHead = 1, kCountingEnd = 2, kCountingJump = 4 };

constexpr std::array<uint8_t, 74> kKindClasses = [] {
  std::array<uint8_t, 74> classes{};
  for (int k : {0, 2, 5, 9, 10, 11, 12, 16, 21, 25, 39, 46, 50, 51, 52, 53, 54, 55, 58})
    classes[size_t(k)] |= kCountingHead;
  for (int k : {1, 4, 8, 15, 20, 24, 27, 49}) classes[size_t(k)] |= kCountingEnd;
  for (int k : {13, 28, 29, 30, 31, 32, 33, 59, 60, 61, 62}) classes[size_t(k)] |= kCountingJump;
  return classes;
}();

bool hasClass(const Node *n, uint8_t kindClass) {
  return n->kind >= 0 && n->kind < int32_t(kKindClasses.size()) &&
         (kKindClasses[size_t(n->kind)] & kindClass) != 0;
}

int32_t saturate(int64_t value) {
  return int32_t(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// ---- Edge lists ----

Node *nodeOf(const LsElement *e) { return static_cast<Node *>(e->datum); }
LsElement *firstOf(const LsList *list) { return list ? list->first : nullptr; }
int32_t countOf(const LsList *list) { return lsCount(list); }

Node *firstChild(const Node *n) {
  LsElement *e = firstOf(n->children);
  return e ? nodeOf(e) : nullptr;
}

// The entry at a position from 1, or null past the end.
Node *entryAt(const LsList *list, int32_t position) {
  LsElement *e = firstOf(list);
  while (e && --position > 0) e = e->next;
  return e ? nodeOf(e) : nullptr;
}

bool contains(const LsList *list, const Node *n) {
  for (LsElement *e = firstOf(list); e; e = e->next)
    if (e->datum == n) return true;
  return false;
}

// Removes the first entry that is n: its position, or 0 when there is none.
int32_t removeFirst(LsList *list, const Node *n) {
  int32_t position = 1;
  for (LsElement *e = firstOf(list); e; e = e->next, position++) {
    if (e->datum != n) continue;
    lsCBRemove(list, position, nullptr);
    return position;
  }
  return 0;
}

Node *firstRoot(const FlowGraph *graph) {
  LsElement *e = firstOf(graph->roots);
  return e ? nodeOf(e) : nullptr;
}

void trace(const char *line) {
  if (flowgraph::Tracing()) debugPrint(stdout, line);
}

// ---- Cyclomatic number ----

int32_t complexityFrom(Node *root) {
  std::vector<Node *> queue{root};
  NodeSet visited(root);
  int64_t sum = 0;
  for (size_t i = 0; i < queue.size(); i++) {
    int64_t k = 0;
    for (LsElement *e = firstOf(queue[i]->children); e; e = e->next) {
      k++;
      if (visited.insert(nodeOf(e))) queue.push_back(nodeOf(e));
    }
    if (k > 0) sum += k - 1;
  }
  return saturate(sum + 1);
}

// ---- Path count ----

// A product or a factor that would pass the cap is the cap.
int64_t capped(int64_t value) { return std::min(value, kPathCap); }

// One count between a start and its two stop nodes. While the branches of a
// construct head are summed, head names it and branch is its next child.
struct PathFrame {
  Node *node;
  Node *stop1, *stop2;
  int64_t product;
  Node *head;
  LsElement *branch;
  int64_t sum;
};

class PathCounter {
 public:
  int32_t Count(Node *start, Node *stop1, Node *stop2) {
    int64_t result = 1;
    if (!Enter(start, stop1, stop2, &result)) return int32_t(result);
    while (!frames_.empty()) {
      if (frames_.back().head && SumNextBranch()) continue;
      PathFrame &f = frames_.back();
      if (Walk(f)) continue;
      result = f.product;
      frames_.pop_back();
      if (!frames_.empty()) frames_.back().sum += result;
    }
    return int32_t(result);
  }

 private:
  NodeSet visited_;  // shared by every count inside this one
  std::vector<PathFrame> frames_;

  // Starts a count: false with its result when it ends at once.
  bool Enter(Node *start, Node *stop1, Node *stop2, int64_t *result) {
    if (!start || visited_.contains(start) || hasClass(start, kCountingEnd)) {
      *result = 1;
      return false;
    }
    visited_.insert(start);
    frames_.push_back({start, stop1, stop2, 1, nullptr, nullptr, 0});
    return true;
  }

  // Counts the next branch of the head on top; once the branches are done or
  // their sum reached the cap, multiplies it in and goes on after the construct.
  bool SumNextBranch() {
    PathFrame &f = frames_.back();
    Node *head = f.head;
    if (f.branch && f.sum < kPathCap) {
      Node *child = nodeOf(f.branch);
      f.branch = f.branch->next;
      int64_t result;
      if (!Enter(child, head->construct->continueTarget, head->construct->exitTarget, &result))
        frames_.back().sum += result;
      return true;
    }
    if (f.sum != 0) f.product = capped(f.product * capped(f.sum));
    f.node = head->construct->exitTarget;
    f.head = nullptr;
    return false;
  }

  static bool isStop(const PathFrame &f, const Node *n) { return n == f.stop1 || n == f.stop2; }

  // Follows nodes with one successor up to the next decision, jump or stop.
  static bool walksOn(const PathFrame &f, const Node *node) {
    return node && !isStop(f, node) && !hasClass(node, kCountingHead | kCountingJump) &&
           node->kind != FlowGraph::ExitWhenNode;
  }
  static Node *StraightWalk(const PathFrame &f, Node *node) {
    // Most walks end within a few steps, and a cycle needs at least as many steps as it has nodes: short
    // walks keep no set, a long one walks again from its start noting what it passed.
    constexpr int kUnchecked = 64;
    Node *start = node;
    for (int steps = 0; walksOn(f, node); steps++) {
      if (steps == kUnchecked) break;
      node = countOf(node->children) == 1 ? firstChild(node) : nullptr;
    }
    if (!walksOn(f, node)) return node;
    node = start;
    NodeSet seen(node);
    while (walksOn(f, node)) {
      Node *next = countOf(node->children) == 1 ? firstChild(node) : nullptr;
      node = next && !seen.insert(next) ? nullptr : next;  // a cycle ends the walk
    }
    return node;
  }

  // Multiplies up the walk from f.node: true when it stopped at a construct
  // head whose branches are to be summed first, false when the count is done.
  bool Walk(PathFrame &f) {
    while (f.node && !isStop(f, f.node) && f.product < kPathCap) {
      Node *n = StraightWalk(f, f.node);
      if (n && hasClass(n, kCountingHead) && n->construct && n->construct->continueTarget) {
        f.head = n;
        f.branch = firstOf(n->children);
        f.sum = 0;
        return true;
      }
      if (n && n->kind == FlowGraph::ExitWhenNode) {
        f.product = capped(f.product * 2);
        f.node = firstChild(n);
      } else {
        f.node = nullptr;
      }
    }
    return false;
  }
};

// ---- Jumps and knots ----

struct Jump {
  Node *from, *to;
};

// Edges between nodes that are not neighbours in order, breadth first from root.
std::vector<Jump> collectJumps(Node *root) {
  std::vector<Jump> jumps;
  std::vector<Node *> queue{root};
  NodeSet visited(root);
  for (size_t i = 0; i < queue.size(); i++) {
    Node *n = queue[i];
    for (LsElement *e = firstOf(n->children); e; e = e->next) {
      Node *c = nodeOf(e);
      if (visited.insert(c)) queue.push_back(c);
      Node *t = c->kind == FlowGraph::PassiveImplicitNode && countOf(c->children) == 1 ? firstChild(c) : c;
      if (t->order != n->order + 1 && n->order != t->order + 1) jumps.push_back({n, t});
    }
  }
  return jumps;
}

// Pairs p, q with lo(p) < lo(q) < hi(p) < hi(q): taken in order of lo, each q
// counts the earlier jumps whose hi lies strictly inside it, in a Fenwick tree
// over the distinct hi values.
int64_t countCrossings(const std::vector<Jump> &jumps) {
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (const Jump &j : jumps) {
    auto [lo, hi] = std::minmax(j.from->order, j.to->order);
    if (lo < hi) spans.emplace_back(lo, hi);  // a jump to itself crosses nothing
  }
  std::sort(spans.begin(), spans.end());
  std::vector<int32_t> his;
  for (auto &s : spans) his.push_back(s.second);
  std::sort(his.begin(), his.end());
  his.erase(std::unique(his.begin(), his.end()), his.end());

  std::vector<int64_t> tree(his.size() + 1, 0);
  auto indexOf = [&](int32_t hi) { return size_t(std::lower_bound(his.begin(), his.end(), hi) - his.begin()); };
  auto add = [&](size_t i) {
    for (i++; i < tree.size(); i += i & -i) tree[i]++;
  };
  auto below = [&](size_t i) {  // entries at indexes before i
    int64_t n = 0;
    for (; i > 0; i -= i & -i) n += tree[i];
    return n;
  };

  int64_t crossings = 0;
  for (size_t group = 0; group < spans.size();) {
    size_t end = group;
    while (end < spans.size() && spans[end].first == spans[group].first) end++;
    for (size_t q = group; q < end; q++) {
      auto [lo, hi] = spans[q];
      size_t from = size_t(std::upper_bound(his.begin(), his.end(), lo) - his.begin());
      size_t to = indexOf(hi);
      if (from < to) crossings += below(to) - below(from);
    }
    for (size_t q = group; q < end; q++) add(indexOf(spans[q].second));
    group = end;
  }
  return crossings;
}

// What the endpoints' other edges add to the knots of one jump.
int64_t extraKnots(const Jump &j) {
  const int32_t a = j.from->order, b = j.to->order;
  int64_t n = 0;
  if (a < b) {
    for (LsElement *e = firstOf(j.from->parents); e; e = e->next)
      n += a < nodeOf(e)->order && nodeOf(e)->order < b;
    for (LsElement *e = firstOf(j.to->children); e; e = e->next)
      n += a < nodeOf(e)->order && nodeOf(e)->order < b;
  } else if (a > b) {
    for (LsElement *e = firstOf(j.to->children); e; e = e->next)
      n += nodeOf(e)->order < b || nodeOf(e)->order > a;
    for (LsElement *e = firstOf(j.from->parents); e; e = e->next)
      n += nodeOf(e)->order > a || nodeOf(e)->order < b;
  }
  return n;
}

// ---- Reduction ----

// A pattern matched at a node: after the piece it leaves A, before it stands B,
// after it comes C (null when the piece leads nowhere).
struct Match {
  Node *a, *b, *c;
};

bool matchSequence(Node *n, Match *m) {
  if (countOf(n->parents) != 1 || countOf(n->children) != 1 || firstChild(n) == n) return false;
  *m = {n, entryAt(n->parents, 1), firstChild(n)};
  return true;
}

bool matchDecision(Node *n, Match *m) {
  const int32_t k = countOf(n->children);
  if (countOf(n->parents) != 1 || k < 2) return false;
  Node *join = nullptr;
  for (LsElement *e = firstOf(n->children); e; e = e->next) {
    Node *c = nodeOf(e);
    const int32_t parents = countOf(c->parents), children = countOf(c->children);
    if (parents < 1 || children > 1) return false;
    Node *j = parents == 1 && children == 1 ? firstChild(c) : c;
    if (join && j != join) return false;
    join = j;
  }
  if (countOf(join->children) > 1 || countOf(join->parents) != k) return false;
  *m = {join, entryAt(n->parents, 1), firstChild(join)};
  return true;
}

// B of the loop patterns: n's first parent unless it lies inside the loop.
Node *loopEntry(Node *n, Node *inside1, Node *inside2) {
  Node *first = entryAt(n->parents, 1);
  return first == inside1 || first == inside2 ? entryAt(n->parents, 2) : first;
}

bool matchTestFirstLoop(Node *n, Match *m) {
  if (countOf(n->parents) != 2 || countOf(n->children) != 2) return false;
  Node *first = entryAt(n->children, 1), *second = entryAt(n->children, 2);
  if (countOf(first->parents) != 1 || countOf(second->parents) != 1) return false;
  Node *exit;
  if (countOf(first->children) == 1 && firstChild(first) == n)
    exit = second;
  else if (countOf(second->children) == 1 && firstChild(second) == n)
    exit = first;
  else
    return false;
  *m = {n, loopEntry(n, first, second), exit};
  return true;
}

bool matchTestLastLoop(Node *n, Match *m) {
  if (countOf(n->parents) != 2 || countOf(n->children) != 1) return false;
  Node *last = firstChild(n);
  if (countOf(last->parents) != 1 || countOf(last->children) != 2) return false;
  Node *first = entryAt(last->children, 1), *second = entryAt(last->children, 2);
  if (first != n && second != n) return false;
  *m = {last, loopEntry(n, last, last), first == n ? second : first};
  return true;
}

bool matchDeadEnds(Node *n, Match *m) {
  if (countOf(n->parents) != 1 || countOf(n->children) < 2) return false;
  Node *first = firstChild(n);
  for (LsElement *e = firstOf(n->children); e; e = e->next) {
    if (e != n->children->first && nodeOf(e) == first) return false;
    if (countOf(nodeOf(e)->children) > 0) return false;
  }
  *m = {n, entryAt(n->parents, 1), nullptr};
  return true;
}

bool matchPattern(Node *n, Match *m) {
  return n && (matchSequence(n, m) || matchDecision(n, m) || matchTestFirstLoop(n, m) ||
               matchTestLastLoop(n, m) || matchDeadEnds(n, m));
}

// Leaves the matched piece intact but unreachable: B leads straight to C.
void collapse(Node *n, const Match &m) {
  int32_t position = LS_LAST;
  if (contains(n->parents, m.b) && contains(m.b->children, n)) {
    removeFirst(n->parents, m.b);
    position = removeFirst(m.b->children, n);
  }
  if (m.c) removeFirst(m.c->parents, m.a);
  if (m.c) removeFirst(m.a->children, m.c);
  if (m.c && m.c != m.b) flowgraph::AddEdge(m.b, m.c, position);
}

// One reduction pass, depth first from the root with the children taken by
// position as the lists stand after each child's pass.
class Reducer {
 public:
  bool Pass(Node *root) {
    visited_.clear();
    frames_.clear();
    bool changed = false;
    if (!Enter(root, &changed)) return changed;
    while (!frames_.empty()) {
      Frame &f = frames_.back();
      if (f.position <= countOf(f.node->children)) {
        Node *child = entryAt(f.node->children, f.position++);
        bool childChanged = false;
        if (!Enter(child, &childChanged)) frames_.back().changed |= childChanged;
        continue;
      }
      changed = f.changed;
      frames_.pop_back();
      if (!frames_.empty()) frames_.back().changed |= changed;
    }
    return changed;
  }

 private:
  struct Frame {
    Node *node;
    int32_t position;  // of the next child
    bool changed;
  };
  NodeSet visited_;
  std::vector<Frame> frames_;

  // The collapses at n and on either side of the piece: false with the
  // change when the walk does not go on to children.
  bool Enter(Node *n, bool *changed) {
    *changed = false;
    if (!n || !visited_.insert(n)) return false;
    Match match;
    if (matchPattern(n, &match)) {
      collapse(n, match);
      *changed = true;
      Match last = match, next;
      for (Node *m = last.c; matchPattern(m, &next); m = last.c) {
        collapse(m, next);
        last = next;
      }
      for (Node *m = last.b; matchPattern(m, &next); m = last.b) {
        collapse(m, next);
        last = next;
      }
      if (!last.c) return false;
      n = last.c;
    }
    frames_.push_back({n, 1, *changed});
    return true;
  }
};

// Cuts the starts after the first that nothing reaches, and their edges.
void detachUnreachableStarts(LsList *roots) {
  while (countOf(roots) > 1) {
    Node *s = entryAt(roots, 2);
    if (countOf(s->parents) == 0) {
      while (countOf(s->children) > 0) {
        Node *c = firstChild(s);
        removeFirst(c->parents, s);
        lsCBRemove(s->children, LS_FIRST, nullptr);
        if (countOf(c->parents) == 0) lsAdd(roots, LS_LAST, c);
      }
    }
    lsCBRemove(roots, 2, nullptr);
  }
}

// Gives the nodes reached from root the orders 1, 2 ... by sequence number.
void renumber(Node *root) {
  std::vector<Node *> reached, stack{root};
  NodeSet visited(root);
  while (!stack.empty()) {
    Node *n = stack.back();
    stack.pop_back();
    reached.push_back(n);
    for (LsElement *e = firstOf(n->children); e; e = e->next)
      if (visited.insert(nodeOf(e))) stack.push_back(nodeOf(e));
  }
  std::sort(reached.begin(), reached.end(), [](const Node *x, const Node *y) { return x->sequence < y->sequence; });
  int32_t order = 0;
  for (Node *n : reached) n->order = ++order;
}

}  // namespace

int32_t FlowGraph::GetComplexity() {
  if (flowgraph::Disabled()) return 0;
  trace("GetComplexity Start\n");
  if (!exitNode) EndRoutine();
  Node *root = firstRoot(this);
  const int32_t complexity = root ? complexityFrom(root) : 0;
  trace("GetComplexity End\n");
  return complexity;
}

int32_t FlowGraph::GetPathCount() {
  if (flowgraph::Disabled()) return 0;
  trace("GetPathCount Start\n");
  if (!exitNode) EndRoutine();
  Node *root = firstRoot(this);
  const int32_t paths = root ? PathCounter().Count(root, exitNode, exitNode) : 0;
  trace("GetPathCount End\n");
  return paths;
}

int32_t FlowGraph::GetKnots() {
  Node *root = firstRoot(this);
  return root ? saturate(countCrossings(collectJumps(root))) : 0;
}

void FlowGraph::GetEssentialKnots(int32_t *minimum, int32_t *maximum) {
  Node *root = firstRoot(this);
  if (!root) {
    *minimum = *maximum = 0;
    return;
  }
  const std::vector<Jump> jumps = collectJumps(root);
  const int64_t knots = countCrossings(jumps);
  int64_t extra = 0;
  for (const Jump &j : jumps) extra += extraKnots(j);
  *minimum = saturate(knots);
  *maximum = saturate(knots + extra);
}

void FlowGraph::RemovePrimitives() {
  if (flowgraph::Disabled()) return;
  trace("RemovePrimitives Start\n");
  detachUnreachableStarts(roots);
  if (Node *root = firstRoot(this)) {
    if (flowgraph::Tracing()) flowgraph::Dump(root);
    Reducer reducer;  // one for every pass: its set and stack keep their room
    while (reducer.Pass(root)) {
    }
    renumber(root);
    if (flowgraph::Tracing()) {
      debugPrint(stdout, "\nAFTER REDUCTION\n");
      flowgraph::Dump(root);
    }
  }
  trace("RemovePrimitives End\n");
}
