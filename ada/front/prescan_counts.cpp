/*
 * Keeps a graph of files and the units they declare and depend on, and counts for each unit the
 * analysis steps that still reach it. Files are entered first, then linked, then counted up in
 * adadeclCountFile; each analysed or skipped unit later repeats the same walk downwards. A unit
 * whose count reaches 0 while it has a handle goes on the release list, which the caller takes
 * away. Linking and counting do nothing while freeMode is off, and that switch outlives
 * adadeclInit and adadeclTerm.
 */
#include "ada/front/prescan_counts.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ada/front/prescan_units.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

struct UnitRec;

struct FileRec {
  std::vector<std::string> declares, depends;
  std::vector<UnitRec *> dependsOn;
};

// Owned by Tables::units and pointed to from FileRec::dependsOn, so such pointers last only until
// the tables are reset.
struct UnitRec {
  std::string key;
  std::vector<FileRec *> declaredBy;
  int count = 0;
  ASYMHandle handle{};
};

struct Tables {
  std::map<std::string, std::unique_ptr<FileRec>, NoCaseLess> files;
  std::map<std::string, std::unique_ptr<UnitRec>, NoCaseLess> units;
};

std::unique_ptr<Tables> tables;
LsList *releaseList = nullptr;
int freeMode = 0;

std::vector<std::string> copyTexts(const LsList *list) {
  std::vector<std::string> texts;
  if (!list) return texts;
  for (const LsElement *e = list->first; e; e = e->next) {
    if (e->datum) texts.emplace_back(static_cast<const char *>(e->datum));
  }
  return texts;
}

UnitRec *unitOf(const std::string &key) {
  auto found = tables->units.find(key);
  return found == tables->units.end() ? nullptr : found->second.get();
}

// The key must end in from, or the subtraction wraps; callers check with endsWithNoCase first.
// "p-body" becomes "p-specbody".
std::string withSuffix(const std::string &key, const char *from, const char *to) {
  return key.substr(0, key.size() - strLen(from)) + to;
}

bool endsWithNoCase(const std::string &key, const char *suffix) {
  const size_t n = strLen(suffix);
  return key.size() >= n && strICmp(key.c_str() + key.size() - n, suffix) == 0;
}

// A depends key among the declared ones: the key, else a body or spec as a lone subprogram
// body, an optional declaration as a declaration.
UnitRec *dependsLookup(const std::string &key) {
  if (UnitRec *unit = unitOf(key)) return unit;
  if (endsWithNoCase(key, "-optspec")) return unitOf(withSuffix(key, "-optspec", "-spec"));
  if (endsWithNoCase(key, "-body")) return unitOf(withSuffix(key, "-body", "-specbody"));
  if (endsWithNoCase(key, "-spec")) return unitOf(withSuffix(key, "-spec", "-specbody"));
  return nullptr;
}

// Every unit reachable from start through the files that declare it, each once; the walk keeps its
// own stack so that long chains do not exhaust the call stack.
template <typename Visit>
void walkNeeds(UnitRec *start, Visit visit) {
  std::set<UnitRec *> visited{start};
  std::vector<UnitRec *> pending{start};
  while (!pending.empty()) {
    UnitRec *unit = pending.back();
    pending.pop_back();
    visit(unit);
    for (FileRec *file : unit->declaredBy) {
      for (UnitRec *next : file->dependsOn) {
        // Marking a unit when it is pushed ends cycles and keeps a unit reached by two paths from
        // being counted twice.
        if (visited.insert(next).second) pending.push_back(next);
      }
    }
  }
}

void countDown(const std::string &key, const ASYMHandle &handle) {
  if (!freeMode || !tables) return;
  UnitRec *unit = unitOf(key);
  if (!unit) return;
  // Stored before the walk, because the unit's own count may reach 0 in it. If A needs B and both
  // files were counted, A stands at 1 and B at 2; analysing B leaves 1, then analysing A brings
  // both to 0 and lists both handles.
  unit->handle = handle;
  walkNeeds(unit, [](UnitRec *u) {
    u->count--;
    if (u->count == 0 && !asymHandleIsNull(u->handle) && releaseList) {
      lsAdd(releaseList, LS_LAST, memAllocCopy(&u->handle, sizeof(ASYMHandle), "adadecl_AddDeleteList"));
    }
  });
}

void freeHandle(void *datum) { memFree(datum, "adadecl_AddDeleteList"); }

}  // namespace

void adadeclInit() {
  adadeclTerm();
  tables = std::make_unique<Tables>();
  releaseList = lsCBNew(freeHandle);
}

void adadeclTerm() {
  tables.reset();
  lsDestroy(releaseList);
  releaseList = nullptr;
}

void adadeclFreeModeSet(int on) { freeMode = on ? 1 : 0; }

void adadeclFile(const char *file, const LsList *declares, const LsList *depends) {
  if (!tables || !file) return;
  // operator[] creates an empty slot for a new name, so a filled one means the file was entered
  // before.
  auto &slot = tables->files[file];
  if (slot) return;
  slot = std::make_unique<FileRec>();
  slot->declares = copyTexts(declares);
  slot->depends = copyTexts(depends);
}

void adadeclLinkUnits() {
  if (!freeMode || !tables) return;
  for (auto &[name, file] : tables->files) {
    for (const std::string &key : file->declares) {
      auto &unit = tables->units[key];
      if (!unit) {
        unit = std::make_unique<UnitRec>();
        unit->key = key;
      }
      unit->declaredBy.push_back(file.get());
    }
  }
  // A second pass, because dependsLookup can only find units already recorded, and a file may
  // depend on one declared by a later file. Keys that no file declares are left out.
  for (auto &[name, file] : tables->files) {
    for (const std::string &key : file->depends) {
      if (UnitRec *unit = dependsLookup(key)) file->dependsOn.push_back(unit);
    }
  }
}

void adadeclCountFile(const char *file) {
  if (!freeMode || !tables || !file) return;
  auto found = tables->files.find(file);
  if (found == tables->files.end()) return;
  for (const std::string &key : found->second->declares) {
    // One walk per declared unit, to match the one countdown per unit: a file with two units that
    // both need B adds 2 to B.
    if (UnitRec *unit = unitOf(key)) walkNeeds(unit, [](UnitRec *u) { u->count++; });
  }
}

void adadeclUnitSkipped(const char *key) {
  if (key) countDown(key, ASYMHandle{});
}

void adadecrParseCount(const char *name, const char *parent, int keyType, ASYMHandle handle) {
  if (!freeMode || !tables || !name) return;
  char *key = adadecl_UniqueName(name, parent, keyType);
  countDown(key, handle);
  memFree(key, "adadecl_UniqueName");
}

LsList *adadeclDeleteListTake() {
  if (!releaseList) return nullptr;
  LsList *taken = releaseList;
  // The new list must be in place before the old one is handed over, as countDown keeps adding to
  // releaseList.
  releaseList = lsCBNew(freeHandle);
  return taken;
}

void adadeclDump() {
  if (!tables) return;
  for (const auto &[key, unit] : tables->units) std::printf("%s %d\n", unit->key.c_str(), unit->count);
}
