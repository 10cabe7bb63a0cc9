// The metric classes of each language, as the kind tables ask for them: each
// accessor builds its language's metric definitions on first use.
#pragma once

struct QdbMetricClass;

QdbMetricClass *adaMetricClassFiles();
QdbMetricClass *adaMetricClassSubprograms();
QdbMetricClass *cMetricClassClasses();
QdbMetricClass *cMetricClassFiles();
QdbMetricClass *cMetricClassFunctions();
QdbMetricClass *ftnMetricClassFiles();
QdbMetricClass *ftnMetricClassProgramUnits();
QdbMetricClass *javaMetricClassFiles();
QdbMetricClass *javaMetricClassMethods();
QdbMetricClass *javaMetricClassTypes();
QdbMetricClass *jovMetricClassCompools();
QdbMetricClass *jovMetricClassFiles();
QdbMetricClass *jovMetricClassSubroutines();
QdbMetricClass *pasMetricClassClasses();  // "Class, Interface"
QdbMetricClass *pasMetricClassCompunits();
QdbMetricClass *pasMetricClassFiles();
QdbMetricClass *pasMetricClassSubroutines();
