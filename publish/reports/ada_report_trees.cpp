// The Ada tree reports: the declaration tree of each library unit, the
// invocation and with trees with their cycle and repeat marks, and the two
// simple trees of one level. An invocation or with tree keeps one record per
// entity met in the report, so a subtree written more often than the limit
// allows is shown once more with a mark and a reference to its first
// expansion instead of again; the entities on the current path cut cycles.
// Both tables are hashed by entity, and an entity's texts and children are
// read once per report: each step costs the same however large the call
// graph is, and a repeated node reads nothing from the database.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "publish/reports/ada_report_html.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_state.h"
#include "publish/reports/ada_report_text.h"
#include "publish/reports/ada_report_writers.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/reference.h"

namespace {

// The entities of the entity's references of the kinds (to entities of the kinds), one per target.
std::vector<QdbEntity *> targets(QdbEntity *entity, const char *referenceKinds, const char *entityKinds = nullptr) {
  QdbReference **refs = nullptr;
  qdbEntityRefsFilter(entity, referenceKinds, entityKinds, 1, &refs);
  std::vector<QdbEntity *> found;
  for (int32_t i = 0; refs && refs[i]; i++) found.push_back(qdbReferenceEntity(refs[i]));
  qdbListReferenceFree(refs);
  return found;
}

void treeClose(int level) {
  if (report_TextOut()) report_Counted(reporttextTreeClose(level));
  if (report_HtmlOut()) report_Counted(reporthtmlTreeEnd(level));
}

// A child's subtree has been written: close its level and tell the progress.
void childDone(int level) {
  treeClose(level);
  report_Progress(0);
}

// --- declaration tree ---

void declNode(QdbEntity *unit, int level, const char *part) {
  std::string name = level == 0 ? rep_EntityLongNameText(unit) : rep_EntityShortNameText(unit);
  std::string profile = rep_ProfileText(unit), kind = rep_EntityKindText(unit);
  if (report_TextOut()) report_Counted(reporttextDeclNode(level, name.c_str(), profile.c_str(), kind.c_str(), part));
  if (report_HtmlOut())
    report_Counted(reporthtmlDeclNode(level, unit, name.c_str(), profile.c_str(), kind.c_str(), part));
  if (level != 0) treeClose(level);
  report_Progress(0);
}

// The units on the current path. A unit cannot declare itself, so a child on the path comes only from a
// damaged database; it is left out rather than walked for ever.
using DeclPath = std::unordered_set<QdbEntity *>;

void travSpec(DeclPath &path, QdbEntity *unit, int level);
void travBody(DeclPath &path, QdbEntity *unit, int level);

void children(DeclPath &path, QdbEntity *unit, int level, const char *referenceKinds, const char *entityKinds,
              void (*walk)(DeclPath &, QdbEntity *, int)) {
  for (QdbEntity *child : targets(unit, referenceKinds, entityKinds)) {
    if (path.count(child)) continue;
    walk(path, child, level + 1);
    childDone(level + 1);
  }
}

void travSpec(DeclPath &path, QdbEntity *unit, int level) {
  declNode(unit, level, "spec");
  path.insert(unit);
  children(path, unit, level, "declare spec,declare instance",
           "function ~local,procedure ~local,package ~local,task ~local,protected ~local,entry ~local", travSpec);
  path.erase(unit);
}

void travBody(DeclPath &path, QdbEntity *unit, int level) {
  declNode(unit, level, "body");
  path.insert(unit);
  children(path, unit, level, "declare spec,declare instance",
           "local function,local procedure,local package,local task,local protected,local entry", travSpec);
  children(path, unit, level, "declare body", "function,procedure,package,task,protected,entry", travBody);
  path.erase(unit);
}

// --- invocation and with trees ---

// What the walk knows of an entity: its record, and its node's texts and children, read once per report.
struct TreeNode {
  SubtreeRecord record;
  bool instance = false;
  std::vector<QdbEntity *> children;
  std::string name, profile;
};

struct TreeWalk {
  bool with;  // the with tree: with references, long names, no profiles, no instances
  int limit;
  std::unordered_map<QdbEntity *, TreeNode> nodes;
  std::unordered_set<QdbEntity *> path;
};

TreeNode &nodeOf(TreeWalk &walk, QdbEntity *e) {
  auto [slot, made] = walk.nodes.try_emplace(e);
  TreeNode &node = slot->second;
  if (!made) return node;
  node.record.textPage = reporttext_PageNumber();
  if (walk.with) {
    node.children = targets(e, "with");
    node.name = rep_EntityLongNameText(e);
    return node;
  }
  std::vector<QdbEntity *> generics;
  if (reportHasRef(e, "instanceof")) generics = targets(e, "instanceof");
  node.instance = !generics.empty();
  node.children = targets(node.instance ? generics.front() : e, "call");  // an instance shows its generic's calls
  node.name = rep_EntityNameText(e);
  node.profile = rep_ProfileText(e);
  return node;
}

void travRoot(TreeWalk &walk, QdbEntity *e, int level, bool cycle) {
  TreeNode &node = nodeOf(walk, e);
  SubtreeRecord &record = node.record;
  record.visits++;
  bool added = walk.path.insert(e).second;
  bool repeated = record.visits > walk.limit && walk.limit > 0 && !node.children.empty() && !cycle;
  bool leaf = repeated || node.children.empty() || cycle;

  const char *name = node.name.c_str(), *profile = node.profile.c_str();
  if (report_TextOut())
    report_Counted(walk.with
                       ? reporttextWithNode(level, name, cycle, repeated, record.textPage)
                       : reporttextInvNode(level, name, profile, cycle, node.instance, repeated, record.textPage));
  if (report_HtmlOut()) {
    if (walk.with)
      report_Counted(leaf ? reporthtmlWithLeaf(level, e, name, cycle, repeated, &record)
                          : reporthtmlWithSubtree(level, e, name, &record));
    else
      report_Counted(leaf ? reporthtmlInvLeaf(level, e, name, profile, cycle, node.instance, repeated, &record)
                          : reporthtmlInvSubtree(level, e, name, profile, node.instance, &record));
  }
  if (level != 0) treeClose(level);
  report_Progress(0);

  if (!repeated && !cycle)
    for (QdbEntity *child : node.children) {  // the node stays put while the table grows
      if (report_Stopped()) break;
      travRoot(walk, child, level + 1, walk.path.count(child) != 0);
      childDone(level + 1);
    }
  if (added) walk.path.erase(e);
}

void writeTree(int report, LsList *roots, bool with, int limit) {
  TreeWalk walk{with, limit, {}, {}};
  report_ReportOpen(report, true, true);
  for (LsElement *e = roots ? roots->first : nullptr; e && !report_Stopped(); e = e->next) {
    walk.path.clear();
    travRoot(walk, static_cast<QdbEntity *>(e->datum), 0, false);
  }
  report_ReportClose(report, true);
}

// --- simple trees ---

void simpleNode(int level, QdbEntity *entity, bool with) {
  std::string name = with ? rep_EntityLongNameText(entity) : rep_EntityNameText(entity);
  std::string profile = with ? std::string() : rep_ProfileText(entity);
  if (report_TextOut())
    report_Counted(with ? reporttextSimpleWithNode(level, name.c_str())
                        : reporttextSimpleInvNode(level, name.c_str(), profile.c_str()));
  if (report_HtmlOut()) report_Counted(reporthtmlSimpleNode(level, entity, name.c_str(), profile.c_str()));
}

void writeSimpleTree(int report, LsList *units, bool with) {
  report_WriteReport(
      report, units,
      [with](QdbEntity *unit) {
        simpleNode(0, unit, with);
        for (QdbEntity *target : targets(unit, with ? "with" : "call")) simpleNode(1, target, with);
        treeClose(1);
      },
      true);
}

}  // namespace

int report_genDeclarationTree(LsList *entities) {
  report_ReportOpen(REP_DECLARATION_TREE, true, true);
  for (LsElement *e = entities ? entities->first : nullptr; e && !report_Stopped(); e = e->next) {
    QdbEntity *unit = static_cast<QdbEntity *>(e->datum);
    DeclPath path;
    if (reportHasRef(unit, "spec declarein, declare instance")) travSpec(path, unit, 0);
    if (reportHasRef(unit, "body declarein")) travBody(path, unit, 0);
  }
  report_ReportClose(REP_DECLARATION_TREE, true);
  return 0;
}

int report_genInvocationTree(LsList *entities) {
  writeTree(REP_INVOCATION_TREE, entities, false, report_Options().maxInvSubtrees);
  return 0;
}

int report_genWithTree(LsList *entities) {
  writeTree(REP_WITH_TREE, entities, true, report_Options().maxWithSubtrees);
  return 0;
}

int report_genSimpleInvocationTree(LsList *entities) {
  writeSimpleTree(REP_SIMPLE_INVOCATION_TREE, entities, false);
  return 0;
}

int report_genSimpleWithTree(LsList *entities) {
  writeSimpleTree(REP_SIMPLE_WITH_TREE, entities, true);
  return 0;
}
