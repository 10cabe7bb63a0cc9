// What the preprocessor records of macros: the uses an expansion reports,
// names in conditional and undefining directives and in definitions, and the
// saved expansion texts.
#pragma once

#include "analyse_c/pp/macro_engine.h"

class PpMacroRefs : public MacroRefSink {
 public:
  // expandMode 1 for text that is read or evaluated; warn 1 for directive lines.
  PpMacroRefs(int expandMode, int warn) : expandMode_(expandMode), warn_(warn) {}
  void macroUsed(const char *name, int fromSource, int undefined) override;
  void argumentIdentifier(const char *name, int fromSource) override;

 private:
  int expandMode_;
  int warn_;
};

struct DeclEntity;

void pp_refNames(const char *text);
void pp_refDefine(DeclEntity *macro, const char *params, const char *value);
void pp_saveMacroExpansion(const char *start, const char *end, int everyIdentifier);
// The expansion of an evaluated directive line (owned, memFree it).
char *pp_expandDirectiveLine(const char *expression, const char *start, const char *end);
