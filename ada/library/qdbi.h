// The Ada analysis's writer into the analysis database: one analysed
// compilation becomes one file record, with an entity per declaration the
// database keeps (kinds of qdbi_kinds.h), external and link names,
// representation texts, metrics, and the references between them. Entities of
// other units that the unit refers to are written into the same file as
// unresolved (or external) entities.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

void qdbi_SetALDB(ALDatabase *al);  // the store every query of the walk is given
int qdbi_LanguageSet();             // the project's Ada version (adaProjGetLanguage); 1 makes files Ada 83
int qdbi_IsAda95();                 // 0 after an Ada 83 project, else 1

// Writes one compilation (write 1) or only computes and stores the external names (write 0:
// no file is begun, 0 answered). unknowns (acEntityList) is destroyed. The answer is
// qdbWriteFileEnd's status.
int qdbiWriteUnit(AcDeclEntity *unit, int write, LsList *unknowns);
