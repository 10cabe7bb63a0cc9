// Stand-in until the recorder takes macro references and expansion texts: nothing is recorded.
#include "analyse_c/pp/macro_refs.h"

#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/pp_state.h"

void PpMacroRefs::macroUsed(const char *, int, int) {}
void PpMacroRefs::argumentIdentifier(const char *, int) {}

void pp_refNames(const char *) {}
void pp_refDefine(DeclEntity *, const char *, const char *) {}
void pp_saveMacroExpansion(const char *, const char *, int) {}

char *pp_expandDirectiveLine(const char *expression, const char *, const char *) {
  PpMacroRefs sink(1, 1);
  return macroExpandLine(expression, &sink, ppSettings.assertCheck);
}
