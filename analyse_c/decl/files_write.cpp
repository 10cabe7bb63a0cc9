// Writing a finished translation unit through the database writer: each
// recorded file with its kind and metrics, its references (the two entities of
// each written first, once per file), inactive ranges and macro expansions.
// Recorder kinds and flags become C entity kinds here, recorder reference
// kinds C reference kinds; an entity is resolved only in its own file.
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_language.h"
#include "analyse_c/parse/metrics.h"
#include "base/debug.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"

namespace {

constexpr int kLanguageCpp = 4;

// The C kinds by long name, indexed once: the registry never changes.
int32_t kindId(const std::string &longName) {
  static const std::unordered_map<std::string, int32_t> byName = [] {
    qdb_kInit();
    std::unordered_map<std::string, int32_t> names;
    for (int32_t id = 256; id <= 603; id++)
      if (const char *name = qdb_kNameLong(id))
        if (strncmp(name, "C ", 2) == 0) names.emplace(name, id);
    return names;
  }();
  auto found = byName.find(longName);
  return found == byName.end() ? 0 : found->second;
}

const char *const kRefKindNames[] = {
    "C Asm Use", "C Implicit Include", "C Call", "C Implicit Call", "C Call Virtual", "C Cast Use",
    "C Catch Exception", "C Declare", "C Declare Implicit", "C Declare Using", "C Define", "C Deref Modify",
    "C Deref Use Return", "C Deref Set", "C Deref Use", "C End", "C Allow Exception", "C Throw Exception",
    "C Friend", "C Inactive Use", "C Inactive Include", "C Inactive Include", "C Include", "C Include",
    "C Set Init", "C Set Init Implicit", "C Use Macrodefine", "C Use Macroexpand", "C Modify", "C Name", "C Typed",
    "C Overrides", "C Use Return", "C Set", "C Use", "C Use Ptr", "C Private Base", "C Protected Base",
    "C Public Base", "C Using", "C Virtual Private Base", "C Virtual Protected Base", "C Virtual Public Base",
};

// A reference kind's id by its name, one of this file's constant texts: looked up once per text.
int32_t refKindId(const char *kindName) {
  static std::unordered_map<const char *, int32_t> ids;
  auto [at, added] = ids.try_emplace(kindName, 0);
  if (added) at->second = kindId(kindName);
  return at->second;
}

// The state of the file being written.
struct Writing {
  DeclFile *file = nullptr;
  std::vector<DeclEntity *> written;
};
Writing writing;

const char *accessWord(int flags) {
  switch (flags & DF_ACCESS) {
    case DF_PRIVATE: return "Private";
    case DF_PROTECTED: return "Protected";
    case DF_PUBLIC: return "Public";
    default: return nullptr;
  }
}

// "C <Access> <rest>", or the fallback without access bits.
std::string withAccess(const char *prefix, int flags, const std::string &rest, const std::string &fallback) {
  const char *access = accessWord(flags);
  return access ? std::string(prefix) + access + " " + rest : fallback;
}

std::string classLikeKind(int kind, int flags, bool resolved, bool unnamed) {
  std::string word = decl_isClassLike(kind) && (kind == DK_STRUCT || kind == DK_STRUCT2) ? "Struct"
                     : (kind == DK_UNION || kind == DK_UNION2)                           ? "Union"
                                                                                         : "Class";
  std::string plain = "C " + word + " Type";
  bool member = flags & DF_MEMBER, unknown = flags & DF_UNKNOWN, abstract = flags & DF_ABSTRACT;
  if (member && unnamed) return withAccess("C Unnamed ", flags, "Member " + word + " Type", plain);
  if (member && !resolved) return withAccess("C Unresolved ", flags, "Member " + word + " Type", plain);
  if (member) return withAccess("C ", flags, "Member " + word + " Type", plain);
  if (!resolved && unnamed) return "C Unresolved Unnamed " + word + " Type";
  if (!resolved && unknown) return "C Unknown " + word + " Type";
  if (!resolved) return "C Unresolved " + word + " Type";
  if (word == "Struct" && abstract) return "C Abstract Struct Type";
  if (unnamed) return "C Unnamed " + word + " Type";
  if (word == "Class" && abstract) return "C Abstract Class Type";
  return plain;
}

std::string memberFunctionKind(int flags, bool resolved, bool isStatic) {
  if (flags & DF_UNKNOWN) return "C Unknown Member Function";
  const char *access = accessWord(flags);
  std::string prefix = std::string(resolved ? "C " : "C Unresolved ") + (access ? access : "") + " Member ";
  const std::string fallback = "C Public Member Function";
  if (!access) return fallback;
  if (isStatic) return prefix + "Function Static";
  bool isVirtual = flags & DF_VIRTUAL, isConst = flags & DF_CONST, pure = flags & DF_PURE;
  if (!isVirtual && !isConst && !pure) {
    if (!resolved && (flags & DF_ACCESS) == DF_PUBLIC && (flags & DF_IMPLICIT))
      return "C Unresolved Public Member Function Implicit";
    return prefix + ((flags & DF_EXPLICIT) ? "Function Explicit" : "Function");
  }
  if (isConst && !isVirtual && !pure) return prefix + "Const Function";
  if (isVirtual) return prefix + (isConst ? "Const Function Virtual" : "Function Virtual") + (pure ? " Pure" : "");
  return fallback;
}

// The C entity kind's long name; empty when the entity is not written.
std::string entityKind(const DeclEntity *e, bool resolved, bool unnamed, bool isStatic) {
  int flags = e->flags;
  bool member = flags & DF_MEMBER, unknown = flags & DF_UNKNOWN;
  switch (e->kind) {
    case DK_CLASS: case DK_CLASS2: case DK_STRUCT: case DK_STRUCT2: case DK_UNION: case DK_UNION2:
      return classLikeKind(e->kind, flags, resolved, unnamed);
    case DK_ENUM: case DK_ENUM2:
      if (member && unnamed) return withAccess("C Unnamed ", flags, "Member Enum Type", "C Enum Type");
      if (member && !resolved) return withAccess("C Unresolved ", flags, "Member Enum Type", "C Enum Type");
      if (member) return withAccess("C ", flags, "Member Enum Type", "C Enum Type");
      if (unnamed && resolved) return "C Unnamed Enum Type";
      if (unknown) return "C Unknown Enum Type";
      return resolved ? "C Enum Type" : "C Unresolved Enum Type";
    case DK_ENUMERATOR: return resolved ? "C Enumerator" : "C Unresolved Enumerator";
    case DK_FILE:
      if (resolved) return "";
      return unknown ? "C Unknown Header File" : "C Unresolved Header File";
    case DK_FUNCTION: {
      if (member) return memberFunctionKind(flags, resolved, isStatic);
      if (unknown) return "C Unknown Function";
      std::string kind = resolved ? "C Function" : "C Unresolved Function";
      if (flags & DF_INTERRUPT) kind += " Interrupt";
      if (isStatic) kind += " Static";
      return kind;
    }
    case DK_LOCAL:
      if (!decl.storeLocalObjectRefs) return "";
      return isStatic ? "C Object Local Static" : "C Object Local";
    case DK_MACRO:
      if (flags & DF_INACTIVE) return "C Inactive Macro";
      if (unknown) return "C Unknown Macro";
      if (!resolved) return "C Unresolved Macro";
      return e->params ? "C Macro Functional" : "C Macro";
    case DK_MACRO_PROJ: return "C Macro Project";
    case DK_MEMBER: {
      if (unknown && !resolved) return "C Unknown Member Object";
      const char *access = accessWord(flags);
      std::string kind = std::string(resolved ? "C " : "C Unresolved ") + (access ? access : "Public") +
                         " Member Object";
      return isStatic ? kind + " Static" : kind;
    }
    case DK_NAMESPACE: return "C Namespace";
    case DK_PARAMETER: case DK_PARAMETER_OPT:
      if (!decl.storeParameterRefs) return "";
      return unnamed ? "C Unnamed Parameter" : "C Parameter";
    case DK_TYPEDEF:
      if (member && unknown) return "C Unknown Member Type";
      if (member && !resolved) return withAccess("C Unresolved ", flags, "Member Typedef Type", "C Typedef Type");
      if (member) return withAccess("C ", flags, "Member Typedef Type", "C Typedef Type");
      if (unknown) return "C Unknown Type";
      return resolved ? "C Typedef Type" : "C Unresolved Typedef Type";
    case DK_VARIABLE: {
      if (unknown) return "C Unknown Object";
      std::string kind = resolved ? "C Object Global" : "C Unresolved Object Global";
      return isStatic ? kind + " Static" : kind;
    }
    default: return "";
  }
}

// An entity's kind, long name and id, by all that the name is made from: worked out once for each combination,
// since the name is composed word by word and a file writes every entity it refers to.
struct FoundKind {
  std::string name;  // empty when the entity is not written
  int32_t id;
};

const FoundKind &foundKind(const DeclEntity *e, bool resolved, bool unnamed, bool isStatic) {
  static std::unordered_map<uint64_t, FoundKind> found;
  static FoundKind other;  // a recorder kind outside the key's range, worked out on each call
  if (e->kind < 0 || e->kind > 0xFFFF) {
    other.name = entityKind(e, resolved, unnamed, isStatic);
    other.id = other.name.empty() ? 0 : kindId(other.name);
    return other;
  }
  const uint64_t key = uint64_t(uint32_t(e->flags)) << 32 | uint64_t(e->kind) << 16 | uint64_t(resolved) |
                       uint64_t(unnamed) << 1 | uint64_t(isStatic) << 2 | uint64_t(e->params != nullptr) << 3 |
                       uint64_t(bool(decl.storeLocalObjectRefs)) << 4 | uint64_t(bool(decl.storeParameterRefs)) << 5;
  auto [at, added] = found.try_emplace(key);
  if (added) {
    at->second.name = entityKind(e, resolved, unnamed, isStatic);
    at->second.id = at->second.name.empty() ? 0 : kindId(at->second.name);
  }
  return at->second;
}

// The type text without its storage word static.
std::string withoutStatic(const char *text) {
  std::string t = text;
  if (t.compare(0, 6, "static") == 0 && (t.size() == 6 || t[6] == ' ')) {
    size_t at = 6;
    while (at < t.size() && t[at] == ' ') at++;
    t.erase(0, at);
  }
  for (size_t at = t.find(" static "); at != std::string::npos; at = t.find(" static ", at)) t.replace(at, 8, " ");
  if (t.size() > 6 && t.compare(t.size() - 7, 7, " static") == 0) t.erase(t.size() - 7);
  return t;
}

std::string joined(const std::vector<std::string> &texts) {
  std::string all;
  for (const std::string &t : texts) all += (all.empty() ? "" : ",") + t;
  return all;
}

// The five measures of a body's flow graph, in the order they are taken (DeclEntity::flowMeasures).
const char *const kFlowMetrics[5] = {"CountPath", "Knots", "Essential", "MinEssentialKnots", "MaxEssentialKnots"};

// The record of flow measure i, looked up once: the registry keeps a metric's record for good once it has it.
QdbMetric *flowMetric(int i) {
  static QdbMetric *found[5] = {};
  if (!found[i]) found[i] = qdbMetricLookup(kFlowMetrics[i]);
  return found[i];
}

// One of the flow measures: a metric of the registry with one of their names (as they are spelled).
bool isFlowMetric(QdbMetric *metric) {
  for (int i = 0; i < 5; i++)
    if (metric == flowMetric(i) && strcmp(qdb_mName(metric), kFlowMetrics[i]) == 0) return true;
  return false;
}

void writeMetrics(QdbWEntity *handle, int32_t kind, const int *values, bool skipFlow) {
  if (!values) return;
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(kind, &metricClass);
  QdbMetric **metrics = nullptr;
  int count = 0;
  qdb_mClassMetrics(metricClass, &metrics, &count);
  for (int i = 0; i < count; i++)
    if (!skipFlow || !isFlowMetric(metrics[i]))
      qdbWriteMetric(handle, metrics[i], metValue(values, metrics[i]));
}

// The measures are taken once per body: RemovePrimitives changes the graph for good, and a function
// is written in every file that refers to it.
void writeFlowMetrics(QdbWEntity *handle, DeclEntity *e) {
  FlowGraph *graph = e->flowGraph;
  int *m = e->flowMeasures;
  if (!e->flowMeasured) {
    m[0] = graph->GetPathCount();
    m[1] = graph->GetKnots();
    graph->RemovePrimitives();
    m[2] = graph->GetComplexity();
    graph->GetEssentialKnots(&m[3], &m[4]);
    e->flowMeasured = true;
  }
  for (int i = 0; i < 5; i++) qdbWriteMetric(handle, flowMetric(i), m[i]);
}

void traceEntity(const char *kindName, DeclEntity *e, const char *typeText) {
  if (!declTrace.qdb) return;
  std::string text = std::string("Decl: QDB ") + kindName + " '" + (e->longName ? e->longName : decl_nameOf(e)) + "'";
  if (declTrace.type) text += std::string(" '") + (typeText ? typeText : "") + "'";
  if (declTrace.handle) text += "[" + std::to_string(e->id) + "]";
  if (declTrace.parent && e->parent)
    text += std::string(" (") + decl_nameOf(e->parent) + ")[" + std::to_string(e->parent->id) + "]";
  debugPrint(stdout, "%s\n", text.c_str());
}

void traceReference(const char *kindName, const DeclRef &r) {
  if (!declTrace.qdb) return;
  std::string text = std::string("Decl: QDB ") + kindName + " '" + decl_nameOf(r.from) + "'";
  if (declTrace.handle) text += " [" + std::to_string(r.from->id) + "]";
  text += std::string(" -> '") + decl_nameOf(r.to) + "'";
  if (declTrace.handle) text += " [" + std::to_string(r.to->id) + "]";
  if (declTrace.line) text += "  [" + std::to_string(r.line) + "," + std::to_string(r.column) + "]";
  debugPrint(stdout, "%s\n", text.c_str());
}

}  // namespace

void decl_qdbEntity(DeclFile *file, DeclEntity *e) {
  if (!e || e->written) return;
  bool unnamed = !e->name || !*e->name;
  if (e->parent && !e->parent->written && ((e->flags & DF_MEMBER) || unnamed)) decl_qdbEntity(file, e->parent);
  // A header's File entity has no parent: whichever file included it first (in this unit or in an earlier
  // one, through the include cache) is no part of what the header is. Nor has, outside its own file's record,
  // an entity whose parent is a file: a later unit that takes the header from the cache knows it without.
  bool fileParent = e->parent && e->parent->kind == DK_FILE && e->parent != file->fileEntity;
  QdbWEntity *parent = e->parent && e->kind != DK_FILE && !fileParent ? static_cast<QdbWEntity *>(e->parent->written)
                                                                       : nullptr;
  bool macro = e->kind == DK_MACRO || e->kind == DK_MACRO_PROJ;
  bool isStatic = !macro && decl_isStatic(e->typeText);
  // The type text as recorded, or a copy without its storage word.
  std::string stripped;
  if (e->typeText && isStatic) stripped = withoutStatic(e->typeText);
  const char *typeText = e->typeText && isStatic ? stripped.c_str() : e->typeText;
  // An entity of the main file is resolved in the main file's record only: a header opened inside one of its
  // functions, or right after one, records it as the scope of what the header holds, no more.
  bool resolved = !(e->flags & DF_UNRESOLVED) && (e->file ? e->file == file : !file->nested);
  if (!e->longName && e->parent && ((e->flags & DF_MEMBER) || e->parent->kind == DK_NAMESPACE))
    e->longName = decl_longname(e);
  const FoundKind &found = foundKind(e, resolved, unnamed, isStatic);
  if (found.name.empty()) return;
  const std::string &kindName = found.name;
  int32_t kind = found.id;
  if (!kind) return;
  QdbWEntity *handle = qdbWriteEntity(unnamed ? "[unnamed]" : e->name, e->longName, e->extName,
                                      typeText, kind, parent);
  if (!handle) return;
  e->written = handle;
  writing.written.push_back(e);
  if (e->initValue) qdbWriteFreetext(handle, QDB_FREETEXT_INIT_VALUE, e->initValue);
  if (e->params && ((e->kind == DK_FUNCTION && !resolved && !(e->flags & DF_UNKNOWN)) || macro))
    qdbWriteFreetext(handle, QDB_FREETEXT_PARAMETERS,
                     e->kind == DK_FUNCTION && strcmp(e->params, "void") == 0 ? "" : e->params);
  if (!e->allowed.empty()) qdbWriteFreetext(handle, QDB_FREETEXT_ALLOW_EXCEPTIONS, joined(e->allowed).c_str());
  if (!e->thrown.empty()) qdbWriteFreetext(handle, QDB_FREETEXT_THROW_EXCEPTIONS, joined(e->thrown).c_str());
  e->allowed.clear();
  e->thrown.clear();
  if (e->flags & DF_INLINE) qdbWriteFreetext(handle, QDB_FREETEXT_INLINE, "");
  writeMetrics(handle, kind, e->metrics, true);
  if (e->flowGraph) writeFlowMetrics(handle, e);
  traceEntity(kindName.c_str(), e, typeText);
}

void decl_qdbReference(DeclFile *file, const DeclRef &r) {
  if (r.kind < DR_ASM || r.kind > DR_VIRTUAL_PUBLIC_BASE || !r.from || !r.to) return;
  if (r.to->kind == DK_LOCAL && !decl.storeLocalObjectRefs) return;
  if (decl_isParameter(r.to->kind) && !decl.storeParameterRefs) return;
  const char *kindName = kRefKindNames[r.kind - DR_ASM];
  if (r.kind == DR_ASM && r.to->kind == DK_FUNCTION) kindName = "C Asm Call";
  else if (r.kind == DR_USE && r.to->kind == DK_FUNCTION) kindName = "C Use Ptr";
  else if (r.kind == DR_INACTIVE && r.to->kind == DK_FILE) kindName = "C Inactive Include";
  else if (r.kind == DR_OFTYPE && r.from->kind == DK_ENUMERATOR) kindName = "C Typed Implicit";
  if (!r.from->written) decl_qdbEntity(file, r.from);
  if (!r.to->written) decl_qdbEntity(file, r.to);
  if (!r.from->written || !r.to->written) return;
  qdbWriteReference(static_cast<QdbWEntity *>(r.from->written), static_cast<QdbWEntity *>(r.to->written),
                    refKindId(kindName), r.line, r.column, nullptr, 0);
  traceReference(kindName, r);
}

void decl_fileWriteContents(DeclFile *file) {
  for (const DeclRef &r : file->refs) decl_qdbReference(file, r);
  for (const DeclInactive &range : file->inactive) qdbWriteInactive(range.first, range.last);
  for (DeclMacroExpansion *m : file->macroExpansions) qdbWriteMacroExpansion(m->Name(), m->Text(), m->Line(), m->Column());
}

namespace {

void writeFile(DeclFile *f, int *status) {
  DeclEntity *fileEntity = f->fileEntity;
  if (!fileEntity) return;
  const char *kindName = !f->nested && !qorcFileIsHeader(f->path) ? "C Code File" : "C Header File";
  int32_t kind = kindId(kindName);
  const char *path = fileEntity->longName ? fileEntity->longName : f->path;
  QdbWEntity *handle = qdbWriteFileBegin(path, nullptr, kind, kLanguageCpp);
  writing.file = f;
  if (handle) {
    fileEntity->written = handle;
    writing.written.push_back(fileEntity);
    writeMetrics(handle, kind, fileEntity->metrics, false);
  }
  decl_fileWriteContents(f);
  int result = qdbWriteFileEnd();
  if (result && !*status) *status = result;
  for (DeclEntity *e : writing.written) e->written = nullptr;
  writing.written.clear();
  writing.file = nullptr;
}

}  // namespace

int decl_filesWrite() {
  StageScope stage(STAGE_WRITER);
  int status = 0;
  for (DeclFile *f : decl.finished)
    if (f->recorded) writeFile(f, &status);
  return status;
}
