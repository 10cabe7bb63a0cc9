// The metrics export: the metrics of a project's entities as comma-separated
// text, one row per entity and one column per selected metric (the project's
// ExportMetrics list), into a file or onto standard output. C/C++ databases
// list their functions, classes, structs and unions, code files and header
// files, group after group; Ada databases every entity with metrics outside
// the library "Standard" except instances and subprograms without a body.
// Each group is in name order without case, equal names by entity id.
//
// A row is written whole or not at all; a cancel keeps the rows written.
// Progress goes to the analyser's host callback (C/C++ code 6, Ada code 3):
// row 0 first, then at most 100 rows apart and at the total, and row 0 with
// -1.0 at the end. The C/C++ export is run by the analyser's qorcMetricsExport
// through the operations that cexport_ServicesSupply hands over; the Ada one
// by qoradaMetricsExport, whose cancel reaches it through the Ada host's
// cancel in the metrics phase.
#pragma once

#include "ada/front/host_messages.h"

// Results: 0, 29 (the file cannot be created: nothing written, no progress) or 32 (cancelled).
int cMetricsExport(const char *fileName);  // null: standard output
void cMetricsExportSetFullFilenames(int flag);  // file names by their full path
void cMetricsExportSetFuncFilenames(int flag);  // the "File" column: a function's defining file
void cMetricsExportSetTitles(int flag);         // the header line
void cMetricsExportCancel();                    // from the host's callback or as the database's abort handler

int adaMetricsExport(const char *fileName);
void adaMetricsExportSetFullFilenames(int flag);
void adaMetricsExportSetFuncFilenames(int flag);  // the "File" column: the entity's first place
void adaMetricsExportSetFuncLines(int flag);      // the "Line" column
void adaMetricsExportSetTitles(int flag);
void adaMetricsExportCancel();

// The Ada export with the project's Export* keys, the callback registered in the metrics phase around it.
int qoradaMetricsExport(QoradaMsgFunc callback);
