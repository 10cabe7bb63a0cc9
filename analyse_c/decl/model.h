// The declaration recorder's own model of one translation unit: its entity,
// file, context and reference records, the recorder state and the internal
// operations the recorder's modules share. Nothing outside analyse_c/decl
// includes this header except the recorder's tests, which read the records
// through it (the test-only view at the end).
#pragma once

#include <string>
#include <deque>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <vector>

#include "analyse_c/decl/macro_expansion.h"
#include "analyse_c/parse/id_name.h"
#include "base/mem_pool.h"
#include "base/text_index.h"

struct FlowGraph;
struct MetScope;
struct DeclEntity;

// A name table: name -> the ring of entities of that name, in search order. Found by hash (the global
// table of a unit holds thousands of names, looked up for every name the parser meets); walked in the order
// of the names, so that walks over a scope's members (implicit constructions, destructions) run in one order.
// Names are never removed; a ring found stays valid until the next name is added.
class DeclTable {
 public:
  using Ring = std::vector<DeclEntity *, MemPoolAllocator<DeclEntity *>>;  // packed together, read by every lookup
  struct Entry {
    std::string name;
    Ring ring;
    uint32_t hash;
  };
  const Ring *find(std::string_view name) const { return ringAt(locate(name)); }
  Ring *find(std::string_view name) { return ringAt(locate(name)); }
  // With the name's TextIndex::hash, for a lookup that searches many tables for one name.
  const Ring *find(std::string_view name, uint32_t hash) const { return ringAt(locate(name, hash)); }
  Ring &operator[](std::string_view name);  // an empty ring made for a new name
  bool empty() const { return entries_.empty(); }
  std::vector<const Entry *> byName() const;
  // False when no table ever held a name of this TextIndex::hash: a lookup of it finds nothing. Names are
  // noted by hash as tables take them and never dropped, so a name shared by chance costs its lookup only.
  static bool mayHold(uint32_t hash);
  const std::vector<Entry> &entries() const { return entries_; }  // in the order the names were added

 private:
  static constexpr size_t kScanned = 8;  // tables this small are scanned, without an index
  int32_t locate(std::string_view name) const;  // a small table's names are compared without hashing
  int32_t locate(std::string_view name, uint32_t hash) const;
  int32_t scanned(std::string_view name) const;
  const Ring *ringAt(int32_t at) const { return at < 0 ? nullptr : &entries_[size_t(at)].ring; }
  Ring *ringAt(int32_t at) { return at < 0 ? nullptr : &entries_[size_t(at)].ring; }
  std::vector<Entry> entries_;
  TextIndex index_;
};

// The entities a walk has passed (links, parents, bases, using namespaces): the first eight in place, so
// that most lookups allocate nothing.
class DeclPassed {
 public:
  DeclPassed() = default;
  DeclPassed(std::initializer_list<DeclEntity *> entities) {
    for (DeclEntity *e : entities) push_back(e);
  }
  void push_back(DeclEntity *e) {
    if (more_.empty() && count_ < kInPlace) {
      inPlace_[count_++] = e;
      return;
    }
    if (more_.empty()) more_.assign(inPlace_, inPlace_ + count_);
    more_.push_back(e);
    count_++;
  }
  DeclEntity *const *begin() const { return more_.empty() ? inPlace_ : more_.data(); }
  DeclEntity *const *end() const { return begin() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  static constexpr size_t kInPlace = 8;
  DeclEntity *inPlace_[kInPlace];  // only the first count_ are read: a walk's list is made by every lookup
  std::vector<DeclEntity *> more_;
  size_t count_ = 0;
};

enum {
  DK_CLASS = 1, DK_CLASS2 = 2, DK_ENUM = 3, DK_ENUM2 = 4, DK_ENUMERATOR = 5, DK_FILE = 6, DK_FUNCTION = 7,
  DK_LOCAL = 8, DK_MACRO = 9, DK_MACRO_PROJ = 10, DK_MEMBER = 11, DK_NAMESPACE = 12, DK_PARAMETER = 13,
  DK_PARAMETER_OPT = 14, DK_STRUCT = 15, DK_STRUCT2 = 16, DK_TYPEDEF = 17, DK_UNION = 18, DK_UNION2 = 19,
  DK_VARIABLE = 20,
};

enum {
  DR_ASM = 50, DR_AUTO_INCLUDE = 51, DR_CALL = 52, DR_CALL_IMPLICIT = 53, DR_CALL_VIRTUAL = 54, DR_CAST = 55,
  DR_CATCH = 56, DR_DECLARATION = 57, DR_DECLARATION_IMPLICIT = 58, DR_DECLARATION_USING = 59,
  DR_DEFINITION = 60, DR_DEREF_MODIFY = 61, DR_DEREF_RETURN = 62, DR_DEREF_SET = 63, DR_DEREF_USE = 64,
  DR_END = 65, DR_EXCEPTION_ALLOW = 66, DR_EXCEPTION_THROW = 67, DR_FRIEND = 68, DR_INACTIVE = 69,
  DR_INACTIVE_INCLUDE = 70, DR_INACTIVE_INCLUDE_UNKNOWN = 71, DR_INCLUDE = 72, DR_UNKNOWN_INCLUDE = 73,
  DR_INIT = 74, DR_INIT_IMPLICIT = 75, DR_MACRO_DEFINE = 76, DR_MACRO_EXPAND = 77, DR_MODIFY = 78, DR_NAME = 79,
  DR_OFTYPE = 80, DR_OVERRIDES = 81, DR_RETURN = 82, DR_SET = 83, DR_USE = 84, DR_USE_POINTER = 85,
  DR_PRIVATE_BASE = 86, DR_PROTECTED_BASE = 87, DR_PUBLIC_BASE = 88, DR_USING = 89,
  DR_VIRTUAL_PRIVATE_BASE = 90, DR_VIRTUAL_PROTECTED_BASE = 91, DR_VIRTUAL_PUBLIC_BASE = 92,
};

enum {
  DF_UNRESOLVED = 0x1, DF_MEMBER = 0x2, DF_ACCESS = 0xC, DF_PRIVATE = 0x4, DF_PROTECTED = 0x8, DF_PUBLIC = 0xC,
  DF_CONST = 0x10, DF_PURE = 0x20, DF_ABSTRACT = 0x40, DF_INACTIVE = 0x80, DF_UNKNOWN = 0x100, DF_CTOR = 0x200,
  DF_DTOR = 0x400, DF_IMPLICIT = 0x800, DF_VIRTUAL = 0x1000, DF_FILE_LOCAL = 0x2000, DF_C_LINKAGE = 0x4000,
  DF_INTERRUPT = 0x8000, DF_EXPLICIT = 0x10000, DF_INLINE = 0x20000,
};

enum { DC_CLASS = 0, DC_ENUM = 1, DC_FILE = 2, DC_FUNCTION = 3, DC_LOCAL = 4, DC_NAMESPACE = 5 };

struct DeclEntity {
  // Laid out without padding: a project holds some hundred thousand, and at this size each takes one
  // heap chunk size smaller.
  unsigned long id = 0;
  DeclFile *file = nullptr;  // set only when not top-level
  int topLevel = 0;
  int kind = 0;
  int flags = 0;
  int firstLine = 0;
  DeclEntity *parent = nullptr;
  DeclEntity *link = nullptr;
  DeclEntity *type = nullptr;
  std::vector<DeclEntity *> bases;
  std::vector<DeclEntity *> usings;
  std::vector<DeclEntity *> initialised;
  char *name = nullptr;  // the texts are owned (memString)
  char *longName = nullptr;
  char *typeText = nullptr;
  char *extName = nullptr;
  char *initValue = nullptr;
  char *params = nullptr;
  int *metrics = nullptr;           // owned: met_valuesFree
  FlowGraph *flowGraph = nullptr;   // owned: FlowGraphDelete
  int flowMeasures[5] = {};         // CountPath, Knots, Essential, MinEssentialKnots, MaxEssentialKnots
  bool flowMeasured = false;        // the measures were taken: the graph has lost its primitives
  bool kept = false;
  uint8_t shape = 0;  // 0 plain, 1 array, 2 pointer, 3 reference
  int unnamedCounter = 1;
  DeclTable *members = nullptr;     // owned table, not the entities in it
  void *written = nullptr;
  std::vector<DeclEntity *> parameters;
  std::vector<std::string> allowed;  // sorted, unique
  std::vector<std::string> thrown;
};

struct DeclRef {
  int kind;
  DeclEntity *from, *to;
  int line, column;
};

struct DeclInactive {
  int first, last;
};

// A reference met ahead of the parser (a macro use, a name in skipped or assembler text), waiting
// for the position at which its referring entity is known.
struct DeclDelay {
  int entityKind = 0;
  int refKind = 0;
  std::string name;
  char *typeText = nullptr;  // owned (a project macro's value), or null
  int line = 0, column = 0;
  int dotted = 0;
  int create = 0;
};

struct DeclFile {
  int nested = 0;
  int cplusplus = 0;
  char *path = nullptr;
  int recorded = 0;
  int unit = 0;
  int cached = 0;
  int lineCount = 0;
  DeclEntity *fileEntity = nullptr;
  DeclFile *enclosing = nullptr;
  std::vector<DeclFile *> nestedFiles;  // an included record keeps it when retired (see decl_fileRetire)
  std::vector<DeclRef> refs;  // in recording order
  std::vector<DeclInactive> inactive;
  std::vector<DeclEntity *> implicitCalls;
  std::deque<DeclDelay> delays;  // in source order
  std::vector<DeclMacroExpansion *> macroExpansions;  // owned
  int retired = 0;
  uint64_t macroVariant = 0;  // the macro table's record of the same reading (include cache)
};

struct DeclContext {
  int type = 0;
  DeclEntity *entity = nullptr;
  DeclEntity *lastEnumerator = nullptr;
  int scoped = 0;  // an enumeration context of enum class: its enumerators stay in its own scope
  DeclFile *file = nullptr;
  int access = 0;
  DeclContext *enclosing = nullptr;
  DeclTable *locals = nullptr;
  std::vector<DeclEntity *> usings;
  int fileLocal = 0;
  std::vector<DeclEntity *> implicitCalls;
};

struct DeclScope {
  DeclEntity *entity;
  DeclFile *file;
  MetScope *metrics;
};

struct DeclTrace {
  int context, entity, file, handle, line, parent, ref, type, qdb;
};

struct DeclState {
  DeclContext *context = nullptr;  // innermost
  DeclFile *file = nullptr;        // current file record (top of the file stack)
  DeclTable *global = nullptr;
  // By path, byte-exact: the cached readings of each file, oldest first.
  std::unordered_map<std::string, std::vector<DeclFile *>> includeCache;
  std::unordered_map<uint64_t, DeclFile *> readings;  // the cached ones by the macro table's handle
  std::vector<DeclEntity *> topLevel, included, kept;
  std::vector<DeclFile *> finished, retired;
  std::vector<DeclScope *> savedScopes;  // handed to the parser, cleared at the end of a unit
  int unit = 0;
  int unreadIncludes = 0;  // included files that got no record: their ends are not the recorder's to take
  int usingDirectives = 0;  // a using directive was recorded: until then every using list is empty (so in C)
  unsigned long serial = 0;
  int cacheInclude = 0, createSpecialMembers = 0, storeLocalObjectRefs = 1, storeParameterRefs = 1,
      saveDuplRefs = 0;
};

extern DeclState decl;
extern DeclTrace declTrace;

// --- kinds, flags and texts (model.cpp; the kind tests here, asked for every candidate of every lookup) ---
inline bool decl_isClassLike(int k) {
  return k == DK_CLASS || k == DK_CLASS2 || k == DK_STRUCT || k == DK_STRUCT2 || k == DK_UNION || k == DK_UNION2;
}
inline bool decl_isEnum(int k) { return k == DK_ENUM || k == DK_ENUM2; }
inline bool decl_isParameter(int k) { return k == DK_PARAMETER || k == DK_PARAMETER_OPT; }
inline bool decl_isTypeKind(int k) { return decl_isClassLike(k) || decl_isEnum(k) || k == DK_TYPEDEF; }
inline bool decl_isTypedefLike(int k) {
  return k == DK_CLASS2 || k == DK_ENUM2 || k == DK_STRUCT2 || k == DK_TYPEDEF || k == DK_UNION2;
}
const char *decl_kindName(int kind);  // entity and reference kinds; "" for a kind without a trace name
const char *decl_flagWords(int flags);
const char *decl_nameOf(const DeclEntity *entity);  // "[unnamed]" for none
char *decl_text(const char *text);                  // owned copy, or null
void decl_textSet(char **field, char *owned);
bool decl_isStatic(const char *typeText);  // the word static at the start, inside or at the end
int decl_shape(const char *typeText);
std::vector<std::string> decl_words(const std::string &text, const char *separators);  // empty words dropped

// --- entities and tables (model.cpp) ---
DeclEntity *decl_entityAlloc(int kind, int flags, DeclEntity *parent, DeclEntity *otherScope, char *name,
                             char *typeText, DeclFile *file, char *initValue, char *params, char *extName);
DeclEntity *decl_entityNew(int kind, int flags, DeclEntity *parent, char *name, DeclFile *file);  // not entered
void decl_entityFree(DeclEntity *entity);
void decl_tableEnter(DeclTable *&table, DeclEntity *entity);
void decl_tableFree(DeclTable *&table);
void decl_markKept(DeclEntity *entity);
void decl_setParent(DeclEntity *entity, DeclEntity *parent);
void decl_setLink(DeclEntity *entity, DeclEntity *link);  // refuses a cycle
void decl_setType(DeclEntity *entity, DeclEntity *type);
// Made in the main file, or its file carries the current unit.
inline bool decl_visible(const DeclEntity *e) { return !e->file || e->file->unit == decl.unit; }

// --- contexts and scope (model.cpp) ---
DeclEntity *decl_currentScope();
DeclFile *decl_currentFile();
DeclContext *decl_contextAlloc(int type, DeclEntity *entity, int line);
void decl_contextExit(int line, int column);
// The current file record's File entity.
inline DeclEntity *decl_fileEntity() { return decl.file ? decl.file->fileEntity : nullptr; }

// --- names (names.cpp) ---
char *decl_longname(DeclEntity *entity);
void decl_entitySetLongname(DeclEntity *entity, char *text);
const char *decl_longnameMade(DeclEntity *entity);  // made when missing; null when none can be made
char *decl_extname(const char *name, int kind, DeclFile *file, const char *params, DeclEntity *scope, int flags,
                   const char *typeText);
const char *decl_extnameType(const char *paramText, DeclEntity *scope);
std::string decl_extnameTypeExpand(const char *typeText, DeclEntity *scope, std::vector<DeclEntity *> *visited);
void decl_idDecode(Id nameTokens, DeclEntity *scope, char **name, DeclEntity **qualifier, int *line, int *column,
                   DeclFile **file, int *global);
// decl_idDecode with the name's text into text ("" for none): a caller that only reads it copies nothing.
void decl_idDecodeText(Id nameTokens, DeclEntity *scope, std::string &text, DeclEntity **qualifier, int *line,
                       int *column, DeclFile **file, int *global);

// --- lookups (lookup.cpp) ---
DeclEntity *decl_lookup(DeclEntity *fallback, DeclEntity *scope, const char *name, const char *extName, int kind,
                        int global);
DeclEntity *decl_lookupMember(const char *name, int kind, const char *extName, DeclEntity *owner, int ctorVisible,
                              DeclPassed *visited);
DeclEntity *decl_lookupClassName(const char *name, DeclEntity *scope, DeclEntity *previous, int global,
                                 int followTypedefs);
DeclEntity *decl_lookupNamespaceName(const char *name, DeclEntity *scope, DeclEntity *previous, int global);
DeclEntity *decl_entityLookup_FullnameType(const char *typeText, DeclEntity *scope, int create, int line,
                                           int column, DeclFile *file);
DeclEntity *decl_entityLookupCreate(DeclEntity *fallback, DeclEntity *scope, int kind, int refKind,
                                    const char *name, const char *typeText, DeclFile *file, int global, int create);
DeclEntity *decl_entityUnknownMember(DeclEntity *owner, int refKind, const char *name, DeclFile *file);
DeclEntity *decl_classOf(DeclEntity *entity);  // the class of an entity for member references
DeclEntity *decl_constructorOf(DeclEntity *classEntity);
// The overload of found's name that the arguments declCallArguments gave fit best (found when they cannot
// decide, or when none were given); the arguments are used up.
DeclEntity *decl_overloadChoose(DeclEntity *found);
void decl_callArgumentsDrop();
DeclEntity *decl_destructorOf(DeclEntity *classEntity);  // implicit.cpp
DeclEntity *decl_typedefTarget(DeclEntity *entity);  // follows Typedef types to the first non-Typedef
// Every name an entity of a type's kind (class-like, enumeration, typedef) was entered under, or took such a
// kind under, is noted; a bare name never noted names no type, so the parser's question of each identifier
// (is it a type?) is mostly answered without a lookup. The notes are kept by hash and never dropped: a
// name shared by chance costs only the lookup it would have had.
void decl_typeNameNote(const DeclEntity *entity);
bool decl_typeNameMaybe(const char *typeText);  // false: a bare name that no type ever had

// --- references (references.cpp) ---
int decl_refAlloc(  // 1 when recorded
    int kind, DeclEntity *from, DeclEntity *to, int line, int column, DeclFile *file, int deref);
DeclEntity *decl_refName(DeclEntity *from, int refKind, const char *name, int entityKind, DeclEntity *scope,
                         int line, int column, DeclFile *file, DeclEntity **result, int global, int create,
                         int deref);
DeclEntity *decl_refType(int refKind, DeclEntity *fromEntity, Id typeTokens);
DeclEntity *decl_refMember(DeclEntity *objectEntity, DeclEntity *qualifier, int refKind, char *name, int line,
                           int column, DeclFile *file, int deref, int create);
void decl_addBase(DeclEntity *from, DeclEntity *base);

// --- queued references, unit and files ---
void decl_delay(int entityKind, int refKind, const char *name, const char *typeText, int line, int column,
                DeclFile *file, int dotted, int create);
void decl_delayCheck(int line, int column, DeclFile *file);
void decl_delayFreeAll(DeclFile *file);
void decl_fileEnd(int writeAll, int *status);  // pops the current file record; writeAll writes the unit
int decl_filesWrite();
void decl_fileWriteContents(DeclFile *file);
void decl_qdbReference(DeclFile *file, const DeclRef &reference);
void decl_qdbEntity(DeclFile *file, DeclEntity *entity);
void decl_unitEnd();
int decl_unitClose();  // ends the open unit as declCodeFileEnd does; 0 or the writer's status
void decl_resetAll();
void decl_tablesReset();
void decl_cacheEnter(DeclFile *file);
void decl_cacheDropOpen();  // the open included files leave the include cache
int decl_includeCached(const char *path);
void decl_fileRetire(DeclFile *file);
void decl_fileFree(DeclFile *file);
void decl_traceFileBegin(const DeclFile *file);
void decl_traceFileEnd(const DeclFile *file);

// --- declarations (declarations.cpp, implicit.cpp) ---
DeclEntity *decl_entity(int kind, Id nameTokens, Id typeTokens, DeclEntity *typeEntity, char *params, int flags,
                        int refKind, int defined, char *initValue);
void decl_implicitConstructions(DeclEntity *function, int line, int column);
void decl_implicitDestructions(DeclEntity *function, int line, int column);
void decl_specialMembers(DeclEntity *classEntity, int line, int column);
void decl_overrides(DeclEntity *function, int line, int column);

// --- the test-only view ---
std::vector<DeclEntity *> declViewEntities();  // every live entity: main file's, included files', kept
