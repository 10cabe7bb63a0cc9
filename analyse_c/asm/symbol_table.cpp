// Both dialects share the preprocessor's operations; each makes its own kind
// of entity and macro. A parameter whose name is taken stays out of the
// entity table but is still owned here, so the references to it stay valid
// until the table goes.
#include "analyse_c/asm/symbol_table.h"

#include "analyse_c/asm/record.h"
#include "analyse_c/asm/trace.h"

// Frees the entities, macros and set-aside parameters this table owns. The record stream is only
// borrowed, and its references point at those entities, so every flush must come before this.
SymbolTable::~SymbolTable() = default;

// Takes ownership of the entity. Resetting a key already present would free the entity held there
// while references still point to it, so callers look the name up first.
Entity *SymbolTable::Added(Entity *entity) {
  std::string key = entity->LongName() ? entity->LongName() : entity->Name();
  entities_[key].reset(entity);
  return entity;
}

// A new entity starts with unknown kind and unresolved; later statements fill in the same object,
// so references made before its definition need no repair. A null name gives null even with create
// set.
Entity *SymbolTable::FindEntity(const char *name, bool create) {
  if (!name) return nullptr;
  auto found = entities_.find(name);
  if (found != entities_.end()) return found->second.get();
  if (!create) return nullptr;
  Entity *e = Added(NewEntity(name, ASM_KIND_UNKNOWN));
  e->SetUnresolved(1);
  return e;
}

Entity *SymbolTable::FileEntity(const char *path) {
  if (!path) return nullptr;
  auto found = entities_.find(path);
  if (found != entities_.end()) return found->second.get();
  Entity *e = Added(NewEntity(path, ASM_KIND_FILE));
  e->SetUnresolved(1);
  return e;
}

// Null before any file is open; AddReference then drops the reference.
Entity *SymbolTable::Scope() const { return currentProcedure_ ? currentProcedure_ : currentFile_; }

// Dropping a reference with a missing end here lets callers pass the result of Scope() or a lookup
// unchecked. The record stream takes over the allocated reference.
void SymbolTable::AddReference(int kind, Entity *from, Entity *to, const Position &position) {
  if (!from || !to || !record_) return;
  record_->AddReference(new Reference{kind, from, to, position.line, position.column});
}

void SymbolTable::Trace(const Position &position, const char *word, const char *name, const char *value) {
  if (!asmTrace.symbol) return;
  std::string line = "Symbol: [" + std::to_string(position.line) + "," + std::to_string(position.column) + "] " + word;
  if (name) line += std::string(" '") + name + "'";
  if (value) line += std::string(" = '") + value + "'";
  asmTracePrint(line + "\n");
}

// Returns to the including file in step with the record stream's own stack. The current procedure
// is not reset, so one still open stays the scope in the including file.
void SymbolTable::EndFile() {
  if (asmTrace.symbol) asmTracePrint("Symbol: EndFile\n");
  if (record_) record_->CloseFile();
  if (enclosingFiles_.empty()) {
    currentFile_ = nullptr;
  } else {
    currentFile_ = enclosingFiles_.back();
    enclosingFiles_.pop_back();
  }
}

void SymbolTable::StartFile(const File &file, int project) {
  if (asmTrace.symbol)
    asmTracePrint("Symbol: StartFile '" + file.path + "'" + (project ? "" : " (non-project)") + "\n");
  // Must come before the header test below: a non-empty stack is what shows that this file was
  // included. While a.asm includes b.inc, the stack holds a.asm and b.inc becomes a header.
  if (currentFile_) enclosingFiles_.push_back(currentFile_);
  currentFile_ = FileEntity(file.path.c_str());
  // Clears the unresolved mark that FileEntity or Include set; a file that is named but never
  // started keeps it.
  currentFile_->SetUnresolved(0);
  if (!enclosingFiles_.empty()) currentFile_->SetKind(ASM_KIND_HEADER_FILE);
  if (record_) record_->OpenFile(currentFile_, project);
}

// Has to run before StartFile of the same file: StartFile clears the unresolved mark set here, and
// after it Scope() could be the included file instead of the including one.
void SymbolTable::Include(const Position &position, const char *path, int found) {
  Trace(position, "include", path);
  Entity *file = FileEntity(path);
  if (!file) return;
  file->SetKind(found ? ASM_KIND_HEADER_FILE : ASM_KIND_UNKNOWN_FILE);
  file->SetUnresolved(1);
  AddReference(ASM_REF_INCLUDE, Scope(), file, position);
}

// An undefined macro stays in the map, so a non-null result does not mean the macro is currently
// defined.
Macro *SymbolTable::LookupMacro(const char *name) {
  if (!name) return nullptr;
  auto found = macros_.find(name);
  return found == macros_.end() ? nullptr : found->second.get();
}

// The definition text is parsed by building a macro from it, which also yields the name to look
// up. A known macro is updated in place, because earlier references point to that object.
Macro *SymbolTable::Defined(const char *definition) {
  Macro *made = NewMacro(definition);
  Macro *macro = LookupMacro(made->Name());
  if (macro) {
    macro->TakeDefinition(made);  // the old one keeps its identity and kind
  } else {
    macro = made;
    macro->SetKind(macro->HasParameterList() ? ASM_KIND_MACRO_FUNCTIONAL : ASM_KIND_MACRO);
    macros_[macro->Name()].reset(macro);
  }
  macro->SetUnresolved(0);
  macro->SetDefined(1);
  return macro;
}

void SymbolTable::Define(const Position &position, const char *definition) {
  Macro *macro = Defined(definition);
  Trace(position, "define", macro->Name(), macro->Value().c_str());
  AddReference(ASM_REF_DEFINE, Scope(), macro, position);
}

// Same effect on the table as Define, but with no position there is neither trace nor reference.
Macro *SymbolTable::DefineMacro(const char *definition) { return Defined(definition); }

// An unknown name gets an undefined, unresolved macro so that the reference has a target. The
// entry is kept, never erased, since references may point to it.
void SymbolTable::Undef(const Position &position, const char *name) {
  Macro *macro = LookupMacro(name);
  if (!macro) {
    macro = NewMacro(name);
    macro->SetKind(ASM_KIND_MACRO);
    macro->SetUnresolved(1);
    macros_[macro->Name()].reset(macro);
  }
  macro->SetDefined(0);
  Trace(position, "undef", macro->Name(), macro->Value().c_str());
  AddReference(ASM_REF_USE, Scope(), macro, position);
}

// Unlike Undef, makes no entry for an unknown name and returns null.
Macro *SymbolTable::Undefine(const char *name) {
  Macro *macro = LookupMacro(name);
  if (macro) macro->SetDefined(0);
  return macro;
}

// Looks only among entities, not macros, and creates nothing: a name not met before this point
// leaves no trace in the table.
void SymbolTable::InactiveUse(const Position &position, const char *name) {
  Entity *e = FindEntity(name, false);
  if (!e) return;
  Trace(position, "inactive use", name);
  AddReference(ASM_REF_INACTIVE_USE, Scope(), e, position);
}

// A name without a macro gets an undefined placeholder. If a definition follows, Defined fills
// that same object, and this earlier use then points to the resolved macro.
void SymbolTable::UseName(const Position &position, const char *name, int inactive) {
  if (!name || !*name) return;
  Macro *macro = LookupMacro(name);
  if (!macro) {
    macro = NewMacro(name);
    macro->SetKind(ASM_KIND_MACRO);
    macro->SetUnresolved(1);
    macro->SetDefined(0);
    macros_[macro->Name()].reset(macro);
  }
  UseMacro(position, macro, inactive);
}

void SymbolTable::UseMacro(const Position &position, Macro *macro, int inactive) {
  if (!macro) return;
  Trace(position, inactive ? "inactive use macro" : "use macro", macro->Name());
  AddReference(inactive ? ASM_REF_INACTIVE_USE : ASM_REF_USE, Scope(), macro, position);
}

void MasmSymbolTable::Proc(const Lexeme *name) {
  if (!name) return;
  Entity *e = FindEntity(name->text.c_str(), true);
  e->SetKind(ASM_KIND_PROCEDURE);
  e->SetUnresolved(0);
  Trace(name->position, "proc", e->Name());
  // Added before the procedure becomes current, so the definition is recorded from the surrounding
  // scope and not from the procedure itself.
  AddReference(ASM_REF_DEFINE, Scope(), e, name->position);
  currentProcedure_ = e;
}

// Ignored outside a procedure. If two procedures each declare a parameter called count, the first
// goes into the entity table and the second into outside_; both get their own definition
// reference.
void MasmSymbolTable::Parameter(const Lexeme *name, const char *typeText, const Lexeme *typeName) {
  (void)typeName;
  if (!name || !currentProcedure_) return;
  auto *e = new TypedEntity(name->text.c_str(), ASM_KIND_PARAMETER);
  e->SetTypetext(typeText);
  Trace(name->position, "parameter", e->Name(), typeText);
  if (entities_.count(e->Name()))
    outside_.emplace_back(e);
  else
    Added(e);
  AddReference(ASM_REF_DEFINE, currentProcedure_, e, name->position);
}

void MasmSymbolTable::Endp(const Position &position) {
  Trace(position, "endp");
  // The procedure is both ends of the reference, so this must precede the reset. With no procedure
  // open both are null and nothing is recorded.
  AddReference(ASM_REF_END, currentProcedure_, currentProcedure_, position);
  currentProcedure_ = nullptr;
}

void MasmSymbolTable::Use(const Position &position, const char *name) {
  Entity *e = FindEntity(name, true);
  Trace(position, "use", name);
  AddReference(ASM_REF_USE, Scope(), e, position);
}

// A section counts as scope only outside procedures, and the file only when no section is current.
Entity *Ia64SymbolTable::Scope() const {
  if (currentProcedure_) return currentProcedure_;
  if (section_) return section_;
  return currentFile_;
}

// Finds or creates the entity and traces it; null only for a null name. Everything in the entity
// table comes from NewEntity, here a SectionEntity, which is what makes the downcasts in Section
// and PushSection valid.
Entity *Ia64SymbolTable::Named(const Position &p, const char *word, const char *name, const char *value) {
  Entity *e = FindEntity(name, true);
  if (e) Trace(p, word, name, value);
  return e;
}

void Ia64SymbolTable::Assign(const Position &p, const char *name, const char *value) {
  if (Entity *e = Named(p, "assign", name, value)) {
    e->SetKind(ASM_KIND_SYMBOL);
    AddReference(ASM_REF_DEFINE, Scope(), e, p);
  }
}

void Ia64SymbolTable::Equate(const Position &p, const char *name, const char *value) {
  if (Entity *e = Named(p, "equate", name, value)) {
    e->SetKind(ASM_KIND_SYMBOL);
    AddReference(ASM_REF_DEFINE, Scope(), e, p);
  }
}

void Ia64SymbolTable::Call(const Position &p, const char *name) {
  if (Entity *e = Named(p, "call", name)) {
    // A called label stays a label; any other kind becomes a procedure, still unresolved until
    // Proc names it.
    if (e->Kind() != ASM_KIND_LABEL) e->SetKind(ASM_KIND_PROCEDURE);
    AddReference(ASM_REF_CALL, Scope(), e, p);
  }
}

void Ia64SymbolTable::Export(const Position &p, const char *name) {
  if (Entity *e = Named(p, "export", name)) {
    e->SetGlobal();
    AddReference(ASM_REF_USE, Scope(), e, p);
  }
}

void Ia64SymbolTable::Global(const Position &p, const char *name) {
  if (Entity *e = Named(p, "global", name)) {
    e->SetGlobal();
    AddReference(ASM_REF_DECLARE, Scope(), e, p);
  }
}

// Clears the global mark whatever set it, so the last visibility statement wins: global followed
// by hidden ends up not global.
void Ia64SymbolTable::Hidden(const Position &p, const char *name) {
  if (Entity *e = Named(p, "hidden", name)) {
    e->ClearGlobal();
    AddReference(ASM_REF_USE, Scope(), e, p);
  }
}

void Ia64SymbolTable::Local(const Position &p, const char *name) {
  if (Entity *e = Named(p, "local", name)) {
    e->ClearGlobal();
    AddReference(ASM_REF_DECLARE, Scope(), e, p);
  }
}

void Ia64SymbolTable::Protected(const Position &p, const char *name) {
  if (Entity *e = Named(p, "protected", name)) {
    e->SetGlobal();
    AddReference(ASM_REF_USE, Scope(), e, p);
  }
}

// Leaves the global mark as it was, unlike Export and Protected.
void Ia64SymbolTable::Weak(const Position &p, const char *name) {
  if (Entity *e = Named(p, "weak", name)) AddReference(ASM_REF_USE, Scope(), e, p);
}

void Ia64SymbolTable::Use(const Position &p, const char *name) {
  if (Entity *e = Named(p, "use", name)) AddReference(ASM_REF_USE, Scope(), e, p);
}

void Ia64SymbolTable::Type(const Position &p, const char *name, const char *type) {
  if (Entity *e = Named(p, "type", name, type)) {
    // Only the exact text "@function" changes the kind; another type, or none, still records a
    // declaration.
    if (type && std::string(type) == "@function") e->SetKind(ASM_KIND_PROCEDURE);
    AddReference(ASM_REF_DECLARE, Scope(), e, p);
  }
}

void Ia64SymbolTable::Label(const Position &p, const char *name, int global) {
  Entity *e = Named(p, global ? "global-label" : "label", name);
  if (!e) return;
  // A procedure opened by Proc is resolved, so its own label is just a declaration and must not
  // turn it into a label. A name merely called before is a procedure too but unresolved, and
  // becomes a label below.
  if (e->Kind() == ASM_KIND_PROCEDURE && !e->IsUnresolved()) {
    AddReference(ASM_REF_DECLARE, Scope(), e, p);
    return;
  }
  e->SetKind(ASM_KIND_LABEL);
  if (global) e->SetGlobal();
  AddReference(ASM_REF_DEFINE, Scope(), e, p);
}

void Ia64SymbolTable::Proc(const Position &p, const char *name) {
  Entity *e = Named(p, "proc", name);
  if (!e) return;
  e->SetKind(ASM_KIND_PROCEDURE);
  e->SetUnresolved(0);
  AddReference(ASM_REF_DEFINE, Scope(), e, p);
  currentProcedure_ = e;
}

void Ia64SymbolTable::Endp(const Position &p) {
  Trace(p, "endp");
  AddReference(ASM_REF_END, currentProcedure_, currentProcedure_, p);
  currentProcedure_ = nullptr;
}

void Ia64SymbolTable::Section(const Position &p, const char *name, const char *, const char *, const char *) {
  auto *e = static_cast<SectionEntity *>(Named(p, "section", name));
  if (!e) return;
  e->SetKind(ASM_KIND_SECTION);
  // Remembers the section being left, which is where Previous goes back to.
  e->previous = section_;
  section_ = e;
  // Recorded from the file, not from Scope(), which could be the section just entered or an open
  // procedure.
  AddReference(ASM_REF_DECLARE, currentFile_, e, p);
}

void Ia64SymbolTable::PushSection(const Position &p, const char *name, const char *, const char *, const char *) {
  auto *e = static_cast<SectionEntity *>(Named(p, "pushsection", name));
  if (!e) return;
  // Read before the section changes; afterwards Scope() could return the pushed section itself.
  Entity *from = Scope();
  e->SetKind(ASM_KIND_SECTION);
  e->previous = section_;
  // May push null when no section is current, so that PopSection restores exactly that state.
  sections_.push_back(section_);
  section_ = e;
  AddReference(ASM_REF_DEFINE, from, e, p);
}

// An unmatched pop leaves the current section alone.
void Ia64SymbolTable::PopSection(const Position &p) {
  Trace(p, "popsection");
  if (sections_.empty()) return;
  section_ = sections_.back();
  sections_.pop_back();
}

void Ia64SymbolTable::Previous(const Position &p) {
  Trace(p, "previous");
  if (!section_ || !section_->previous) return;
  SectionEntity *former = section_;
  section_ = section_->previous;
  // Linking back makes the two sections alternate: after .text then .data, the first call returns
  // to .text and the next one to .data.
  section_->previous = former;
}
