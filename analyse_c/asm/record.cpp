// Flushing a file writes its own entity first and every other entity the
// first time one of the file's references touches it, so an entity that no
// reference of the file names is not written for that file.
#include "analyse_c/asm/record.h"

#include <set>
#include <string>

#include "analyse_c/asm/trace.h"
#include "qdb/index/writer.h"

namespace {

// Gathers what is found in each open file and writes it to the database when the file closes.
// OpenFile sets the includer's items aside, the Add methods fill the current ones, and CloseFile
// flushes them and brings the includer back. Flush decides what is written and in which order, and
// PP_AsmRecord does the database writes. Entities go before the references that name them, because
// a reference needs the handles that SetDbEntity stored on both its ends.
enum { kCLanguage = 4 };
// These numbers are stored in the database as entity kinds, so they must stay in step with
// whatever reads it.
enum {
  kUnknownHeaderFile = 328,
  kAsmFile = 418,
  kAsmFunctionGlobal = 419,
  kAsmFunctionLocal = 420,
  kAsmHeaderFile = 421,
  kAsmLabelGlobal = 422,
  kAsmLabelLocal = 423,
  kAsmMacro = 424,
  kAsmMacroFunctional = 425,
  kAsmParameter = 426,
  kAsmSection = 427,
  kAsmSymbolGlobal = 428,
  kAsmSymbolLocal = 429,
  kAsmUnknown = 430,
  kAsmUnresolvedFunction = 431,
  kAsmUnresolvedHeaderFile = 432,
  kAsmUnresolvedMacro = 433,
};

// Indexed by reference kind and used for the trace alone. Kind 4 has no word, so referenceWord
// prints it as "4", as it does with numbers outside 0 to 6.
const char *const kReferenceWords[] = {"Call", "Declare", "Define", "End", nullptr, "Include", "Use"};

std::string kindWord(int kind) {
  const char *name = asmKindName(kind);
  return name ? name : std::to_string(kind);
}

std::string referenceWord(int kind) {
  const char *word = kind >= 0 && kind <= 6 ? kReferenceWords[kind] : nullptr;
  return word ? word : std::to_string(kind);
}

PP_AsmRecord *sink = nullptr;

}  // namespace

Record::~Record() = default;

void Record::OpenFile(Entity *file, int project) {
  // With no file open there is nothing to set aside, so the stack is empty again when the
  // outermost file closes.
  if (current_.file) enclosing_.push_back(std::move(current_));
  current_ = FileItems();
  current_.file = file;
  current_.project = project != 0;
}

void Record::CloseFile() {
  FileItems items = std::move(current_);
  current_ = FileItems();
  // An included file is written whole before its includer: if a includes b, b is flushed first and
  // a later, so the begin and end of two files never interleave.
  Flush(items);
  if (!enclosing_.empty()) {
    current_ = std::move(enclosing_.back());
    enclosing_.pop_back();
  }
}

void Record::Flush(FileItems &items) {
  // A file outside the project is dropped here with everything gathered for it, inactive ranges
  // and expansions included.
  if (!items.project || !items.file) return;
  std::set<Entity *> written;
  if (asmTrace.record) asmTracePrint(std::string("Record BeginFile '") + items.file->Name() + "'\n");
  // Entered up front so that a reference touching the file does not write it a second time as an
  // ordinary entity, which would give a header the unresolved kind.
  written.insert(items.file);
  BeginFile(items.file);
  for (const std::unique_ptr<Reference> &r : items.references) {
    for (Entity *end : {r->from, r->to}) {
      if (!written.insert(end).second) continue;
      if (asmTrace.record) asmTracePrint("Record " + kindWord(end->Kind()) + " '" + end->Name() + "'\n");
      RecordEntity(end);
    }
    if (asmTrace.record)
      asmTracePrint(std::string("Record '") + r->from->Name() + "' " + referenceWord(r->kind) + " '" + r->to->Name() +
                    "' [" + std::to_string(r->line) + "," + std::to_string(r->column) + "]\n");
    RecordReference(r.get());
  }
  items.references.clear();
  for (const auto &[first, last] : items.inactive) {
    if (asmTrace.record)
      asmTracePrint("Record Inactive [' " + std::to_string(first) + "," + std::to_string(last) + "]\n");
    Inactive(first, last);
  }
  for (const Expansion &e : items.expansions) {
    if (asmTrace.record)
      asmTracePrint("Record MacroExpansion[" + std::to_string(e.line) + "," + std::to_string(e.column) + "] '" +
                    e.macro + "' = '" + e.text + "'\n");
    MacroExpansion(e.macro.c_str(), e.text.c_str(), e.line, e.column);
  }
  if (asmTrace.record) asmTracePrint("Record EndFile\n");
  EndFile();
}

// Takes ownership in every case: a reference that is not kept is deleted on return, so the caller
// must not use the pointer afterwards.
void Record::AddReference(Reference *reference) {
  if (!reference) return;
  std::unique_ptr<Reference> owned(reference);
  if (current_.file && current_.project) current_.references.push_back(std::move(owned));
}

void Record::AddInactive(int firstLine, int lastLine) { current_.inactive.emplace_back(firstLine, lastLine); }

void Record::AddMacroExpansion(const char *macro, const char *text, int line, int column) {
  current_.expansions.push_back({macro ? macro : "", text ? text : "", line, column});
}

int asmDbEntityKind(const Entity *e) {
  switch (e->Kind()) {
    case ASM_KIND_FILE: return kAsmFile;
    case ASM_KIND_HEADER_FILE: return kAsmUnresolvedHeaderFile;
    case ASM_KIND_LABEL: return e->IsGlobal() ? kAsmLabelGlobal : kAsmLabelLocal;
    case ASM_KIND_MACRO: return e->IsUnresolved() ? kAsmUnresolvedMacro : kAsmMacro;
    case ASM_KIND_MACRO_FUNCTIONAL: return kAsmMacroFunctional;
    case ASM_KIND_PARAMETER: return kAsmParameter;
    case ASM_KIND_PROCEDURE:
      if (e->IsUnresolved()) return kAsmUnresolvedFunction;
      return e->IsGlobal() ? kAsmFunctionGlobal : kAsmFunctionLocal;
    case ASM_KIND_SECTION: return kAsmSection;
    case ASM_KIND_SYMBOL: return e->IsGlobal() ? kAsmSymbolGlobal : kAsmSymbolLocal;
    case ASM_KIND_UNKNOWN_FILE: return kUnknownHeaderFile;
    default: return kAsmUnknown;
  }
}

// A kind without a case of its own is stored as 585.
int asmDbReferenceKind(int kind) {
  switch (kind) {
    case ASM_REF_CALL: return 519;
    case ASM_REF_DECLARE: return 527;
    case ASM_REF_DEFINE: return 533;
    case ASM_REF_END: return 543;
    case ASM_REF_INACTIVE_USE: return 557;
    case ASM_REF_INCLUDE: return 559;
    default: return 585;
  }
}

void PP_AsmRecord::BeginFile(Entity *file) {
  if (!file) return;
  // A header gets kAsmHeaderFile only here, as the file being written. As the end of another
  // file's reference, asmDbEntityKind gives it kAsmUnresolvedHeaderFile.
  int kind = file->Kind() == ASM_KIND_HEADER_FILE ? kAsmHeaderFile : kAsmFile;
  file->SetDbEntity(qdbWriteFileBegin(file->LongName(), nullptr, kind, kCLanguage));
}

void PP_AsmRecord::EndFile() { qdbWriteFileEnd(); }

void PP_AsmRecord::RecordEntity(Entity *e) {
  if (!e) return;
  int kind = asmDbEntityKind(e);
  // The handle is replaced each time a file's flush writes the entity, so references use the one
  // from the current file.
  e->SetDbEntity(qdbWriteEntity(e->Name(), e->LongName(), e->ExternalName(), e->TypeText(), kind, nullptr));
  if (kind == kAsmMacroFunctional && e->DbEntity())
    qdbWriteFreetext(e->DbEntity(), QDB_FREETEXT_PARAMETERS, e->Parameters().c_str());
}

void PP_AsmRecord::Inactive(int firstLine, int lastLine) { qdbWriteInactive(firstLine, lastLine); }

void PP_AsmRecord::MacroExpansion(const char *macro, const char *text, int line, int column) {
  qdbWriteMacroExpansion(macro, text, line, column);
}

void PP_AsmRecord::RecordReference(Reference *r) {
  // An entity for which the writer gave no handle cannot be linked, so its references are left
  // out.
  if (!r || !r->from || !r->to || !r->from->DbEntity() || !r->to->DbEntity()) return;
  // The column is stored one lower than it was recorded: 5 becomes 4.
  qdbWriteReference(r->from->DbEntity(), r->to->DbEntity(), asmDbReferenceKind(r->kind), r->line, r->column - 1,
                    nullptr, 0);
}

// Made on first use and shared by later callers until asmRecordSinkFree deletes it; a call after
// that makes a new one.
PP_AsmRecord *asmRecordSink() {
  if (!sink) sink = new PP_AsmRecord;
  return sink;
}

void asmRecordSinkFree() {
  delete sink;
  // Cleared so that a second call deletes nothing. Pointers taken from asmRecordSink earlier are
  // no longer valid.
  sink = nullptr;
}
