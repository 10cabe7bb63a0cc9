// Tree views over small call graphs: a C database of functions and the calls
// between them (written in the order given), the view file "c.cfg" with the
// "Calls" and "Callers" Tree views and their options, and a tree shown as
// text lines for comparisons.
//
//   TreeFixture t({"main", "a"}, {{"main", "a"}});
//   Diagram *d = t.diagram("main", {{"Layout", "NonCrossing"}});
//   EXPECT_EQ(treeLines(d), (std::vector<std::string>{"main 1 +", "a 2"}));
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/list.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/recording_host.h"
#include "tests/qgraph/view_files.h"

// The views of the tests: the options pick the level, the layout and duplicate subtrees.
inline const char *const kTreeViews =
    "OPTION \"Level\" = \"All Levels\" { Level: 0; }\n"
    "OPTION \"Level\" = \"1 Level\" { Level: 1; }\n"
    "OPTION \"Level\" = \"2 Levels\" { Level: 2; }\n"
    "OPTION \"Layout\" = \"Crossing\" { Layout: Crossing; }\n"
    "OPTION \"Layout\" = \"NonCrossing\" { Layout: NonCrossing; }\n"
    "OPTION \"Duplicates\" = \"On\" { DuplicateSubtrees: 1; }\n"
    "OPTION \"Duplicates\" = \"Off\" { DuplicateSubtrees: 0; }\n"
    "OPTION \"Virtual\" = \"Off\" { VirtualCall: False; }\n"
    "OPTION \"Virtual\" = \"On\" { VirtualCall: True; }\n"
    "Tree VIEW \"Calls\" { StartEntity: c function; Relation: c call; Entity: c function; }\n"
    "Tree VIEW \"Callers\" { StartEntity: c function; Relation: c callby ~virtual; Entity: c function;\n"
    "  VirtualCallby: True; }\n";

struct Call {
  const char *from, *to;
  const char *kind = "c call";
};

class TreeFixture {
 public:
  // Functions in the order given, then the calls in the order given; language 3 is C, 4 C++.
  TreeFixture(const std::vector<std::string> &functions, const std::vector<Call> &calls, int language = 3,
              const char *views = kTreeViews)
      : db(language) {
    home.write("c.cfg", views);
    writeCalls(functions, calls);
    kindSignalDbOpen();
    EXPECT_EQ(home.reload(), 0);
  }
  ~TreeFixture() { diagListClear(); }

  void writeCalls(const std::vector<std::string> &functions, const std::vector<Call> &calls) {
    db.begin();
    db.file("calls.c", "c code file");
    std::unordered_map<std::string, QdbWEntity *> made;
    for (const std::string &name : functions) made[name] = db.entity(name.c_str(), "c function");
    auto find = [&](const char *name) -> QdbWEntity * {
      auto found = made.find(name);
      if (found != made.end()) return found->second;
      ADD_FAILURE() << "no function " << name;
      return nullptr;
    };
    std::unordered_map<std::string, int32_t> kinds;  // looked up once: long chains write many calls
    int line = 1;
    for (const Call &call : calls) {
      auto kind = kinds.try_emplace(call.kind, 0).first;
      if (!kind->second) kind->second = kindId(call.kind);
      qdbWriteReference(find(call.from), find(call.to), kind->second, line++, 1, nullptr, 0);
    }
    db.endFile();
    db.end();
  }

  ViewConfig *view(const char *name, QdbEntity *entity) { return viewlogConfigForEntity(viewlogLookup(name), entity); }

  // A diagram of the view at the function, with options set before it is built and laid out.
  Diagram *diagram(const char *function, const std::vector<std::pair<const char *, const char *>> &options = {},
                   const char *viewName = "Calls", DiagHost *host = nullptr) {
    QdbEntity *entity = dbEntity(function);
    EXPECT_NE(entity, nullptr) << function;
    Diagram *d = diagNew(view(viewName, entity), entity, nullptr, host ? host : new RecordingHost, 0);
    for (auto &[name, value] : options) diagOptionSet(d, name, value);
    diagReload(d, 0);
    return d;
  }

  ViewHome home;
  DbFixture db;
};

inline std::string nodeName(TreeDiagNode *node) { return node ? qdbEntityName(node->entity) : "none"; }

// The node of the entity after skipping the given number of its nodes, in creation order.
inline TreeDiagNode *nodeOf(Diagram *diagram, const char *name, int skip = 0) {
  for (LsElement *e = diagram->tree->nodes->first; e; e = e->next) {
    auto *n = static_cast<TreeDiagNode *>(e->datum);
    if (nodeName(n) == name && skip-- == 0) return n;
  }
  ADD_FAILURE() << "no node " << name;
  return nullptr;
}

// One line per node in creation order: name, depth, "dup=<name>" for a duplicate, "stopped",
// "dispatch" for a dispatch node, "hidden", then the expand state: "+" expanded, "-" collapsed.
inline std::vector<std::string> treeLines(Diagram *diagram) {
  std::vector<std::string> lines;
  TreeDiagram *tree = diagram ? diagram->tree : nullptr;
  for (LsElement *e = tree && tree->nodes ? tree->nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    std::string line = nodeName(node) + " " + std::to_string(node->depth);
    if (node->duplicateOf) line += " dup=" + nodeName(node->duplicateOf);
    if (node->stopped) line += " stopped";
    if (node->dispatchKind) line += " dispatch";
    if (node->hidden) line += " hidden";
    if (node->expandState == TREE_EXPANDED) line += " +";
    if (node->expandState == TREE_COLLAPSED) line += " -";
    lines.push_back(line);
  }
  return lines;
}

// One "from>to" per relation in creation order; node numbers (from 1, creation order) tell nodes
// of one entity apart: "main>a#2".
inline std::vector<std::string> relationLines(Diagram *diagram) {
  std::vector<std::string> lines;
  TreeDiagram *tree = diagram ? diagram->tree : nullptr;
  if (!tree || !tree->relations) return lines;
  auto number = [&](TreeDiagNode *node) {
    int n = 1;
    for (LsElement *e = tree->nodes->first; e && e->datum != node; e = e->next) n++;
    return n;
  };
  for (LsElement *e = tree->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    lines.push_back(nodeName(r->from) + ">" + nodeName(r->to) + "#" + std::to_string(number(r->to)));
  }
  return lines;
}
