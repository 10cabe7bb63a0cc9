// The parameter text of a subprogram of any language, built from the
// parameter entities its references define (C: qdb/index/c_names.h).
#pragma once

struct QdbEntity;

// 1 when the kind has parameters, with the text (reused until the next call); else 0 and null.
int qdb_eParameters(QdbEntity *entity, char **text, int showNames);
int qdbEntityParameters(QdbEntity *entity, char **text, int showNames);
