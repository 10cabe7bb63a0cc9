// What the preprocessor alone hands the recorder of macros: uses to queue,
// names in definitions and expansion texts to keep. Kept in a file of their
// own: the preprocessor's tests put recording doubles in their place.
#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"

void declRefMacro(int refKind, const char *name, int line, int column, DeclFile *file, int create, int isProject,
                  const char *value, int inactive) {
  StageScope stage(STAGE_RECORDER);
  decl_delay(isProject ? DK_MACRO_PROJ : DK_MACRO, inactive ? DR_INACTIVE : refKind, name,
             isProject ? value : nullptr, line, column, file, 0, create);
}

DeclEntity *declRefMacroDefine(DeclEntity *fromEntity, const char *name, int line, int column, DeclFile *file,
                               int inactive) {
  StageScope stage(STAGE_RECORDER);
  if (!fromEntity || !name || !file) return nullptr;
  DeclEntity *target = decl_entityLookupCreate(fromEntity, nullptr, 0, DR_MACRO_DEFINE, name, nullptr, file, 0, 0);
  if (target) decl_refAlloc(inactive ? DR_INACTIVE : DR_MACRO_DEFINE, fromEntity, target, line, column, file, 0);
  return target;
}

void declMacroExpansionAdd(DeclFile *file, const char *name, const char *text, int line, int column) {
  StageScope stage(STAGE_RECORDER);
  if (!file || !file->recorded || !name) return;
  file->macroExpansions.push_back(new DeclMacroExpansion(name, text, line, column));
}
