// The recorder's run: binding its trace switches, the settings the driver
// hands over at the start of a run, the end of each translation unit and the
// reset that frees everything at the end of the run.
#include "analyse_c/decl/recorder.h"

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "base/debug.h"

void declInit() {
  static bool bound = false;
  if (!bound) {
    bound = true;
    const char *names[] = {"context", "entity", "file", "handle", "line", "parent", "ref", "type", "qdb"};
    int *switches[] = {&declTrace.context, &declTrace.entity, &declTrace.file,   &declTrace.handle, &declTrace.line,
                       &declTrace.parent,  &declTrace.ref,    &declTrace.type,   &declTrace.qdb};
    for (int i = 0; i < 9; i++) debugSwitch("decl", names[i], DEBUG_BOOL, switches[i]);
  }
  declReset();
  decl.finished.clear();
}

void declReset() { decl_resetAll(); }

int declCodeFileEnd() {
  StageScope stage(STAGE_RECORDER);
  return decl_unitClose();
}

void declSetCacheInclude(int on) {
  if ((on != 0) == (decl.cacheInclude != 0)) return;
  decl.cacheInclude = on != 0;
  decl_tablesReset();
}

void declSetCreateSpecialMembers(int on) { decl.createSpecialMembers = on != 0; }
void declSetStoreLocalObjectRefs(int on) { decl.storeLocalObjectRefs = on != 0; }
void declSetStoreParameterRefs(int on) { decl.storeParameterRefs = on != 0; }
void declSetSaveDuplRefs(int on) { decl.saveDuplRefs = on != 0; }
