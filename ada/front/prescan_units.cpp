/*
 * Collects the program units of one scanned Ada file and turns them into its declares, depends and
 * renamings lists. adadeclFileBegin resets the shared stack and list, add_pe pushes each unit as
 * it opens, and adadeclUnitEnd pops it. A unit whose pop empties the stack is kept in fileUnits;
 * nested ones are freed. adadeclFileEnd closes what is still open, builds the lists from fileUnits
 * and then destroys it.
 */
#include "ada/front/prescan_units.h"

#include <set>
#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

const char *suffixOf(int keyType) {
  switch (keyType) {
    case ADADECL_KEY_BODY: return "-body";
    case ADADECL_KEY_OPTSPEC: return "-optspec";
    case ADADECL_KEY_SPECBODY: return "-specbody";
    default: return "-spec";
  }
}

// Ada names ignore case, so keys that differ only in case count as one in a set ordered by this.
struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

// The front is the library-level unit, the back the innermost open one.
std::vector<AdadeclPe *> unitStack;
LsList *fileUnits = nullptr;
std::string currentFile;
float currentFraction = 0;

// Releases one unit with everything it owns; it is also the datum destructor of fileUnits.
void freeEntry(void *datum) {
  auto *entry = static_cast<AdadeclPe *>(datum);
  if (!entry) return;
  memFree(entry->key, "add_pe");
  memFree(entry->fullName, "add_pe");
  memFree(entry->parent, "add_pe");
  memFree(entry->renames, "add_pe");
  lsDestroy(entry->withList);
  memFree(entry, "add_pe");
}

LsList *textList() { return lsCBNew(lsCBFree); }

void addText(LsList *list, const std::string &text) { lsAdd(list, LS_LAST, memString(text.c_str(), "adadecl")); }

std::string keyOf(const char *name, const char *parent, int keyType) {
  char *key = adadecl_UniqueName(name, parent, keyType);
  std::string result = key;
  memFree(key, "adadecl_UniqueName");
  return result;
}

// The depends list of the file: each key once, compared without case, in the order first needed.
void fileDepends(LsList *depends) {
  // The first spelling met is the one written to the list.
  std::set<std::string, NoCaseLess> seen;
  auto add = [&](const std::string &key) {
    if (seen.insert(key).second) addText(depends, key);
  };
  for (LsElement *e = fileUnits->first; e; e = e->next) {
    const auto *entry = static_cast<const AdadeclPe *>(e->datum);
    const std::string key = entry->key;
    // No suffix contains a dot, so the last dot separates the immediate parent: "A.B.C-spec"
    // yields "A.B-spec". A subunit's key has a dot too, but it is handled through entry->parent
    // below.
    const size_t dot = key.rfind('.');
    if (dot != std::string::npos && !entry->parent) {
      // A child unit needs its parent's declaration.
      add(keyOf(key.substr(0, dot).c_str(), nullptr, ADADECL_KEY_SPEC));
    }
    if (entry->parent) add(keyOf(entry->parent, nullptr, ADADECL_KEY_BODY));
    if (entry->withList) {
      for (LsElement *w = entry->withList->first; w; w = w->next) {
        add(keyOf(static_cast<const char *>(w->datum), nullptr, ADADECL_KEY_SPEC));
      }
    }
    // A package body needs "P-spec", whereas a subprogram body asks for "P-optspec", since it may
    // have no separate declaration.
    if (!entry->spec && !entry->parent) {
      const bool subprogram = entry->kind == ADADECL_PROCEDURE || entry->kind == ADADECL_FUNCTION;
      add(keyOf(entry->fullName, nullptr, subprogram ? ADADECL_KEY_OPTSPEC : ADADECL_KEY_SPEC));
    }
    if (strICmp(entry->fullName, "standard") != 0) add(keyOf("standard", nullptr, ADADECL_KEY_SPEC));
  }
}

}  // namespace

char *adadecl_UniqueName(const char *name, const char *parent, int keyType) {
  std::string key;
  if (parent) key.append(parent).append(".");
  key.append(name ? name : "").append(suffixOf(keyType));
  return memString(key.c_str(), "adadecl_UniqueName");
}

char *adadecl_FullName(const char *name, const char *parent) {
  std::string full;
  if (parent) full.append(parent).append(".");
  full.append(name ? name : "");
  return memString(full.c_str(), "adadecl_FullName");
}

void adadeclFileBegin(const char *file, float fraction) {
  for (AdadeclPe *entry : unitStack) freeEntry(entry);
  unitStack.clear();
  lsDestroy(fileUnits);
  fileUnits = lsCBNew(freeEntry);
  currentFile = file ? file : "";
  currentFraction = fraction;
}

void add_pe(int kind, char *name, int spec, LsList *withList, char *parent, char *renames) {
  const bool subprogram = kind == ADADECL_PROCEDURE || kind == ADADECL_FUNCTION;
  // A body of procedure Main gets "Main-specbody", a body of package P gets "P-body".
  const int keyType = spec ? ADADECL_KEY_SPEC : subprogram ? ADADECL_KEY_SPECBODY : ADADECL_KEY_BODY;
  auto *entry = static_cast<AdadeclPe *>(memAllocZero(sizeof(AdadeclPe), "add_pe"));
  entry->kind = kind;
  entry->spec = spec ? 1 : 0;
  entry->key = adadecl_UniqueName(name, parent, keyType);
  entry->fullName = adadecl_FullName(name, parent);
  entry->withList = withList;
  entry->parent = parent;
  entry->renames = renames;
  memFree(name, "add_pe");
  if (unitStack.size() >= ADADECL_STACK_SIZE) {
    qorada_MsgOrderError(currentFile.c_str(), 0, currentFraction, "Error - Program unit stack overflow.");
    // The name is already freed; withList, parent and renames belong to the entry by now and go
    // with it.
    freeEntry(entry);
    return;
  }
  unitStack.push_back(entry);
}

void adadeclUnitEnd() {
  if (unitStack.empty()) {
    qorada_MsgOrderError(currentFile.c_str(), 0, currentFraction,
                         "Internal error - attempt to pop empty program unit stack");
    return;
  }
  AdadeclPe *entry = unitStack.back();
  unitStack.pop_back();
  // Tested after the pop, so only the bottom unit passes.
  if (unitStack.empty() && fileUnits) {
    lsAdd(fileUnits, LS_LAST, entry);
  } else {
    freeEntry(entry);
  }
}

void adadeclUnitFlush() {
  while (!unitStack.empty()) adadeclUnitEnd();
}

void adadeclExceptDepend() {
  // The library-level unit (bottom of the stack) carries the compilation unit's with list,
  // also when the handler sits in a nested unit.
  if (unitStack.empty()) return;
  AdadeclPe *bottom = unitStack.front();
  if (!bottom->withList) bottom->withList = textList();
  // A repeated handler adds the name again; fileDepends drops the duplicate.
  addText(bottom->withList, "ada.exceptions");
}

void adadeclFileEnd(LsList **declares, LsList **depends, LsList **renamings) {
  // Must come first, or a library unit still open would be absent from the lists.
  adadeclUnitFlush();
  *declares = textList();
  *depends = textList();
  *renamings = textList();
  if (!fileUnits) return;
  for (LsElement *e = fileUnits->first; e; e = e->next) {
    const auto *entry = static_cast<const AdadeclPe *>(e->datum);
    addText(*declares, entry->key);
    // A package T renaming Ada.Text_IO gives "$T$Ada.Text_IO".
    if (entry->renames) addText(*renamings, std::string("$") + entry->fullName + "$" + entry->renames);
  }
  fileDepends(*depends);
  // Frees the entries as well; the three lists hold their own copies of the texts.
  lsDestroy(fileUnits);
  fileUnits = nullptr;
}
