// Report scripts: the steps that hand work to the installation's Perl
// scripts. The scripts lie outside the system; a step stores the settings a
// script reads, checks that the script is installed and runs it inside one
// counted step, so the run's progress is the same whether it is or not.
#include "publish/report_scripts.h"

#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "project/code_sets.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html_help.h"
#include "publish/messages.h"
#include "publish/report_table.h"

// A script that dies or exits with a failure says so in the run, as its error would otherwise be lost.
ReportScript::ReportScript(const char *script, const char *arguments) {
  ScriptContext *previous = SetScriptContext(this);
  cancelSeen = 0;
  const char *error = nullptr;
  status_ = ZOTFile(script, arguments, nullptr, &error);
  SetScriptContext(previous);
  if (status_ != 0 && error && *error) {
    std::string text = zotScriptPath(script) + ": " + error;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    fvMessage(2, "Warning: report script %s", text.c_str());
  }
}

void ReportScript::print(const char *text) { fvMessage(3, "%s", text); }

// A script's progress is a percent of its step; a negative one (the display's end) moves nothing.
int ReportScript::progress(double percent, int, const char *) {
  if (percent >= 0) fvStepProgress(percent >= 100 ? 100 : int(percent));
  return fvStopped();
}

void ReportScript::yield() { fvMessage(2, nullptr, nullptr); }

namespace {

// 1 when the script is installed; else says so (once per step, as each step asks once).
int scriptInstalled(const char *script) {
  std::string path = zotScriptPath(script);
  if (filExists(path.c_str()) && !filIsDir(path.c_str())) return 1;
  fvMessage(2, "Warning: report script %s not found", path.c_str());
  return 0;
}

template <typename Script>
void scriptStep(int installed) {
  fvStepBegin();
  if (installed) {
    Script script;  // runs during construction
  }
  fvStepEnd();
}

// The files of a code set (null: the project's sources) as absolute paths.
std::vector<std::string> absoluteFiles(const char *codeSet) {
  const char **files = nullptr;
  int count = Collection::ListFiles(codeSet, &files, 1);
  std::vector<std::string> paths;
  for (int i = 0; files && i < count; i++) {
    char *absolute = filMakeAbsFile(files[i]);
    paths.emplace_back(absolute ? absolute : files[i]);
    memFree(absolute, "absoluteFiles");
  }
  return paths;
}

void reviewStep(const char *codeSet, int installed) {
  std::vector<std::string> files = absoluteFiles(codeSet);
  std::vector<const char *> list;
  for (const std::string &file : files) list.push_back(file.c_str());
  SetCrPdf(codeSet ? codeSet : dirsGetProjectName());
  cProjSetCrSources(list.data(), int(list.size()));
  cProjSetCrCodeset(codeSet);
  scriptStep<Codereview>(installed);
}

}  // namespace

std::string joinScriptArguments(int count, const char *const *arguments) {
  std::string text;
  for (int i = 0; i < count; i++) {
    if (i) text += ' ';
    if (arguments && arguments[i]) text += arguments[i];
  }
  return text;
}

void SetCrPdf(const char *name) {
  std::string file = std::string(dirsGetCr()) + filSeparator() + escPathComponent(name ? name : "") + ".pdf";
  cProjSetCrPdfOutputFile(file.c_str());
}

void GenerateCr() {
  if (!fvStepOpen(FV_ROW_CODE_REVIEW)) return;
  int installed = scriptInstalled(Codereview::kScript);
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  if (all) return reviewStep(nullptr, installed);
  const char **names = nullptr;
  int count = 0;
  cProjGetFvCollectionsSelected(&names, &count);
  std::vector<std::string> sets;  // the settings change under the loop
  for (int i = 0; names && i < count; i++) sets.emplace_back(names[i] ? names[i] : "");
  for (const std::string &set : sets) {
    if (fvStopped()) return;
    reviewStep(set.c_str(), installed);
  }
}

void GenerateApidoc() {
  if (!fvApidocRequested() || !fvStepOpen(FV_ROW_APIDOC)) return;
  cProjSetApidocOutputDir(dirsGetApidoc());
  scriptStep<Apidoc>(scriptInstalled(Apidoc::kScript));
  const char *chm = nullptr;
  cProjGetApidocChmCreateOutput(&chm);
  if (fvStopped() || !chm || std::string(chm) != "1") return;
  fvStepBegin();
  GenerateChm();
  fvStepEnd();
}

void GenerateGlobalsUsed(int64_t runStart) {
  if (fvStopped()) return;
  dirsPurge(dirsGetIoreports(), runStart - 1);
  if (!fvStepOpen(FV_ROW_GLOBALS_USED)) return;
  dirsGetIoreports();
  scriptStep<Ioreports>(scriptInstalled(Ioreports::kScript));
}

void GenerateGlobalsReport() {
  if (!fvStepOpen(FV_ROW_GLOBALS_REPORT)) return;
  dirsGetGlobalreports();
  scriptStep<Globalreports>(scriptInstalled(Globalreports::kScript));
}
