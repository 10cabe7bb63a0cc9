// The compilation-unit ordering's graph: one node per project source file with
// the unit keys it declares, depends on and renames; files linked through the
// units they need (with parent-unit and renaming fallbacks), marked as affected
// by a change or needed by an affected file, and sorted into dependency levels
// with cycle detection. Reports through the Ada host messages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ORDNode {
  std::string name;
  std::vector<std::string> declares, depends, renames;
  int state = 2;  // 1 unchanged, 2 changed, 4 new (as the project's source states give them)
  int level = 0;  // 0 until computed
  bool circular = false, affected = false, needed = false;
  std::vector<ORDNode *> needs, requiredBy;  // the files it requires; the files requiring it
};

// Files without case, ties in byte order: a.adb and A.adb are two files.
struct OrdFileOrder {
  bool operator()(const std::string &a, const std::string &b) const;
};
// Unit keys and renamed names: without case.
struct OrdNoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const;
};

using OrdFileTable = std::map<std::string, std::unique_ptr<ORDNode>, OrdFileOrder>;
using OrdUnitTable = std::map<std::string, ORDNode *, OrdNoCaseLess>;
using OrdRenameTable = std::map<std::string, std::string, OrdNoCaseLess>;

// The file of a unit key: the key, a lone subprogram body for "-body"/"-spec" (or no suffix), the
// optional declaration ("-optspec": found even without a file), then through a renamed first name.
// 0 found (node may be null for an absent optional declaration), 1 not found.
int ord_PuLookup(const OrdUnitTable &units, const std::string &key, const OrdRenameTable &renames, ORDNode **node);

// Links every file to the files of the units it depends on, entering each file with the free-unneeded
// counting. 0, or 1 when no file declares package Standard (reported, code 6).
int ordLinkFiles(OrdFileTable &files, float fraction);
// Affected: new and changed files and every file depending on one, directly or not.
void ordMarkAffected(OrdFileTable &files);
// The files level by level (all, or only the needed ones); empty after a cycle (reported, code 4).
// The declared keys of files left out are counted as skipped.
std::vector<ORDNode *> ordLevels(OrdFileTable &files, float fraction, bool neededOnly);
