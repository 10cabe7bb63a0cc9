// Names that the readers of assembler and of skipped text meet ahead of the
// parser, queued until the recorder knows their referring entity. Kept in a
// file of their own: the front end's tests put recording doubles in their place.
#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"

void declRefAsm(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file, int create) {
  StageScope stage(STAGE_RECORDER);
  decl_delay(entityKind, refKind, name, nullptr, line, column, file, 0, create);
}

void declRefInactive(const char *name, int line, int column, DeclFile *file) {
  StageScope stage(STAGE_RECORDER);
  decl_delay(0, DR_INACTIVE, name, nullptr, line, column, file, 1, 0);
}
