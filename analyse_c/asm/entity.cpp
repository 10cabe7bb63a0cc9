// Entities made from a path carry the path as their long name and its short
// file name as their name; the symbol table keys them by the long name.
#include "analyse_c/asm/entity.h"

#include <cstdio>

#include "analyse_c/asm/trace.h"

namespace {

// Does the text work behind entities: a file's path is split into long and short name, and a macro
// takes its definition apart when it is built. Optional texts are held as a string and a flag, so
// that accessors can tell none from empty. The names here are indexed by the ASM_KIND values and
// must keep their order.
const char *const kKindNames[] = {"File",      "HeaderFile", "Label",   "Macro",   "MacroFunctional", "Parameter",
                                  "Procedure", "Section",    "Symbol",  "Unknown", "UnknownFile"};

std::string shortName(const std::string &path) {
  // Either slash separates, so inc/ia64\regs.h gives regs.h.
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const char *asmKindName(int kind) { return kind >= 0 && kind <= 10 ? kKindNames[kind] : nullptr; }

Entity::Entity(const char *name, int kind) : name_(name ? name : ""), kind_(kind) {
  if (kind == ASM_KIND_FILE || kind == ASM_KIND_HEADER_FILE) {
    // The long name must be copied first, as the next line cuts name_ down.
    SetLongname(name_.c_str());
    name_ = shortName(name_);
  }
}

void Entity::SetLongname(const char *longName) {
  hasLongName_ = longName != nullptr;
  longName_ = longName ? longName : "";
}

void TypedEntity::SetTypetext(const char *text) {
  hasType_ = text != nullptr;
  type_ = text ? text : "";
}

Macro::Macro(const char *definition) : Entity("", ASM_KIND_MACRO) {
  MacroDefinition d = asmParseDefinition(definition);
  name_ = d.name;
  value_ = d.value;
  parameters_ = d.parameters;
  hasList_ = d.hasParameterList;
  if (asmTrace.macro) {
    std::string line = "Macro: Define '" + name_ + "'";
    if (hasList_) line += " args=" + Parameters();
    line += " value='" + value_ + "'\n";
    asmTracePrint(line);
  }
}

std::string Macro::Parameters() const {
  std::string joined;
  for (size_t i = 0; i < parameters_.size(); i++) joined += (i ? "," : "") + parameters_[i];
  return joined;
}

void Macro::TakeDefinition(Macro *other) {
  // A macro given itself would otherwise be deleted while still in use.
  if (!other || other == this) return;
  // Name, kind and defined state stay, and pointers to this macro remain valid; other must not be
  // used afterwards.
  value_.swap(other->value_);
  parameters_.swap(other->parameters_);
  std::swap(hasList_, other->hasList_);
  delete other;
}
