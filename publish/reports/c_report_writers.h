// The writers of the 17 C/C++ reports. Each walks its report's entity list
// and hands every entity's values to the text writer and then to the HTML
// pages, whichever are on; 0, or 1 when the report's text file cannot be
// created. The common frame of a writer is creport_WriteReport.
#pragma once

#include <functional>

struct LsList;
struct QdbEntity;

int creport_genDataDictionary(LsList *entities);
int creport_genFileContents(LsList *entities);
int creport_genObjectCrossRef(LsList *entities);
int creport_genClassTypeCrossRef(LsList *entities);
int creport_genFunctionCrossRef(LsList *entities);
int creport_genMacroCrossRef(LsList *entities);
int creport_genIncludeCrossRef(LsList *entities);
int creport_genInvocationTree(LsList *entities);
int creport_genFunctionComplexity(LsList *entities);
int creport_genFunctionMetrics(LsList *entities);
int creport_genFileMetrics(LsList *entities);
int creport_genFileAverageMetrics(LsList *entities);
int creport_genClassMetrics(LsList *entities);
int creport_genClassOOMetrics(LsList *entities);
int creport_genProjectMetrics(LsList *entities);
int creport_genUnusedFunctions(LsList *entities);
int creport_genUnusedObjects(LsList *entities);

// Opens the report's outputs, runs each entity in list order until a stop, with progress after each
// (forced: a message every time), and ends the outputs; 1 when the text file cannot be created.
int creport_WriteReport(int report, LsList *entities, const std::function<void(QdbEntity *)> &each,
                        int forceProgress = 0);
int creport_ReportOpen(int report);  // the frame's parts: 1 when the text file cannot be created
void creport_ReportClose(int report);
// Adds what a writer operation returned to the run's output count.
void creport_Counted(int written);

// The calls an invocation tree lists under a function (a new array): its calls and uses of functions
// and, for each virtual call, one per function overriding the called one.
struct QdbReference;
QdbReference **creport_InvocationCalls(QdbEntity *function);
// The functions whose tree the invocation report writes (a new list): all, or those with calls
// when functions without calls are left out.
LsList *creport_InvocationRoots(LsList *functions);
// The files of an unused report's entities (a new list) in the order the report writes their groups:
// by report name without case, equal names by id. Entities without a file are left out.
LsList *creport_UnusedFiles(LsList *entities);
