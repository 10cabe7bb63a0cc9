// The writers of the Ada reports. Each walks its report's entity list and
// hands every entity's values to the text writer and then to the HTML pages,
// whichever are on; results are not used. A report whose text file cannot be
// created is written to the HTML pages only. The common frame is
// report_WriteReport; the file-grouped reports run a text pass, then an HTML pass.
#pragma once

#include <functional>

struct LsList;
struct QdbEntity;

int report_genDataDictionary(LsList *entities);
int report_genProgramUnitCrossRef(LsList *entities);
int report_genObjectCrossRef(LsList *entities);
int report_genTypeCrossRef(LsList *entities);
int report_genDeclarationTree(LsList *entities);
int report_genInvocationTree(LsList *entities);
int report_genSimpleInvocationTree(LsList *entities);
int report_genWithTree(LsList *entities);
int report_genSimpleWithTree(LsList *entities);
int report_genInstantiations(LsList *entities);
int report_genExceptionCrossRef(LsList *entities);
int report_genRenames(LsList *entities);
int report_genComplexity(LsList *entities);
int report_genProjectMetrics(LsList *entities);
int report_genUnitMetrics(LsList *entities);
int report_genFileMetrics(LsList *entities);
int report_genUnusedObjects(LsList *entities);
int report_genUnusedTypes(LsList *entities);
int report_genUnusedProgramUnits(LsList *entities);
int report_genWithsNotNeeded(LsList *entities);
int report_genUsesNotNeeded(LsList *entities);
int report_genProgramUnitIndex(LsList *entities);  // text only

// The report being written goes to these outputs (the text one only when its file was created).
bool report_TextOut();
bool report_HtmlOut();
// Opens the outputs of a report (text, html: which to try), ends them (level 0 for a tree's close).
void report_ReportOpen(int report, bool text, bool html);
void report_ReportClose(int report, bool tree);
// Opens both outputs, runs each entity in list order until a stop with progress after each, and closes.
void report_WriteReport(int report, LsList *entities, const std::function<void(QdbEntity *)> &each, bool tree = false);
// Adds what a writer operation returned to the run's output count.
void report_Counted(int written);
