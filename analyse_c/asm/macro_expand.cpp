// The engine asks for macros by name; the symbol table answers with its own
// Macro objects, which this lookup turns into engine definitions once per
// line (the engine keeps pointers to them in its used sets, so they live as
// long as the expansion).
#include "analyse_c/asm/macro_expand.h"

#include <map>
#include <memory>

#include "analyse_c/asm/entity.h"
#include "analyse_c/asm/symbol_table.h"
#include "analyse_c/asm/trace.h"
#include "analyse_c/pp/macro_engine.h"

namespace {

class SymbolLookup : public MacroLookup {
 public:
  explicit SymbolLookup(SymbolTable *table) : table_(table) {}

  const MacroDefn *find(std::string_view name) override {
    Macro *macro = Defined(name);
    if (!macro) return nullptr;
    std::unique_ptr<MacroDefn> &defn = made_[macro];
    if (!defn) {
      defn = std::make_unique<MacroDefn>();
      defn->name = macro->Name();
      defn->value = macro->Value();
      defn->hasValue = true;
      defn->functionLike = macro->HasParameterList();
      defn->params = macro->ParameterNames();
      defn->paramList = macro->Parameters();
    }
    return defn.get();
  }
  bool predefined(std::string_view, std::string *) override { return false; }
  bool defined(std::string_view name) override { return Defined(name) != nullptr; }
  bool pasteAlways() override { return true; }

 private:
  Macro *Defined(std::string_view name) {
    if (!table_) return nullptr;
    Macro *macro = table_->LookupMacro(std::string(name).c_str());
    return macro && macro->IsDefined() ? macro : nullptr;
  }
  SymbolTable *table_;
  std::map<const Macro *, std::unique_ptr<MacroDefn>> made_;
};

uint32_t digitsValue(const char *digits, int shift, int base) {
  uint32_t value = 0;
  for (const char *p = digits; p && *p; p++) {
    int d;
    if (*p >= '0' && *p <= '9')
      d = *p - '0';
    else if (*p >= 'a' && *p <= 'f')
      d = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'F')
      d = *p - 'A' + 10;
    else
      break;
    if (d >= base) break;
    value = (value << shift) | uint32_t(d);
  }
  return value;
}

}  // namespace

std::string qorasmMacroExpandLine(const char *text, SymbolTable *table, MacroRefSink *sink) {
  SymbolLookup lookup(table);
  bool changed = false;
  return macroEngineExpandLine(lookup, text ? text : "", sink, false, &changed);
}

uint32_t qorasmHexValue(const char *digits) { return digitsValue(digits, 4, 16); }
uint32_t qorasmOctalValue(const char *digits) { return digitsValue(digits, 3, 8); }

bool Ia64Macro::Expand(SymbolTable *table, const char *arguments, std::string *expansion) {
  std::string use = Name();
  if (arguments) use += std::string("(") + arguments + ")";
  // A use in the text expands as a call, not as a condition line, whose rules would make an empty
  // macro "1" and read "defined" and "sizeof".
  SymbolLookup lookup(table);
  const char *cursor = use.c_str();
  std::string out;
  if (!macroEngineExpand(lookup, &cursor, nullptr, &out)) {
    out.clear();  // no call (a function-like name without arguments): the name stays
    cursor = use.c_str();
  }
  *expansion = out + cursor;
  if (asmTrace.macro) {
    std::string line = "Macro: Expand '" + std::string(Name()) + "' = '" + *expansion + "'";
    if (arguments) line += std::string(" args='") + arguments + "'";
    asmTracePrint(line + "\n");
  }
  return true;
}
