// The recorder's records and state: entity allocation with its name-table
// entry and kept marking, the context stack, and the trace texts of kinds and
// flags. Everything here runs for every declaration, so the tables are hash
// maps of small vectors: a name's vector is its ring in search order.
#include <algorithm>
#include <bitset>
#include <cstring>

#include "analyse_c/decl/model.h"
#include "analyse_c/parse/metrics.h"
#include "base/debug.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/mem_pool.h"
#include "qdb/metrics/flowgraph.h"

DeclState decl;
DeclTrace declTrace;

namespace {

const char *const kKindNames[] = {
    "", "Class", "Class", "Enum", "Enum", "Enumerator", "File", "Function", "LocalVariable", "Macro", "MacroProj",
    "Member", "Namespace", "Parameter", "ParameterOptional", "Struct", "Struct", "Typedef", "Union", "Union",
    "Variable"};

const char *const kRefNames[] = {
    "Asm", "AutoInclude", "Call", "CallImplicit", "CallVirtual", "Cast", "Catch", "Declaration",
    "DeclarationImplicit", "DeclarationUsing", "Definition", "DerefModify", "DerefReturn", "DerefSet", "DerefUse",
    "", "", "", "Friend", "Inactive", "InactiveInclude", "InactiveIncludeUnknown", "Include", "UnknownInclude",
    "Init", "InitImplicit", "MacroDefine", "MacroExpand", "Modify", "Name", "Oftype", "Overrides", "Return", "Set",
    "Use", "", "PrivateBase", "ProtectedBase", "PublicBase", "Using", "VirtualPrivateBase", "VirtualProtectedBase",
    "VirtualPublicBase"};

// An enumerator made now in the context of a scoped enumeration (its parent).
bool scopedEnumerator(const DeclEntity *parent) {
  return parent && decl_isEnum(parent->kind) && decl.context && decl.context->type == DC_ENUM &&
         decl.context->entity == parent && decl.context->scoped;
}

// The table an entity made now belongs to (null: none) and whether that table's owner keeps it.
DeclTable **ownerTable(DeclEntity *e, DeclEntity *parent, DeclEntity *otherScope, DeclEntity **ownerEntity) {
  *ownerEntity = nullptr;
  if (!e->topLevel) {
    if (!parent || parent->kind == DK_FILE) return &decl.global;
    if (e->kind == DK_ENUMERATOR && scopedEnumerator(parent)) {
      *ownerEntity = parent;
    } else if (e->kind == DK_ENUMERATOR) {
      DeclEntity *enumParent = parent->parent;
      if (!enumParent || enumParent->kind == DK_FILE) return &decl.global;
      *ownerEntity = enumParent;
    } else if ((e->flags & DF_MEMBER) || parent->kind == DK_NAMESPACE ||
               (parent->kind == DK_FUNCTION && !(parent->flags & DF_UNRESOLVED))) {
      *ownerEntity = parent;
    }
    return *ownerEntity ? &(*ownerEntity)->members : nullptr;
  }
  DeclEntity *owner = nullptr;
  if (!parent || parent->topLevel) {
    if (e->kind == DK_FUNCTION && !(e->flags & DF_MEMBER) && !(parent && parent->kind == DK_NAMESPACE))
      owner = decl_fileEntity();
    else if (e->kind == DK_ENUMERATOR && scopedEnumerator(parent))
      owner = parent;
    else if (e->kind == DK_ENUMERATOR && parent && parent->parent)
      owner = parent->parent;
    else
      owner = parent;
  }
  if (otherScope && otherScope->topLevel) owner = otherScope;
  if (parent && parent->kind == DK_NAMESPACE) {
    owner = parent;
    decl_markKept(parent);
  }
  if (e->kind == DK_CLASS && owner && owner->kind == DK_FILE && !(e->flags & DF_FILE_LOCAL)) {
    decl_markKept(e);
    return &decl.global;
  }
  *ownerEntity = owner;
  return owner ? &owner->members : nullptr;
}

void trace(const DeclEntity *e) {
  if (!declTrace.entity) return;
  std::string line = std::string("Decl: Entity ") + decl_flagWords(e->flags) + decl_kindName(e->kind) + " '" +
                     decl_nameOf(e) + "'";
  if (declTrace.type && e->typeText) line += std::string(" '") + e->typeText + "'";
  if (declTrace.handle) line += "[" + std::to_string(e->id) + "]";
  if (e->parent) {
    if (declTrace.parent) line += std::string(" (") + decl_nameOf(e->parent) + ")";
    if (declTrace.handle) line += "[" + std::to_string(e->parent->id) + "]";
  }
  debugPrint(stdout, "%s\n", line.c_str());
}

const char *const kContextWords[] = {"class", "enum", "file", "function", "local", "namespace"};

}  // namespace

const char *decl_kindName(int kind) {
  if (kind >= 1 && kind <= 20) return kKindNames[kind];
  if (kind >= DR_ASM && kind <= DR_VIRTUAL_PUBLIC_BASE) return kRefNames[kind - DR_ASM];
  return "";
}

const char *decl_flagWords(int flags) {
  static std::string words;
  words.clear();
  if ((flags & DF_UNRESOLVED) && !(flags & DF_UNKNOWN)) words += "Unresolved ";
  if (flags & DF_MEMBER) words += "Member ";
  switch (flags & DF_ACCESS) {
    case DF_PRIVATE: words += "Private "; break;
    case DF_PROTECTED: words += "Protected "; break;
    case DF_PUBLIC: words += "Public "; break;
    default: break;
  }
  if (flags & DF_PURE) words += "Pure ";
  if (flags & DF_ABSTRACT) words += "Abstract ";
  if (flags & DF_UNKNOWN) words += "Unknown ";
  if (flags & DF_INTERRUPT) words += "Interrupt ";
  return words.c_str();
}

const char *decl_nameOf(const DeclEntity *e) { return e && e->name ? e->name : "[unnamed]"; }

char *decl_text(const char *text) { return text ? memString(text, "decl") : nullptr; }

void decl_textSet(char **field, char *owned) {
  memFree(*field, "decl");
  *field = owned;
}

bool decl_isStatic(const char *t) {
  if (!t) return false;
  if (strncmp(t, "static", 6) == 0 && (t[6] == '\0' || t[6] == ' ')) return true;
  if (strstr(t, " static ")) return true;
  size_t n = strlen(t);
  return n >= 7 && strcmp(t + n - 7, " static") == 0;
}

int decl_shape(const char *t) {
  if (!t) return 0;
  if (strchr(t, '[')) return 1;
  if (strchr(t, '*')) return 2;
  if (strchr(t, '&')) return 3;
  return 0;
}

std::vector<std::string> decl_words(const std::string &text, const char *separators) {
  std::vector<std::string> words;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find_first_of(separators, at);
    if (end == std::string::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Entities are a run's largest holder, read all over by every lookup: they come from a pool of their own.
static MemPool *entityPool() {
  static MemPool *pool = memPoolNew(sizeof(DeclEntity), "decl");
  return pool;
}

DeclEntity *decl_entityNew(int kind, int flags, DeclEntity *parent, char *name, DeclFile *file) {
  auto *e = new (memPoolAlloc(entityPool())) DeclEntity;
  e->kind = kind;
  e->flags = flags;
  e->name = name;
  e->id = ++decl.serial;
  bool mainCurrent = decl.file && !decl.file->enclosing;
  e->topLevel = mainCurrent && !(kind == DK_FILE && decl.file->fileEntity) ? 1 : 0;
  if (!e->topLevel) e->file = file;
  (e->topLevel ? decl.topLevel : decl.included).push_back(e);
  decl_setParent(e, parent);
  return e;
}

DeclEntity *decl_entityAlloc(int kind, int flags, DeclEntity *parent, DeclEntity *otherScope, char *name,
                             char *typeText, DeclFile *file, char *initValue, char *params, char *extName) {
  if (!file) {
    memFree(name, "decl");
    memFree(typeText, "decl");
    memFree(initValue, "decl");
    memFree(params, "decl");
    memFree(extName, "decl");
    return nullptr;
  }
  DeclEntity *e = decl_entityNew(kind, flags, parent, name, file);
  e->typeText = typeText;
  e->initValue = initValue;
  e->params = params;
  e->extName = extName;
  e->shape = kind == DK_MACRO || kind == DK_MACRO_PROJ ? 0 : decl_shape(typeText);
  if (name && *name) {
    DeclEntity *owner = nullptr;
    DeclTable **table = ownerTable(e, parent, otherScope, &owner);
    if (owner && (owner->kept || !owner->topLevel)) decl_markKept(e);
    if (e->kind == DK_LOCAL && decl.context && decl.context->type == DC_LOCAL) table = &decl.context->locals;
    if (table) decl_tableEnter(*table, e);
    // In C++ every enumerator is also named through its enumeration (E::A), scoped or not.
    if (kind == DK_ENUMERATOR && file->cplusplus && parent && decl_isEnum(parent->kind) && table != &parent->members)
      decl_tableEnter(parent->members, e);
    if (table == &decl.global && e->kind == DK_FILE) e->file = nullptr;
  } else if (decl_isClassLike(kind) && parent && decl_isClassLike(parent->kind)) {
    // An unnamed struct or union inside a class lends it its members (C11 anonymous members): it is kept in
    // the class's table under the empty name, which no declaration has, for member lookup to search it.
    if (!parent->members) parent->members = new DeclTable;
    (*parent->members)[""].push_back(e);
    if (parent->kept || !parent->topLevel) decl_markKept(e);
  }
  trace(e);
  return e;
}

int32_t DeclTable::locate(std::string_view name) const {
  return entries_.size() > kScanned ? locate(name, TextIndex::hash(name)) : scanned(name);
}

int32_t DeclTable::locate(std::string_view name, uint32_t hash) const {
  if (entries_.size() <= kScanned) {
    // With the hash at hand a small table's names are compared only where their hashes agree.
    for (size_t n = 0; n < entries_.size(); n++)
      if (entries_[n].hash == hash && entries_[n].name == name) return int32_t(n);
    return -1;
  }
  return index_.find(name, hash, [this](uint32_t n) -> const std::string & { return entries_[n].name; });
}

int32_t DeclTable::scanned(std::string_view name) const {
  for (size_t n = 0; n < entries_.size(); n++)
    if (entries_[n].name == name) return int32_t(n);
  return -1;
}

namespace {

// The names every table ever took, as bits chosen by their hashes.
std::bitset<size_t(1) << 16> heldNames;

size_t heldBit(uint32_t hash) { return hash & (heldNames.size() - 1); }

}  // namespace

bool DeclTable::mayHold(uint32_t hash) { return heldNames.test(heldBit(hash)); }

// The hash a new name's entry keeps is taken first: a small table compares it before the texts, a large one
// finds by it, so the name is hashed once whether it is found or added.
DeclTable::Ring &DeclTable::operator[](std::string_view name) {
  const uint32_t hash = TextIndex::hash(name);
  if (Ring *ring = ringAt(locate(name, hash))) return *ring;
  heldNames.set(heldBit(hash));
  entries_.push_back({std::string(name), {}, hash});
  if (entries_.size() == kScanned + 1) {
    for (size_t n = 0; n < entries_.size(); n++) index_.add(entries_[n].hash, uint32_t(n));
  } else if (entries_.size() > kScanned + 1) {
    index_.add(hash, uint32_t(entries_.size() - 1));
  }
  return entries_.back().ring;
}

std::vector<const DeclTable::Entry *> DeclTable::byName() const {
  std::vector<const Entry *> sorted;
  sorted.reserve(entries_.size());
  for (const Entry &entry : entries_) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const Entry *a, const Entry *b) { return a->name < b->name; });
  return sorted;
}

void decl_tableEnter(DeclTable *&table, DeclEntity *e) {
  if (!table) table = new DeclTable;
  decl_typeNameNote(e);
  DeclTable::Ring &ring = (*table)[e->name];
  if (std::find(ring.begin(), ring.end(), e) != ring.end()) return;
  if (decl_isClassLike(e->kind)) {
    if (e->flags & DF_UNRESOLVED) {
      for (DeclEntity *other : ring)
        if (decl_isClassLike(other->kind) && !(other->flags & DF_UNRESOLVED)) return;
    } else {
      ring.insert(ring.begin(), e);
      return;
    }
  }
  ring.push_back(e);
}

void decl_tableFree(DeclTable *&table) {
  delete table;
  table = nullptr;
}

void decl_entityFree(DeclEntity *e) {
  if (!e) return;
  // Most entities own a few of their texts and none of the rest: the free calls are for what they own.
  for (char *text : {e->name, e->longName, e->typeText, e->extName, e->initValue, e->params})
    if (text) memFree(text, "decl");
  if (e->metrics) met_valuesFree(e->metrics);
  if (e->flowGraph) FlowGraphDelete(e->flowGraph);
  if (e->members) decl_tableFree(e->members);
  e->~DeclEntity();
  memPoolFree(entityPool(), e);
}

// Kept marks what the entity owns and, so that nothing kept points at a freed
// entity, what it refers to: its type, link, bases, usings and initialised members.
void decl_markKept(DeclEntity *e) {
  if (!e || e->kept) return;  // most calls: nothing to walk
  static std::vector<DeclEntity *> work;  // kept between walks, so that a walk allocates nothing
  work.assign(1, e);
  while (!work.empty()) {
    DeclEntity *x = work.back();
    work.pop_back();
    if (!x || x->kept) continue;
    x->kept = true;
    if (x->members)
      for (const DeclTable::Entry &entry : x->members->entries())
        work.insert(work.end(), entry.ring.begin(), entry.ring.end());
    work.push_back(x->type);
    work.push_back(x->link);
    work.insert(work.end(), x->bases.begin(), x->bases.end());
    work.insert(work.end(), x->usings.begin(), x->usings.end());
    work.insert(work.end(), x->initialised.begin(), x->initialised.end());
  }
}

void decl_setParent(DeclEntity *e, DeclEntity *parent) {
  for (DeclEntity *p = parent; p; p = p->parent)
    if (p == e) return;  // a parent chain never closes
  e->parent = parent;
  if (!e->kept) return;
  for (DeclEntity *p = parent; p && p->kind != DK_FILE && !p->kept; p = p->parent) decl_markKept(p);
}

void decl_setLink(DeclEntity *e, DeclEntity *link) {
  DeclPassed passed;
  for (DeclEntity *l = link; l; l = l->link) {
    if (l == e || std::find(passed.begin(), passed.end(), l) != passed.end()) return;
    passed.push_back(l);
  }
  e->link = link;
  if (link) decl_markKept(link);
}

void decl_setType(DeclEntity *e, DeclEntity *type) {
  e->type = type;
  if (type && e->kept) decl_markKept(type);
}

DeclFile *decl_currentFile() { return decl.file; }

DeclEntity *decl_currentScope() {
  for (DeclContext *c = decl.context; c; c = c->enclosing)
    if (c->entity) return c->entity;
  return decl_fileEntity();
}

DeclContext *decl_contextAlloc(int type, DeclEntity *entity, int line) {
  auto *c = new DeclContext;
  c->type = type;
  c->entity = entity;
  c->file = decl.file;
  c->enclosing = decl.context;
  c->fileLocal = (c->enclosing && c->enclosing->fileLocal) || (type == DC_NAMESPACE && !entity) ? 1 : 0;
  decl.context = c;
  if (declTrace.context) {
    std::string text = std::string("Decl: ContextEnter ") + kContextWords[type] + " '" + decl_nameOf(entity) + "'";
    if (declTrace.handle && entity) text += " [" + std::to_string(entity->id) + "]";
    text += "  { ";
    for (DeclContext *o = c->enclosing; o; o = o->enclosing)
      text += o->entity ? std::string(decl_nameOf(o->entity)) + " " : std::string("{} ");
    text += "}";
    if (declTrace.line) text += "  [" + std::to_string(line) + "]";
    debugPrint(stdout, "%s\n", text.c_str());
  }
  return c;
}

void decl_contextExit(int line, int column) {
  DeclContext *c = decl.context;
  if (!c) return;
  if (declTrace.context) {
    std::string text = "Decl: ContextExit";
    if (c->entity) {
      text += std::string(" '") + decl_nameOf(c->entity) + "'";
      if (declTrace.handle) text += " [" + std::to_string(c->entity->id) + "]";
    }
    if (c->enclosing && c->enclosing->entity) {
      text += std::string(" -> '") + decl_nameOf(c->enclosing->entity) + "'";
      if (declTrace.handle) text += " [" + std::to_string(c->enclosing->entity->id) + "]";
    }
    debugPrint(stdout, "%s\n", text.c_str());
  }
  decl_delayCheck(line, column, nullptr);
  DeclEntity *from = decl_currentScope();
  for (auto it = c->implicitCalls.rbegin(); it != c->implicitCalls.rend(); ++it)
    decl_refAlloc(DR_CALL_IMPLICIT, from, *it, line, column, decl.file, 0);
  decl.context = c->enclosing;
  decl_tableFree(c->locals);
  delete c;
}

std::vector<DeclEntity *> declViewEntities() {
  std::vector<DeclEntity *> all = decl.topLevel;
  all.insert(all.end(), decl.included.begin(), decl.included.end());
  all.insert(all.end(), decl.kept.begin(), decl.kept.end());
  return all;
}
