// What the preprocessor records of macros: the uses an expansion reports,
// names in conditional and undefining directives and in definitions, and the
// saved expansion texts. Every record goes to the declaration recorder at the
// current file's current position.
#pragma once

#include <map>
#include <string>

#include "analyse_c/pp/macro_engine.h"

// The sink of one call into the expansion engine. Identifiers met in macro
// arguments that the engine did not report as macros are recorded when the
// sink is destroyed, so a name is recorded once.
class PpMacroRefs : public MacroRefSink {
 public:
  // expandMode 1 for text that is read or evaluated; warn 1 for directive lines.
  PpMacroRefs(int expandMode, int warn) : expandMode_(expandMode), warn_(warn) {}
  ~PpMacroRefs() override;
  PpMacroRefs(const PpMacroRefs &) = delete;
  PpMacroRefs &operator=(const PpMacroRefs &) = delete;
  void macroUsed(const char *name, int fromSource, int undefined) override;
  void argumentIdentifier(std::string_view name, int fromSource) override;

 private:
  int expandMode_;
  int warn_;
  std::map<std::string, int, std::less<>> arguments_;  // name -> from source; the first entry stays
  // The names reported, each ended by a NUL: asked only when the sink ends with arguments to record, which
  // most sinks never have, so a name costs an append instead of a node.
  std::string reported_;
};

struct DeclEntity;

void pp_refNames(const char *text);  // the names behind #ifdef, #ifndef and #undef
void pp_refDefine(DeclEntity *macro, const char *params, const char *value);
// Records the macro expansions of the source text from start to end (every identifier, or only
// those that expand) when saving expansion texts is on.
void pp_saveMacroExpansion(const char *start, const char *end, int everyIdentifier);
// The expansion of an evaluated directive line (owned, memFree it), its source's expansions saved.
char *pp_expandDirectiveLine(const char *expression, const char *start, const char *end);
