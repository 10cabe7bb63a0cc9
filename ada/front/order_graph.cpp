/*
 * Turns the keys each file declares and depends on into edges between files, then sorts the files
 * so that each follows the ones it needs. ordLinkFiles collects the renamings and declared keys of
 * all files before it resolves any dependency. ordMarkAffected then follows requiredBy, and
 * ordLevels follows needs; ordLevels comes last because it picks the needed files from the
 * affected marks. The file table owns the nodes, and edges and unit table only point to them.
 */
#include "ada/front/order_graph.h"

#include <algorithm>
#include <set>

#include "ada/front/host_messages.h"
#include "ada/front/prescan_counts.h"
#include "base/str.h"

bool OrdFileOrder::operator()(const std::string &a, const std::string &b) const {
  const int c = strICmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

bool OrdNoCaseLess::operator()(const std::string &a, const std::string &b) const {
  return strICmp(a.c_str(), b.c_str()) < 0;
}

namespace {

ORDNode *unitFile(const OrdUnitTable &units, const std::string &key, bool *found) {
  auto it = units.find(key);
  *found = it != units.end();
  return *found ? it->second : nullptr;
}

// A file needing its own unit gets no edge, since walk would take it for a cycle. Two needed units
// in one file give two equal edges; the walks cope, because they test marks and levels before
// entering a node.
void link(ORDNode *from, ORDNode *to) {
  if (!to || to == from) return;
  from->needs.push_back(to);
  to->requiredBy.push_back(from);
}

// If the unit is missing, the name is cut at its last dot until a lookup succeeds: "a.b.c-spec"
// leads to "a.b-spec", then "a-spec". A success without a node also ends the search, and link then
// adds nothing.
void requireUnit(const OrdUnitTable &units, const OrdRenameTable &renames, ORDNode *file, const std::string &key,
                 float fraction) {
  ORDNode *node = nullptr;
  if (ord_PuLookup(units, key, renames, &node) == 0) {
    link(file, node);
    return;
  }
  const std::string text = "Library unit " + key + " needed";
  qorada_MsgLibUnitMissing(file->name.c_str(), 0, fraction, text.c_str());
  // The nearest parent unit that exists stands in.
  const size_t dash = key.rfind('-');
  const std::string suffix = dash == std::string::npos ? "" : key.substr(dash);
  std::string name = key.substr(0, dash == std::string::npos ? key.size() : dash);
  for (size_t dot = name.rfind('.'); dot != std::string::npos; dot = name.rfind('.')) {
    name.resize(dot);
    if (ord_PuLookup(units, name + suffix, renames, &node) == 0) {
      link(file, node);
      return;
    }
  }
}

// Iterative walks: a chain of thousands of files must not exhaust the stack.
template <typename Next>
void markFrom(ORDNode *start, bool ORDNode::*mark, Next next) {
  // A marked start had its whole reach marked by an earlier walk, so calls from many files visit
  // no node twice.
  if (start->*mark) return;
  start->*mark = true;
  std::vector<ORDNode *> pending{start};
  while (!pending.empty()) {
    ORDNode *node = pending.back();
    pending.pop_back();
    for (ORDNode *other : next(node)) {
      if (!(other->*mark)) {
        other->*mark = true;
        pending.push_back(other);
      }
    }
  }
}

bool changed(const ORDNode &node) { return node.state == 2 || node.state == 4; }

// One file on the depth-first path: next indexes the need to look at next, highest is the greatest
// level among the needs already finished.
struct Frame {
  ORDNode *node;
  size_t next = 0;
  int highest = 0;
};

// One depth-first walk from start; false when it closed a cycle (the path is reported).
bool walk(ORDNode *start, std::vector<std::vector<ORDNode *>> &levels, float fraction) {
  std::set<ORDNode *> onPath;
  std::vector<Frame> path;
  auto enter = [&](ORDNode *node) -> bool {  // false: cycle closed at node
    if (onPath.count(node)) {
      node->circular = true;
      return false;
    }
    onPath.insert(node);
    path.push_back(Frame{node});
    return true;
  };
  if (start->level || start->circular) return true;
  if (!enter(start)) return false;
  while (!path.empty()) {
    Frame &top = path.back();
    if (top.next < top.node->needs.size()) {
      ORDNode *child = top.node->needs[top.next++];
      // A circular file still has level 0, so it does not raise the level of a file that needs it.
      if (child->level || child->circular) {
        top.highest = std::max(top.highest, child->level);
      } else if (!enter(child)) {
        for (const Frame &f : path) {
          const std::string text = "Circular dependency - " + f.node->name;
          qorada_MsgCircular(f.node->name.c_str(), 0, fraction, text.c_str());
        }
        return false;
      }
      // enter may have grown path and moved its frames, so top must be fetched again before any
      // further use.
      continue;
    }
    ORDNode *node = top.node;
    // A file without needs gets level 1; one whose needs have levels 1 and 3 gets 4.
    node->level = top.highest + 1;
    onPath.erase(node);
    path.pop_back();
    // One new level is enough: the need that set highest is already stored in the level just
    // below.
    if (static_cast<size_t>(node->level) > levels.size()) levels.emplace_back();
    levels[node->level - 1].push_back(node);
    if (!path.empty()) path.back().highest = std::max(path.back().highest, node->level);
  }
  return true;
}

}  // namespace

int ord_PuLookup(const OrdUnitTable &units, const std::string &key, const OrdRenameTable &renames, ORDNode **node) {
  std::string current = key;
  // Each renaming step shortens nothing but may chain; a bound keeps a renaming loop from spinning.
  for (size_t step = 0; step <= renames.size(); step++) {
    bool found = false;
    *node = unitFile(units, current, &found);
    if (found) return 0;
    const size_t dash = current.rfind('-');
    const std::string suffix = dash == std::string::npos ? "" : current.substr(dash);
    const std::string name = current.substr(0, dash == std::string::npos ? current.size() : dash);
    if (suffix.empty() || strICmp(suffix.c_str(), "-body") == 0 || strICmp(suffix.c_str(), "-spec") == 0) {
      *node = unitFile(units, name + "-specbody", &found);
      if (found) return 0;
    } else if (strICmp(suffix.c_str(), "-optspec") == 0) {
      *node = unitFile(units, name + "-spec", &found);
      return 0;
    }
    const size_t dot = current.find('.');
    if (dot == std::string::npos) break;
    auto renamed = renames.find(current.substr(0, dot));
    if (renamed == renames.end()) break;
    current = renamed->second + current.substr(dot);
  }
  *node = nullptr;
  return 1;
}

int ordLinkFiles(OrdFileTable &files, float fraction) {
  OrdRenameTable renames;
  for (auto &[name, file] : files) {
    // The first character of an entry is its separator: "|io|ada.io" maps "io" to "ada.io".
    // Entries without a second separator are passed over.
    for (const std::string &entry : file->renames) {
      if (entry.size() < 2) continue;
      const size_t second = entry.find(entry[0], 1);
      if (second == std::string::npos) continue;
      renames.emplace(entry.substr(1, second - 1), entry.substr(second + 1));  // the first entry wins
    }
  }
  OrdUnitTable units;
  for (auto &[name, file] : files) {
    for (const std::string &key : file->declares) {
      // The first file in table order keeps a key declared twice; both declarations are reported
      // and linking goes on.
      auto [it, added] = units.emplace(key, file.get());
      if (added) continue;
      const std::string text = "Multiple declarations of compilation unit " + key + ".";
      qorada_MsgOrderError(it->second->name.c_str(), 0, fraction, text.c_str());
      qorada_MsgOrderError(file->name.c_str(), 0, fraction, text.c_str());
    }
  }
  ORDNode *standard = nullptr;
  if (ord_PuLookup(units, "standard-spec", renames, &standard) != 0) {
    qorada_MsgNoStandard(nullptr, 0, fraction, "Package Standard was not found in source files processed.");
    return 1;
  }
  for (auto &[name, file] : files) {
    LsList *declares = lsCBNew(nullptr), *depends = lsCBNew(nullptr);
    for (std::string &key : file->declares) lsAdd(declares, LS_LAST, key.data());
    for (std::string &key : file->depends) lsAdd(depends, LS_LAST, key.data());
    adadeclFile(file->name.c_str(), declares, depends);
    lsDestroy(declares);
    lsDestroy(depends);
    for (const std::string &key : file->depends) requireUnit(units, renames, file.get(), key, fraction);
  }
  return 0;
}

void ordMarkAffected(OrdFileTable &files) {
  for (auto &[name, file] : files) {
    if (changed(*file)) markFrom(file.get(), &ORDNode::affected, [](ORDNode *n) -> const std::vector<ORDNode *> & { return n->requiredBy; });
  }
}

std::vector<ORDNode *> ordLevels(OrdFileTable &files, float fraction, bool neededOnly) {
  std::vector<std::vector<ORDNode *>> levels;
  bool cycle = false;
  for (auto &[name, file] : files) {
    // The loop goes on after a cycle so that cycles among the remaining files can be reported in
    // the same run.
    if (!walk(file.get(), levels, fraction)) cycle = true;
  }
  std::vector<ORDNode *> result;
  if (levels.empty()) {
    qorada_MsgOrderError(nullptr, 0, fraction, "no compilation units recognized - may be due to syntax errors");
  }
  if (cycle) return result;
  for (auto &[name, file] : files) {
    if (file->affected || changed(*file)) markFrom(file.get(), &ORDNode::needed, [](ORDNode *n) -> const std::vector<ORDNode *> & { return n->needs; });
  }
  // A file's level is above those of all its needs, so joining the levels in turn puts needs
  // first: if A needs B and B needs C, the result is C, B, A.
  for (const auto &level : levels) {
    for (ORDNode *node : level) {
      if (!neededOnly || node->needed) {
        result.push_back(node);
      } else {
        for (const std::string &key : node->declares) adadeclUnitSkipped(key.c_str());
      }
    }
  }
  return result;
}
