#include "ada/front/prescan_parse.h"

#include <string>
#include <vector>

#include "ada/front/analysis_stage.h"
#include "ada/front/host_messages.h"
#include "ada/front/prescan_units.h"
#include "ada/front/source_open.h"
#include "base/mem.h"

namespace {

struct PrescanParseState {
  LsList *withList = nullptr;   // of the context clause, until a unit takes it
  char *parent = nullptr;       // of "separate (P)", until a unit takes it
  bool inWith = false;
  std::vector<char *> withMore;  // the names after the first of the with clause being read
  bool formalPackage = false;
};
PrescanParseState ps;

void clearWithMore() {
  for (char *name : ps.withMore) memFree(name, "yyadaparse");
  ps.withMore.clear();
}

void clearPending() {
  lsDestroy(ps.withList);
  ps.withList = nullptr;
  memFree(ps.parent, "yyadaparse");
  ps.parent = nullptr;
  ps.inWith = false;
  ps.formalPackage = false;
  clearWithMore();
}

LsList *emptyNames() { return lsCBNew(lsCBFree); }

}  // namespace

void prescanDrop(PrescanValue &value) {
  memFree(value.text, "yyadaparse");
  value.text = nullptr;
}

char *prescanJoin(char *left, char *right) {
  std::string joined = left ? left : "";
  joined += '.';
  joined += right ? right : "";
  memFree(left, "yyadaparse");
  memFree(right, "yyadaparse");
  return memString(joined.c_str(), "yyadaparse");
}

void prescanContextStart() {
  lsDestroy(ps.withList);
  ps.withList = emptyNames();
  ps.inWith = false;
  ps.formalPackage = false;
  clearWithMore();
}

void prescanWithStart() {
  clearWithMore();
  ps.inWith = true;
}

void prescanMoreName(char *name) {
  if (ps.inWith && name) ps.withMore.push_back(name);
  else memFree(name, "yyadaparse");
}

void prescanWithEnd(char *first) {
  if (!ps.withList) ps.withList = emptyNames();
  if (first) lsAdd(ps.withList, LS_LAST, first);
  for (char *name : ps.withMore) lsAdd(ps.withList, LS_LAST, name);
  ps.withMore.clear();
  ps.inWith = false;
}

void prescanUnit(PrescanValue &value, int spec, char *renames) {
  char *name = value.text ? value.text : memString("", "yyadaparse");
  value.text = nullptr;
  LsList *withList = ps.withList;
  char *parent = ps.parent;
  ps.withList = nullptr;
  ps.parent = nullptr;
  add_pe(value.kind, name, spec, withList, parent, renames);
}

void prescanPackageHead(PrescanValue &value) {
  if (ps.formalPackage) {
    // A formal package names an instance to come, not a unit of this file.
    ps.formalPackage = false;
    prescanDrop(value);
    return;
  }
  prescanUnit(value, 1, nullptr);
}

void prescanFormalPackageStart() { ps.formalPackage = true; }

void prescanParentSet(char *name) {
  memFree(ps.parent, "yyadaparse");
  ps.parent = name;
}

void adadeclScanInit(int isAda95) {
  adalexEnd();
  clearPending();
  adalexAda95Set(isAda95);
}

int adadeclScanFile(const char *path, LsList **declares, LsList **depends, LsList **renamings, float fraction) {
  const AdaStageScope stage(ADA_STAGE_PRESCAN);
  adadeclFileBegin(path, fraction);
  FILE *file = srcOpen(path);
  if (!file) {
    const std::string text = std::string("Unable to open file ") + (path ? path : "") + ".";
    qorada_MsgOpenError(path, 0, fraction, text.c_str());
    adadeclFileEnd(declares, depends, renamings);
    return 0;
  }
  adalexFractionSet(fraction);
  adalexSetFile(file, path, 1);
  yyadaparse();
  adalexSetFile(nullptr, path, 1);  // drops what an abandoned parse left unread
  std::fclose(file);
  // Pending values of a unit that never came (a syntax error) do not reach the next file.
  clearPending();
  adadeclFileEnd(declares, depends, renamings);
  return 0;
}

void adadeclScanEnd() {
  adalexEnd();
  clearPending();
}
