/*
 * Sets up the sample project from copies of its sources and reads an open database back as lines
 * of text. The constructor only prepares the project; adaDbFacts reads whichever database is open,
 * so an analysis has to come first. It takes subprograms and metrics from the entities, then
 * units, calls and with clauses from the references in each project file. The lists are sorted at
 * the end, which makes two readings comparable, and the output operator prints them in the form of
 * C++ string tables.
 */
#include "tests/ada/semantics/sample_project.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "base/mem.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/parameter_text.h"
#include "qdb/index/reference.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

namespace fs = std::filesystem;

// Turns a null C string into an empty one, so the results can be joined and searched freely.
std::string text(const char *s) { return s ? s : ""; }
std::string kindOf(QdbEntity *e) { return text(qdbKindNameLong(qdbEntityKind(e))); }
// Null gives a dash, as for an entity without a parent. Files lose their folder, because the
// copies lie in a temporary one whose name would differ between runs.
std::string longName(QdbEntity *e) {
  if (!e) return "-";
  if (qdbEntityIsFile(e)) return fs::path(text(qdbEntityNameLong(e))).filename().string();
  return text(qdbEntityNameLong(e));
}

// The file of an entity's first declaring reference (spec, body, stub, instance, of a library unit
// or not), or null.
QdbEntity *declaringFile(QdbEntity *e) {
  QdbReference **refs = nullptr;
  int32_t n = 0;
  qdbEntityRefs(e, &refs, &n);
  QdbEntity *file = nullptr;
  // The prefix covers all the declaring kinds, and the loop ends at the first that yields a file.
  for (int32_t i = 0; i < n && !file; i++)
    if (text(qdbKindNameLong(qdbReferenceKind(refs[i]))).rfind("Ada Declarein", 0) == 0) file = qdbReferenceFile(refs[i]);
  // The references belong to the caller: all n are freed, including those after the match, and
  // then the array itself.
  for (int32_t i = 0; i < n; i++) qdbReferenceFree(refs[i]);
  memFree(refs, "declaringFile");
  return file;
}

// A search within the name also accepts longer kinds, such as Ada Generic Procedure or Ada
// Unresolved External Function.
bool isSubprogramKind(const std::string &kind) {
  return kind.find("Procedure") != std::string::npos || kind.find("Function") != std::string::npos;
}

}  // namespace

namespace {

std::vector<std::string> sampleSources(const std::string &folder) {
  std::vector<std::string> sources;
  for (const auto &entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".ads" || entry.path().extension() == ".adb") sources.push_back(entry.path());
  // A directory is read in no particular order, so the sort makes the list the same on each run.
  std::sort(sources.begin(), sources.end());
  return sources;
}

}  // namespace

// Members are initialised in the order of their declaration: the folder must exist before files
// are copied into it, and the list must be filled before project takes it.
AdaSampleProject::AdaSampleProject(const std::string &sampleFolder)
    : files(adaCopiedFiles(sampleSources(sampleFolder), sources_.path())), project(files, false) {}

AdaDbFacts adaDbFacts() {
  AdaDbFacts f;
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  const std::vector<QdbEntity *> entities(all, all + count);
  // The predefined library's files are standard ones and stay out, and with them what they
  // declare.
  std::set<QdbEntity *> projectFiles;
  for (QdbEntity *e : entities)
    if (qdbEntityIsFile(e) && !qdbEntityIsStandard(e)) projectFiles.insert(e);
  QdbMetric *cyclomatic = qdbMetricLookup("Cyclomatic"), *essential = qdbMetricLookup("Essential"),
            *paths = qdbMetricLookup("CountPath"), *knots = qdbMetricLookup("Knots");
  for (QdbEntity *e : entities) {
    const std::string kind = kindOf(e);
    // An entity without a declaring reference gives a null file, which is never in the set, so it
    // is skipped too.
    if (qdbEntityIsFile(e) || !projectFiles.count(declaringFile(e))) continue;
    if (isSubprogramKind(kind)) {
      char *params = nullptr;
      qdbEntityParameters(e, &params, 1);
      f.subprograms.push_back(longName(e) + "  " + kind + "  " + longName(qdbEntityParent(e)) + "  (" + text(params) +
                              ")");
    }
    // Only Cyclomatic decides whether a line is written. The other three may be zero, as for an
    // instance, which reads 1 0 0 0.
    if (qdbMetricIsDefined(cyclomatic, e) && qdbMetricValue(e, cyclomatic) > 0)
      f.metrics.push_back(longName(e) + "  " + std::to_string(int(qdbMetricValue(e, cyclomatic))) + " " +
                          std::to_string(int(qdbMetricValue(e, essential))) + " " +
                          std::to_string(int(qdbMetricValue(e, paths))) + " " +
                          std::to_string(int(qdbMetricValue(e, knots))));
  }
  // The set is ordered by pointer, so the files come in an arbitrary order until the lists are
  // sorted.
  for (QdbEntity *file : projectFiles) {
    QdbReference **refs = nullptr;
    int32_t n = 0;
    qdbEntityFileRefs(file, &refs, &n);
    const std::string where = fs::path(text(qdbEntityNameLong(file))).filename().string() + ":";
    for (int32_t i = 0; i < n; i++) {
      const std::string kind = text(qdbKindNameLong(qdbReferenceKind(refs[i])));
      const std::string fact = longName(qdbReferenceScope(refs[i])) + " -> " + longName(qdbReferenceEntity(refs[i])) +
                               "  " + where + std::to_string(qdbReferenceLine(refs[i])) + "  " + kind;
      // The prefix tests below let in variants such as Ada Call Indirect, but Ada Callby and Ada
      // CallParam begin alike and must be ruled out by name. The same goes for Ada Withby and Ada
      // Withaccess.
      if (kind == "Ada Root")
        f.units.push_back(longName(qdbReferenceEntity(refs[i])) + "  " + kindOf(qdbReferenceEntity(refs[i])));
      else if (kind.rfind("Ada Call", 0) == 0 && kind.rfind("Ada Callby", 0) != 0 && kind.rfind("Ada CallParam", 0) != 0)
        f.calls.push_back(fact);
      else if (kind == "Ada Renamecall")
        f.calls.push_back(fact);
      else if (kind.rfind("Ada With", 0) == 0 && kind.rfind("Ada Withby", 0) != 0 && kind.rfind("Ada Withaccess", 0) != 0)
        f.withs.push_back(fact);
    }
    for (int32_t i = 0; i < n; i++) qdbReferenceFree(refs[i]);
    memFree(refs, "adaDbFacts");
  }
  for (auto *list : {&f.units, &f.subprograms, &f.calls, &f.withs, &f.metrics}) std::sort(list->begin(), list->end());
  // Needs the sort above, as unique drops only neighbours. The other lists keep duplicates, so
  // overloads with equal measures remain separate lines.
  f.units.erase(std::unique(f.units.begin(), f.units.end()), f.units.end());  // a spec's and its body's file
  return f;
}

std::ostream &operator<<(std::ostream &out, const AdaDbFacts &f) {
  // Quotes and a trailing comma let the output be pasted into a table of expected facts.
  auto list = [&](const char *name, const std::vector<std::string> &items) {
    out << name << ":\n";
    for (const std::string &item : items) out << "  \"" << item << "\",\n";
  };
  list("units", f.units);
  list("subprograms", f.subprograms);
  list("calls", f.calls);
  list("withs", f.withs);
  list("metrics", f.metrics);
  return out;
}
