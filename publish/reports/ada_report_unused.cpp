// The Ada reports grouped by file: unused objects, types and program units
// (by the file that declares each entity) and the with and use clauses that
// are not needed (by the file the clause lies in), and the text-only program
// unit index. Each grouped report runs whole through the text writer, then
// through the HTML pages. Files are grouped by entity, so files whose names
// differ only in case stay two groups; an entity without a declaring file is
// left out.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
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

struct FileOrder {
  bool operator()(QdbEntity *a, QdbEntity *b) const { return report_CBCompareFile(a, b) < 0; }
};

// Files in file order, each with its entries in list order.
template <typename Entry>
using Groups = std::map<QdbEntity *, std::vector<Entry>, FileOrder>;

// The text pass in file order; the HTML pass in its pages' order, which files of one name keep.
template <typename Entry>
std::vector<QdbEntity *> passOrder(const Groups<Entry> &groups, bool text) {
  std::vector<QdbEntity *> files;
  for (const auto &group : groups) files.push_back(group.first);
  if (!text) reporthtmlPageOrder(files);
  return files;
}

void groupHeading(bool text, QdbEntity *file) {
  std::string name = rep_EntityNameText(file);
  report_Counted(text ? reporttextGroup(name.c_str()) : reporthtmlGroup(file, name.c_str()));
}

void groupEnd(bool text) { report_Counted(text ? reporttextGroupEnd() : reporthtmlGroupEnd()); }

void writeUnused(int report, LsList *entities, int width) {
  Groups<QdbEntity *> groups;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next) {
    QdbEntity *entity = static_cast<QdbEntity *>(e->datum), *file = nullptr;
    rep_EntityDeclWhere(entity, &file, nullptr);
    if (file) groups[file].push_back(entity);
  }
  for (bool text : {true, false}) {
    report_ReportOpen(report, text, !text);
    if (!report_TextOut() && !report_HtmlOut()) continue;
    for (QdbEntity *file : passOrder(groups, text)) {
      groupHeading(text, file);
      for (QdbEntity *entity : groups.at(file)) {
        if (report_Stopped()) break;
        std::string name = rep_EntityNameText(entity);
        const char *line = nullptr;
        rep_EntityDeclWhere(entity, nullptr, &line);
        std::string at = line;
        int fill = reportGroupFill(width, name.c_str(), at.c_str());
        report_Counted(text ? reporttextUnused(name.c_str(), fill, at.c_str())
                            : reporthtmlUnused(entity, name.c_str(), at.c_str(), fill));
        report_Progress(0);
      }
      groupEnd(text);
    }
    report_ReportClose(report, false);
  }
}

// A unit and its clauses that are not needed.
struct UnitClauses {
  QdbEntity *unit;
  QdbReference **clauses;
};

// A withed unit that declares a task is withed for its elaboration.
const char *noteOf(QdbEntity *withed) {
  QdbReference **tasks = nullptr;
  int32_t n = qdbEntityRefsFilter(withed, "declare", "task", 1, &tasks);
  qdbListReferenceFree(tasks);
  return n > 0 ? "(elaboration only)" : "";
}

void notNeededUnit(bool text, const UnitClauses &u, QdbEntity *file, int width) {
  std::string unitName = rep_EntityNameText(u.unit);
  report_Counted(text ? reporttextNotNeeded(0, unitName.c_str(), 0, "", "")
                      : reporthtmlNotNeededUnit(u.unit, unitName.c_str()));
  for (int32_t i = 0; u.clauses && u.clauses[i]; i++) {
    if (qdbReferenceFile(u.clauses[i]) != file) continue;
    QdbEntity *withed = qdbReferenceEntity(u.clauses[i]);
    std::string name = rep_EntityLongNameText(withed), line = rep_RefLineText(u.clauses[i]);
    int fill = reportGroupFill(width, name.c_str(), line.c_str());
    const char *note = noteOf(withed);
    report_Counted(text ? reporttextNotNeeded(1, name.c_str(), fill, line.c_str(), note)
                        : reporthtmlNotNeeded(withed, name.c_str(), line.c_str(), fill, note));
  }
  if (text)
    report_Counted(reporttextTreeClose(1));
  else
    report_Counted(reporthtmlNotNeededUnitEnd());
  report_Progress(0);
}

void writeNotNeeded(int report, LsList *units, bool uses, int width) {
  std::vector<UnitClauses> all;
  Groups<size_t> groups;  // each file's units, as indexes into all
  for (LsElement *e = units ? units->first : nullptr; e; e = e->next) {
    QdbEntity *unit = static_cast<QdbEntity *>(e->datum);
    QdbReference **clauses = uses ? report_listUsesNotNeededReferences(unit, nullptr)
                                  : report_listWithsNotNeededReferences(unit, nullptr);
    all.push_back({unit, clauses});
    for (int32_t i = 0; clauses && clauses[i]; i++) {
      std::vector<size_t> &members = groups[qdbReferenceFile(clauses[i])];
      if (members.empty() || members.back() != all.size() - 1) members.push_back(all.size() - 1);
    }
  }
  for (bool text : {true, false}) {
    report_ReportOpen(report, text, !text);
    if (!report_TextOut() && !report_HtmlOut()) continue;
    for (QdbEntity *file : passOrder(groups, text)) {
      if (!file) continue;
      groupHeading(text, file);
      for (size_t index : groups.at(file)) {
        if (report_Stopped()) break;
        notNeededUnit(text, all[index], file, width);
      }
      groupEnd(text);
    }
    report_ReportClose(report, true);
  }
  for (UnitClauses &u : all) qdbListReferenceFree(u.clauses);
}

}  // namespace

int report_genUnusedObjects(LsList *entities) {
  writeUnused(REP_UNUSED_OBJECTS, entities, report_Options().unusedObjectWidth);
  return 0;
}

int report_genUnusedTypes(LsList *entities) {
  writeUnused(REP_UNUSED_TYPES, entities, report_Options().unusedTypeWidth);
  return 0;
}

int report_genUnusedProgramUnits(LsList *entities) {
  writeUnused(REP_UNUSED_UNITS, entities, report_Options().unusedUnitWidth);
  return 0;
}

int report_genWithsNotNeeded(LsList *entities) {
  writeNotNeeded(REP_WITHS_NOT_NEEDED, entities, false, report_Options().withWidth);
  return 0;
}

int report_genUsesNotNeeded(LsList *entities) {
  writeNotNeeded(REP_USES_NOT_NEEDED, entities, true, report_Options().useWidth);
  return 0;
}

int report_genProgramUnitIndex(LsList *entities) {
  report_ReportOpen(REP_PROGRAM_UNIT_INDEX, true, false);
  if (!report_TextOut()) return 0;
  for (LsElement *e = entities ? entities->first : nullptr; e && !report_Stopped(); e = e->next) {
    QdbEntity *unit = static_cast<QdbEntity *>(e->datum);
    std::string name = rep_EntityNameText(unit), kind = rep_EntityKindText(unit), profile = rep_ProfileText(unit);
    const char *line = nullptr;
    std::string file = rep_EntityDeclWhere(unit, nullptr, &line);
    std::string at = line;
    report_Counted(reporttextProgramUnitIndex(name.c_str(), kind.c_str(), profile.c_str(), file.c_str(), at.c_str()));
    report_Progress(0);
  }
  report_ReportClose(REP_PROGRAM_UNIT_INDEX, false);
  return 0;
}
