// The C/C++ metrics reports and the unused-entity reports. Metric values
// come from the database as reals and go out truncated toward zero, all but
// the comment-to-code ratio. The unused reports group their entities by the
// file they were read from, files in report-name order like every report's
// entities, so that the pages of a split report only move forward.
#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/c_report_queries.h"
#include "publish/reports/c_report_state.h"
#include "publish/reports/c_report_text.h"
#include "publish/reports/c_report_writers.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// The values go straight to qdbMetricById, so they must equal the database's metric ids and cannot
// be renumbered to close the gaps. Metrics without a constant here, such as MaxCyclomatic, are
// looked up by name instead.
enum MetricId {
  AVG_CYCLOMATIC = 1,
  AVG_CYCLOMATIC_MODIFIED = 2,
  AVG_CYCLOMATIC_STRICT = 3,
  AVG_ESSENTIAL = 4,
  AVG_LINE = 5,
  AVG_LINE_BLANK = 6,
  AVG_LINE_CODE = 7,
  AVG_LINE_COMMENT = 8,
  COUNT_DECL_CLASS = 13,
  COUNT_DECL_FILE = 14,
  COUNT_DECL_FUNCTION = 17,
  COUNT_LINE = 22,
  COUNT_LINE_BLANK = 23,
  COUNT_LINE_CODE = 24,
  COUNT_LINE_CODE_DECL = 25,
  COUNT_LINE_CODE_EXE = 26,
  COUNT_LINE_COMMENT = 27,
  COUNT_LINE_INACTIVE = 28,
  COUNT_PATH = 30,
  COUNT_STMT_DECL = 33,
  COUNT_STMT_EXE = 34,
  CYCLOMATIC = 35,
  CYCLOMATIC_MODIFIED = 36,
  CYCLOMATIC_STRICT = 37,
  ESSENTIAL = 38,
  MAX_NESTING = 42,
  RATIO_COMMENT_TO_CODE = 44,
};

bool textOn() { return creport_TextOn(); }
bool htmlOn() { return creport_HtmlOn(); }

// A metric that could not be found counts as 0, so its column shows zero and the report goes on. A
// null entity asks for the value of the whole project.
double real(QdbEntity *entity, QdbMetric *metric) {
  if (!metric) return 0;
  return entity ? qdbMetricValue(entity, metric) : qdbMetricValueProject(metric);
}
double real(QdbEntity *entity, int id) { return real(entity, qdbMetricById(id)); }

// The values of the metrics, truncated toward zero; a null entity gives the project's.
template <size_t N>
void values(QdbEntity *entity, const int (&ids)[N], int *out) {
  // N comes from the id list alone, and nothing checks the size of out: ten ids need room for ten
  // ints. A value of 7.9 is stored as 7.
  for (size_t i = 0; i < N; i++) out[i] = int(real(entity, ids[i]));
}

// The order is a contract with the text and HTML writers of the function and file metrics, which
// receive bare arrays: index 0 is all lines, 1 comment, 2 blank, 3 code. The class and project
// reports use other orders, so this list does not fit them.
const int kLineCounts[9] = {COUNT_LINE,          COUNT_LINE_COMMENT,   COUNT_LINE_BLANK,
                            COUNT_LINE_CODE,     COUNT_LINE_INACTIVE,  COUNT_LINE_CODE_EXE,
                            COUNT_LINE_CODE_DECL, COUNT_STMT_EXE,      COUNT_STMT_DECL};

// An unused report: groups by container, in the order of creport_UnusedFiles, then the entities of each
// group in list order.
int unusedReport(int report, LsList *entities, int width) {
  struct Group {
    QdbEntity *container;
    std::vector<QdbEntity *> members;
  };
  // Entities without a container are left out of both the groups and the total, so the progress
  // count can still reach its end.
  std::unordered_map<QdbEntity *, std::vector<QdbEntity *>> membersOf;
  int total = 0;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next) {
    QdbEntity *entity = static_cast<QdbEntity *>(e->datum);
    if (QdbEntity *container = qdbEntityContainer(entity)) {
      membersOf[container].push_back(entity);
      total++;
    }
  }
  std::vector<Group> groups;
  LsList *files = creport_UnusedFiles(entities);
  for (LsElement *e = files->first; e; e = e->next) {
    QdbEntity *file = static_cast<QdbEntity *>(e->datum);
    // The members are moved because the map is not read again after this loop.
    groups.push_back(Group{file, std::move(membersOf[file])});
  }
  // The groups keep the entity handles and not the list's elements, so the list can go now.
  // Freeing it before the report is opened also covers the early return below.
  lsDestroy(files);
  // When the report cannot be opened, nothing is written, creport_ReportClose is not called and
  // the caller gets 1.
  if (creport_ReportOpen(report)) return 1;
  int done = 0;
  for (const Group &group : groups) {
    if (creport_Stopped()) break;
    std::string heading = crep_EntityNameText(group.container);
    if (textOn()) creport_Counted(creporttextGroup(heading.c_str()));
    if (htmlOn()) creport_Counted(creporthtmlUnusedFile(group.container, heading.c_str()));
    for (QdbEntity *entity : group.members) {
      // A stop leaves only the member loop, so the group's end is still written and its heading is
      // never left open. The check at the top of the outer loop then ends the report, which is
      // closed as usual and returns 0.
      if (creport_Stopped()) break;
      const char *at = nullptr;
      crep_EntityDefWhere(entity, &at);
      // The line text is copied before the name is fetched, so it does not depend on storage that
      // the second call might reuse.
      std::string line = at, name = crep_EntityNameText(entity);
      // The fill is worked out once from the report's width, the name and the line, and both
      // outputs get the same number.
      int fill = creport_UnusedFill(width, name.c_str(), line.c_str());
      if (textOn()) creport_Counted(creporttextUnused(name.c_str(), fill, line.c_str()));
      if (htmlOn()) creport_Counted(creporthtmlUnusedItem(entity, name.c_str(), line.c_str(), fill));
      // The count runs on across groups: with three entities in one file and two in the next, it
      // goes from 1 of 5 to 5 of 5.
      creport_Progress(0, ++done, total);
    }
    if (textOn()) creport_Counted(creporttextGroupEnd());
    if (htmlOn()) creport_Counted(creporthtmlUnusedFileEnd());
  }
  creport_ReportClose(report);
  return 0;
}

}  // namespace

// A file is added once for each of its entities, and reportSortedList gets them all with the name
// function to sort by. A null list gives an empty vector. The caller takes over the returned list,
// as unusedReport does when it destroys it.
LsList *creport_UnusedFiles(LsList *entities) {
  std::vector<QdbEntity *> files;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    if (QdbEntity *container = qdbEntityContainer(static_cast<QdbEntity *>(e->datum))) files.push_back(container);
  return reportSortedList(files, crep_EntityNameText);
}

int creport_genFunctionComplexity(LsList *entities) {
  return creport_WriteReport(CREP_COMPLEXITY, entities, [](QdbEntity *function) {
    int v[6];
    // The order of the ids is the order of the values that both writers expect, so an id moved
    // here must move in the text and HTML writers too.
    values(function, {CYCLOMATIC, CYCLOMATIC_MODIFIED, CYCLOMATIC_STRICT, ESSENTIAL, MAX_NESTING, COUNT_PATH}, v);
    std::string name = crep_EntityNameText(function);
    if (textOn()) creport_Counted(creporttextFunctionComplexity(name.c_str(), v));
    if (htmlOn()) creport_Counted(creporthtmlFunctionComplexity(function, name.c_str(), v));
  });
}

int creport_genFunctionMetrics(LsList *entities) {
  return creport_WriteReport(CREP_FUNCTION_METRICS, entities, [](QdbEntity *function) {
    int v[9];
    values(function, kLineCounts, v);
    // The ratio is fetched apart from the counts because values() would cut it to a whole number:
    // 0.45 would become 0.
    double ratio = real(function, RATIO_COMMENT_TO_CODE);
    std::string name = crep_EntityNameText(function);
    if (textOn()) creport_Counted(creporttextFunctionMetrics(name.c_str(), v, ratio));
    if (htmlOn()) creport_Counted(creporthtmlFunctionMetrics(function, name.c_str(), v, ratio));
  });
}

int creport_genFileMetrics(LsList *entities) {
  return creport_WriteReport(CREP_FILE_METRICS, entities, [](QdbEntity *file) {
    int v[9];
    values(file, kLineCounts, v);
    double ratio = real(file, RATIO_COMMENT_TO_CODE);
    // The function count is not among the nine shared line counts, so it is truncated here and
    // passed separately.
    int functions = int(real(file, COUNT_DECL_FUNCTION));
    std::string name = crep_EntityNameText(file);
    if (textOn()) creport_Counted(creporttextFileMetrics(name.c_str(), v, ratio, functions));
    if (htmlOn()) creport_Counted(creporthtmlFileMetrics(file, name.c_str(), v, ratio, functions));
  });
}

int creport_genFileAverageMetrics(LsList *entities) {
  return creport_WriteReport(CREP_FILE_AVERAGE_METRICS, entities, [](QdbEntity *file) {
    int v[8];
    // Averages lose their fraction as well: a mean complexity of 3.8 is reported as 3.
    values(file,
           {AVG_CYCLOMATIC, AVG_CYCLOMATIC_MODIFIED, AVG_CYCLOMATIC_STRICT, AVG_ESSENTIAL, AVG_LINE, AVG_LINE_BLANK,
            AVG_LINE_CODE, AVG_LINE_COMMENT},
           v);
    std::string name = crep_EntityNameText(file);
    if (textOn()) creport_Counted(creporttextFileAverageMetrics(name.c_str(), v));
    if (htmlOn()) creport_Counted(creporthtmlFileAverageMetrics(file, name.c_str(), v));
  });
}

int creport_genClassMetrics(LsList *entities) {
  return creport_WriteReport(CREP_CLASS_METRICS, entities, [](QdbEntity *type) {
    int v[8];
    // Seven ids fill v[0] to v[6]. The eighth value has no constant in MetricId and is added by
    // name below, so v must stay one longer than this list.
    values(type, {COUNT_LINE, COUNT_LINE_BLANK, COUNT_LINE_CODE, COUNT_LINE_COMMENT, AVG_LINE, AVG_LINE_COMMENT,
                  AVG_CYCLOMATIC},
           v);
    v[7] = int(real(type, qdbMetricLookup("MaxCyclomatic")));
    double ratio = real(type, RATIO_COMMENT_TO_CODE);
    std::string name = crep_EntityNameText(type);
    if (textOn()) creport_Counted(creporttextClassMetrics(name.c_str(), v, ratio));
    if (htmlOn()) creport_Counted(creporthtmlClassMetrics(type, name.c_str(), v, ratio));
  });
}

int creport_genClassOOMetrics(LsList *entities) {
  // The names stand in the order of the values both writers expect. The array is static, so the
  // lambda can read it without a capture.
  static const char *const names[9] = {"PercentLackOfCohesion",   "MaxInheritanceTree",       "CountClassBase",
                                       "CountClassCoupled",       "CountClassDerived",        "CountDeclMethodAll",
                                       "CountDeclInstanceMethod", "CountDeclInstanceVariable", "CountDeclMethod"};
  return creport_WriteReport(
      CREP_CLASS_OO_METRICS, entities,
      [](QdbEntity *type) {
        unsigned long v[9];
        for (int i = 0; i < 9; i++) {
          double value = real(type, qdbMetricLookup(names[i]));
          // Converting a negative real to an unsigned type is undefined in C++, so zero, negative
          // values and NaN all become 0. A value of 66.7 becomes 66.
          v[i] = value > 0 ? (unsigned long)value : 0;
        }
        std::string name = crep_EntityNameText(type);
        if (textOn()) creport_Counted(creporttextClassOOMetrics(name.c_str(), v));
        if (htmlOn()) creport_Counted(creporthtmlClassOOMetrics(type, name.c_str(), v));
      },
      1);
}

// The entity list is ignored, as there is one set of figures for the whole project. The function
// therefore opens and closes the report itself, without creport_WriteReport, and reports its
// progress as 1 of 1.
int creport_genProjectMetrics(LsList *) {
  if (creport_ReportOpen(CREP_PROJECT_METRICS)) return 1;
  int v[10];
  // The null entity selects the project's values. Here blank and code lines come before comment
  // lines, unlike in kLineCounts.
  values(nullptr,
         {COUNT_DECL_CLASS, COUNT_DECL_FILE, COUNT_DECL_FUNCTION, COUNT_LINE, COUNT_LINE_BLANK, COUNT_LINE_CODE,
          COUNT_LINE_COMMENT, COUNT_LINE_INACTIVE, COUNT_STMT_EXE, COUNT_STMT_DECL},
         v);
  double ratio = real(nullptr, RATIO_COMMENT_TO_CODE);
  if (textOn()) creport_Counted(creporttextProjectMetrics(v, ratio));
  if (htmlOn()) creport_Counted(creporthtmlProjectMetrics(v, ratio));
  creport_Progress(0, 1, 1);
  creport_ReportClose(CREP_PROJECT_METRICS);
  return 0;
}

// The two unused reports share one routine and differ only in report id and in the width option
// that sets the padding.
int creport_genUnusedFunctions(LsList *entities) {
  return unusedReport(CREP_UNUSED_FUNCTIONS, entities, creport_Options().unusedFunctionWidth);
}

int creport_genUnusedObjects(LsList *entities) {
  return unusedReport(CREP_UNUSED_OBJECTS, entities, creport_Options().unusedObjectWidth);
}
