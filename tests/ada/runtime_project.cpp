/*
 * Analyses Ada sources in a scratch project and records what the analyser reports, and sorts out
 * which runtime files the predefined library already covers. For the sorting, a pre-scan lists the
 * units each file declares, and these are compared with the library's units and with the packages
 * and generics nested in them. AdaProjectAnalysis creates and opens a database, adds the sources
 * and runs the analysis. Messages reach its run record through one global pointer, and the open
 * database is global as well, so only one project can be in use at a time.
 */
#include "tests/ada/runtime_project.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "ada/front/driver.h"
#include "ada/front/host_messages.h"
#include "ada/front/prescan_parse.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "base/list.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "project/ada_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/store/status.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/gnat_xref.h"

namespace {

namespace fs = std::filesystem;

std::string baseName(const std::string &path) { return fs::path(path).filename().string(); }

std::string lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
  // negative, so it goes through unsigned char.
  for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The unit names (lower case, without "-spec" or "-body") each file declares, by the pre-scan.
std::map<std::string, std::set<std::string>> declaredUnits(const std::vector<std::string> &files) {
  std::map<std::string, std::set<std::string>> out;
  // The scan works on global preprocessor state, set up once for all files and taken down after
  // the loop in reverse order: scan, evaluation, macros.
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  adadeclScanInit(1);
  for (const std::string &path : files) {
    // New lists for each file. Only the declared units are read, but all three lists have to be
    // destroyed.
    LsList *declares = nullptr, *depends = nullptr, *renamings = nullptr;
    adadeclScanFile(path.c_str(), &declares, &depends, &renamings);
    for (LsElement *e = declares ? declares->first : nullptr; e; e = e->next) {
      const std::string key = lower(static_cast<const char *>(e->datum));
      // Cuts at the last hyphen: "text_io-spec" and "text_io-body" both become "text_io" and fall
      // together in the set. A file that declares nothing gets no entry in the map.
      out[path].insert(key.substr(0, key.rfind('-')));
    }
    for (LsList *list : {declares, depends, renamings})
      if (list) lsDestroy(list);
  }
  adadeclScanEnd();
  evalTerm();
  macroTerm();
  return out;
}

std::vector<std::string> libraryFiles() {
  std::vector<std::string> files;
  std::error_code error;
  // With the error_code form, a folder that can't be opened gives an empty list instead of an
  // exception.
  for (const auto &entry : fs::directory_iterator(std::string(QORVEX_BUILD_HOME) + "/conf/qorvex/ada/ada95", error))
    files.push_back(entry.path().string());
  return files;
}

// The callback has no parameter for its owner, so this tells it where to write. Null outside
// analyze(), when messages are dropped.
AdaRunRecord *recording = nullptr;

void record(int code, const char *file, int line, float, const char *text) {
  if (!recording) return;
  recording->codes[code]++;
  const std::string t = text ? text : "";
  if (code != QORADA_MSG_PROGRESS) recording->messages.push_back({code, t, line});
  if ((code == QORADA_MSG_PARSE || code == QORADA_MSG_PARSE_STANDARD) && file) {
    // Remembered for later messages: an unknown EXP error is listed under the file parsed last,
    // not under the file argument it came with.
    recording->file = file;
    recording->parsed[baseName(file)]++;
  }
  // A set, so a file with several syntax errors counts once.
  if (code == QORADA_MSG_ORDER_ERROR && t.rfind("ERROR: ", 0) == 0 && file) recording->syntaxErrors.insert(baseName(file));
  if ((code == QORADA_MSG_ERROR || code == QORADA_MSG_WARNING) && t == "Unknown EXP module error.")
    recording->unknownExp.push_back(baseName(recording->file) + ":" + std::to_string(line));
}

}  // namespace

std::set<std::string> adaLibraryUnits() {
  std::set<std::string> units;
  for (const auto &[file, declared] : declaredUnits(libraryFiles())) units.insert(declared.begin(), declared.end());
  return units;
}

std::set<std::string> adaLibraryNestedUnits() {
  // Worked out on the first call and kept, since it takes a project of its own, opened without any
  // sources.
  static const std::set<std::string> nested = [] {
    const std::set<std::string> libraryUnits = adaLibraryUnits();
    std::set<std::string> units;
    AdaProjectAnalysis library({});
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    static const std::set<std::string> unitKinds = {"Ada Package", "Ada Generic Package", "Ada Generic Procedure",
                                                    "Ada Generic Function"};
    for (int32_t i = 0; i < count; i++) {
      const char *kind = qdbKindNameLong(qdbEntityKind(all[i]));
      if (!kind || !unitKinds.count(kind)) continue;
      // Copied into a string while library is alive, because its destructor closes the database.
      const std::string name = lower(qdbEntityNameLong(all[i]));
      const size_t dot = name.rfind('.');
      // Takes "text_io.integer_io" when "text_io" is a library unit and the full name is not. Only
      // the last part is cut off, so a package nested deeper is left out unless its direct parent
      // is a library unit.
      if (dot != std::string::npos && libraryUnits.count(name.substr(0, dot)) && !libraryUnits.count(name))
        units.insert(name);
    }
    return units;
  }();
  return nested;
}

std::vector<std::string> adaWithoutLibraryUnits(const std::vector<std::string> &files) {
  // A file's unit P.Q is the predefined library's when the library declares it, as a unit or as a
  // package or generic unit that its library package P declares (Text_IO's Integer_IO, which the
  // runtime writes as a child unit).
  std::set<std::string> libraryUnits = adaLibraryUnits();
  const std::set<std::string> nested = adaLibraryNestedUnits();
  libraryUnits.insert(nested.begin(), nested.end());
  const auto declared = declaredUnits(files);
  std::vector<std::string> kept;
  for (const std::string &file : files) {
    // One matching unit is enough to drop the whole file. A file for which the scan found no units
    // is kept.
    bool library = false;
    const auto it = declared.find(file);
    // A subunit of a library unit's body goes with that body.
    const bool subunit = gnatIsSubunit(file);
    if (it != declared.end())
      for (const std::string &unit : it->second)
        library = library || libraryUnits.count(unit) ||
                  (subunit && unit.find('.') != std::string::npos && libraryUnits.count(unit.substr(0, unit.rfind('.'))));
    if (!library) kept.push_back(file);
  }
  return kept;
}

std::vector<std::string> adaRuntimeProjectFiles(bool gnatOnly) {
  std::vector<std::string> files;
  for (const std::string &path : adaWithoutLibraryUnits(adaRuntimeAda95Files()))
    if (!gnatOnly || baseName(path).rfind("g-", 0) == 0 || baseName(path) == "gnat.ads") files.push_back(path);
  return files;
}

std::vector<std::string> adaCopiedFiles(const std::vector<std::string> &files, const std::string &folder) {
  std::vector<std::string> copies;
  for (const std::string &file : files) {
    // Only the file name is kept, so the files passed in need distinct names even if their folders
    // differ. The copies come back in the order of the input.
    copies.push_back((fs::path(folder) / fs::path(file).filename()).string());
    writeOldFile(copies.back(), readFile(file));
  }
  return copies;
}

AdaProjectAnalysis::AdaProjectAnalysis(std::vector<std::string> sources, bool analyse) : files(std::move(sources)) {
  qorvexStart(nullptr);
  zothomeSet(QORVEX_BUILD_HOME);
  const std::string db = dir.at("project.qdb");
  // If the database can't be created or opened, the object still exists, but no source is added
  // and nothing is analysed.
  if (adaProjDbCreate(db.c_str(), 2, nullptr) != QDB_OK || qdbDbOpen(db.c_str()) != QDB_OK) return;
  for (const std::string &path : files) adaProjSourceAdd(path.c_str(), nullptr);
  if (analyse) analyze(true);
}

AdaProjectAnalysis::~AdaProjectAnalysis() {
  qdbDbClose();
  qdb_pProjectRelease();
}

int AdaProjectAnalysis::analyze(bool rebuild) {
  // Emptied first, so a second run doesn't add its counts and messages to those of the run before.
  run = {};
  recording = &run;
  qorada_SemErrorsOn();
  const auto start = std::chrono::steady_clock::now();
  status = qoradaAnalyze(record, rebuild ? 1 : 0, 0);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  recording = nullptr;
  return status;
}

std::vector<std::string> AdaProjectAnalysis::filesWithoutEntity() const {
  std::set<std::string> entities;
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++)
    if (qdbEntityIsFile(all[i])) entities.insert(qdbEntityNameLong(all[i]));
  std::vector<std::string> missing;
  for (const std::string &file : files)
    if (!entities.count(file)) missing.push_back(file);
  return missing;
}

void AdaProjectAnalysis::log(const char *what) const {
  std::cout << what << ": " << files.size() << " files, status " << status << ", " << seconds << " s\n";
  for (const auto &[code, n] : run.codes) std::cout << "  messages of code " << code << ": " << n << "\n";
  std::cout << "  syntax errors in " << run.syntaxErrors.size() << " files\n";
  for (const std::string &at : run.unknownExp) std::cout << "  \"Unknown EXP module error.\" at " << at << "\n";
}
