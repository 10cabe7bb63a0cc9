/*
 * Carries out one ordering run, from the project's source states to the result arrays handed to
 * the caller. orderFiles builds a fresh file table, fills it from stored lists or a new scan, has
 * the graph linked and sorted, and copies names and states into the shared order state before the
 * table goes. The scan counting is opened before the files are scanned and closed after the result
 * is counted, also when the run was stopped.
 */
#include "ada/front/order_run.h"

#include <string>
#include <vector>

#include "ada/front/order_graph.h"
#include "ada/front/prescan_counts.h"
#include "ada/front/prescan_parse.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/ada_settings.h"
#include "project/sources.h"
#include "qdb/index/db.h"

namespace {

// nameTexts points into the strings of names, so the two are filled and cleared together.
// freeUnneeded is a setting and outlives the results.
struct OrderState {
  bool freeUnneeded = false;
  std::vector<std::string> names;  // the last result
  std::vector<const char *> nameTexts;
  std::vector<int> states;
};
OrderState order;

using Getter = int (*)(const char *, const char ***, int *, int *);
using Setter = void (*)(const char *, const char *const *, int);

// A stored list that is empty counts as found; false means that none is stored, which makes
// readFiles treat the file as new.
bool readList(Getter get, const char *file, std::vector<std::string> &out) {
  const char **list = nullptr;
  int count = 0, found = 0;
  get(file, &list, &count, &found);
  out.clear();
  if (!found) return false;
  for (int i = 0; i < count; i++) out.emplace_back(list[i] ? list[i] : "");
  return true;
}

std::vector<std::string> takeTexts(LsList *list) {
  std::vector<std::string> out;
  for (LsElement *e = list->first; e; e = e->next) out.emplace_back(static_cast<const char *>(e->datum));
  lsDestroy(list);
  return out;
}

void storeList(Setter set, const char *file, const std::vector<std::string> &texts) {
  std::vector<const char *> pointers;
  for (const std::string &t : texts) pointers.push_back(t.c_str());
  set(file, pointers.data(), int(pointers.size()));
}

// A cancel in the set-up phase sets the general flag but not the ordering's own, so both are
// tested.
bool stopped() { return qorada_OrderStopped() || qorada_Stopped(); }

bool changed(const ORDNode &node) { return node.state == 2 || node.state == 4; }

void readFiles(OrdFileTable &files, bool rebuild) {
  const char **names = nullptr;
  int *states = nullptr;
  int count = 0;
  adaProjSourceStates(&names, &states, &count, 1);
  for (int i = 0; i < count; i++) {
    if (!names[i]) continue;
    auto node = std::make_unique<ORDNode>();
    node->name = names[i];
    node->state = rebuild || !states ? 2 : states[i];
    // If a name is listed twice, the first node stays and the second is dropped.
    files.emplace(node->name, std::move(node));
  }
  for (auto &[name, node] : files) {
    const bool all = readList(adaProjGetParseDeclaresEntities, name.c_str(), node->declares) &
                     readList(adaProjGetParseDependsEntities, name.c_str(), node->depends) &
                     readList(adaProjGetParseRenamedEntities, name.c_str(), node->renames);
    // One missing list makes the other two useless, so all are dropped and state 4 makes scanFiles
    // scan the file, even if the project called it unchanged.
    if (!all) {
      node->declares.clear();
      node->depends.clear();
      node->renames.clear();
      node->state = 4;
    }
  }
}

bool isStandardLibrary(const char *file) {
  const char *library = nullptr;
  adaProjGetFileLibrary(file, &library);
  return library && strICmp(library, "standard") == 0;
}

// Pre-scans the new and changed files (every file when all is set) and stores their lists.
float scanFiles(OrdFileTable &files, bool all) {
  const size_t n = files.size();
  size_t k = 0;
  float fraction = 0;
  for (auto &[name, node] : files) {
    k++;
    if (stopped()) break;
    if (!all && !changed(*node)) continue;
    // Scanning takes the first half of the phase, and skipped files count too: the third of four
    // files gives 0.5 * 2 / 4 = 0.25.
    fraction = 0.5f * float(k - 1) / float(n);
    if (isStandardLibrary(name.c_str())) qorada_MsgOrderStandardFile(name.c_str(), 0, fraction);
    else qorada_MsgOrderFile(name.c_str(), 0, fraction);
    // The host can cancel from inside the message just sent, so the flags are tested again before
    // the scan.
    if (stopped()) break;
    // With all set, an unchanged file is announced to the host but keeps its stored lists.
    if (!changed(*node)) continue;
    LsList *declares, *depends, *renamings;
    adadeclScanFile(name.c_str(), &declares, &depends, &renamings, fraction);
    node->declares = takeTexts(declares);
    node->depends = takeTexts(depends);
    node->renames = takeTexts(renamings);
    storeList(adaProjSetParseDeclaresEntities, name.c_str(), node->declares);
    storeList(adaProjSetParseDependsEntities, name.c_str(), node->depends);
    storeList(adaProjSetParseRenamedEntities, name.c_str(), node->renames);
  }
  return fraction;
}

// Reads the edges, so it must run after ordLinkFiles. A file may be named twice in the list, as
// link keeps equal edges.
void storeRequires(OrdFileTable &files) {
  if (!qdbDbIsML()) return;
  for (auto &[name, node] : files) {
    if (!changed(*node)) continue;
    std::vector<const char *> required;
    for (const ORDNode *other : node->needs) required.push_back(other->name.c_str());
    SetDepends(name.c_str(), required.data(), int(required.size()));
  }
}

int orderFiles(const char *const **names, const int **states, int *count, bool rebuild, bool neededOnly) {
  OrdFileTable files;
  readFiles(files, rebuild);
  adadeclScanInit(adaProjGetLanguage(nullptr) == 2 ? 1 : 0);
  const float fraction = scanFiles(files, !rebuild && order.freeUnneeded);
  std::vector<ORDNode *> result;
  // After a stop or a failed linking the result stays empty, which callers see as a count of 0.
  if (!stopped() && ordLinkFiles(files, fraction) == 0) {
    storeRequires(files);
    ordMarkAffected(files);
    if (rebuild || neededOnly) {
      result = ordLevels(files, fraction, !rebuild);
    } else {
      // No levels are computed here, so a cycle goes unnoticed and the files come in table order.
      for (auto &[name, node] : files) result.push_back(node.get());
    }
  }
  adadeclLinkUnits();
  for (const ORDNode *node : result) adadeclCountFile(node->name.c_str());
  adadeclScanEnd();

  // From here on the arrays handed out by the previous run are no longer valid.
  ordResultFree();
  for (const ORDNode *node : result) {
    order.names.push_back(node->name);
    order.states.push_back(node->state == 1 && node->affected ? 3 : node->state);
  }
  // The pointers are taken only once names is complete, since a growing vector moves its strings.
  for (const std::string &name : order.names) order.nameTexts.push_back(name.c_str());
  files.clear();
  qorada_MsgOrderDone(fraction);
  if (names) *names = order.nameTexts.data();
  if (states) *states = order.states.data();
  if (count) *count = int(order.names.size());
  return int(order.names.size());
}

}  // namespace

int ordOrderRebuild(const char *const **names, const int **states, int *count) {
  return orderFiles(names, states, count, true, true);
}

int ordOrderUpdate(const char *const **names, const int **states, int *count, int neededOnly) {
  return orderFiles(names, states, count, false, neededOnly != 0);
}

void ordFreeUnneededSet(int on) { order.freeUnneeded = on != 0; }

void ordResultFree() {
  order.names.clear();
  order.nameTexts.clear();
  order.states.clear();
}

int qoradaOrderFiles(const char *const **names, const int **states, int *count, int neededOnly,
                     QoradaMsgFunc callback) {
  qorada_SetCallbacks(callback, QORADA_PHASE_SETUP);
  qorada_ClearStop();
  const int n = ordOrderUpdate(names, states, count, neededOnly);
  // An empty result alone is not enough for 32, and a stop that comes after the order was made
  // still gives 0.
  const int status = n == 0 && (stopped() || qorada_RunStatus() != 0) ? 32 : 0;
  // With phase none, a later cancel does nothing.
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  return status;
}
