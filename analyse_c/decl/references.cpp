// Recording references: the one place every reference is stored (with its
// kind adjusted to the target and duplicates at one position dropped), the
// common core that finds or makes a named target, names and types given as
// token lists, and base classes.
#include <algorithm>
#include <cstring>
#include <cstdint>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/token_tables.h"
#include "base/debug.h"
#include "base/mem.h"

namespace {

// decl_refName adds the target to the referrer's base list for these kinds only.
bool isBaseKind(int k) {
  return k == DR_PRIVATE_BASE || k == DR_PROTECTED_BASE || k == DR_PUBLIC_BASE || k == DR_VIRTUAL_PRIVATE_BASE ||
         k == DR_VIRTUAL_PROTECTED_BASE || k == DR_VIRTUAL_PUBLIC_BASE;
}

// These kinds make decl_refName fall back to the file's own entity as referrer, not the current
// scope.
bool isIncludeKind(int k) {
  return k == DR_AUTO_INCLUDE || k == DR_INACTIVE_INCLUDE || k == DR_INACTIVE_INCLUDE_UNKNOWN || k == DR_INCLUDE ||
         k == DR_UNKNOWN_INCLUDE;
}

void traceRef(int kind, const DeclEntity *from, const DeclEntity *to, int line, int column) {
  if (!declTrace.ref) return;
  std::string text = std::string("Decl: Ref ") + decl_kindName(kind) + " '" + decl_nameOf(from) + "'";
  if (declTrace.handle) text += " [" + std::to_string(from->id) + "]";
  text += std::string(" -> '") + decl_nameOf(to) + "'";
  if (declTrace.handle) text += " [" + std::to_string(to->id) + "]";
  if (declTrace.line) text += "  [" + std::to_string(line) + "," + std::to_string(column) + "]";
  debugPrint(stdout, "%s\n", text.c_str());
}

// The referring entity is reached from the target through bases (and links of entities without members).
bool reaches(DeclEntity *from, DeclEntity *target) {
  // The walk starts at the target and looks for the referrer. The passed list makes it end even
  // when links form a loop or two bases share a base.
  std::vector<DeclEntity *> work{target}, passed;
  while (!work.empty()) {
    DeclEntity *e = work.back();
    work.pop_back();
    if (!e || std::find(passed.begin(), passed.end(), e) != passed.end()) continue;
    if (e == from) return true;
    passed.push_back(e);
    work.insert(work.end(), e->bases.begin(), e->bases.end());
    // A null link is harmless here, as the check at the top of the loop skips it.
    if (!e->members) work.push_back(e->link);
  }
  return false;
}

// One matching token makes decl_refType drop the whole type without recording anything.
bool isBuiltinType(int code) {
  switch (code) {
    case 11: case 17: case 33: case 44: case 56: case 64: case 91: case 92: case 114: case 117: case 119:
    case TOK_EXTENSION_TYPE: return true;
    default: return false;
  }
}

// The run of references at the end of a file's list that lie at one position: the references a new one at
// that position could repeat. A macro's expansion puts all of its references at the macro's name, so a run
// can be long; a long run is indexed by a small open-addressed table of positions in the list, a short one
// is compared one by one. Only decl_refAlloc appends to the lists, so the run it last saw is still the end
// of its file's list as long as that list has the length the run ends at.
class RefRun {
 public:
  // Answers whether the run already has this kind, referrer and target. The run is looked up again
  // whenever the file, the position or the list's length differs from what was last seen.
  bool holds(const DeclFile *file, int kind, const DeclEntity *from, const DeclEntity *to, int line, int column) {
    const std::vector<DeclRef> &refs = file->refs;
    if (file_ != file || line_ != line || column_ != column || end_ != refs.size()) {
      // Only neighbours at the end of the list count. With references at (5,1), (5,9), (5,1), the
      // run for (5,1) is the last one alone, and the first is not compared.
      size_t start = refs.size();
      while (start > 0 && refs[start - 1].line == line && refs[start - 1].column == column) start--;
      file_ = file;
      line_ = line;
      column_ = column;
      start_ = start;
      end_ = refs.size();
      // The slots describe the previous run. An empty table means "not indexed yet", and swapping
      // also gives its memory back.
      if (!slots_.empty()) std::vector<uint32_t>().swap(slots_);
    }
    if (end_ - start_ <= kCompared) {
      for (size_t at = start_; at < end_; at++)
        if (same(refs[at], kind, from, to)) return true;
      return false;
    }
    // The table is built at the first question about a run of 17 or more, so short runs never pay
    // for one.
    if (slots_.empty()) index(refs);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash(kind, from, to) & mask;; at = (at + 1) & mask) {
      // A free slot ends the probe. There always is one, because the table is kept at most half
      // full; without that the loop could run forever.
      if (slots_[at] == 0) return false;
      if (same(refs[slots_[at] - 1], kind, from, to)) return true;
    }
  }
  // A reference appended at the position last asked about.
  void appended(const DeclFile *file) {
    const std::vector<DeclRef> &refs = file->refs;
    const DeclRef &ref = refs.back();
    // If the run is not the one the new reference extends, for instance because duplicates are
    // being saved and holds was not asked, it is left as it is; the next holds sees the changed
    // length or position and scans again.
    if (file_ != file || end_ + 1 != refs.size() || line_ != ref.line || column_ != ref.column) return;
    end_++;
    if (slots_.empty()) return;
    // Rebuilding keeps the table at most half full: 17 references get 128 slots, and the 65th (130
    // > 128) makes index choose 512.
    if ((end_ - start_) * 2 > slots_.size()) index(refs);
    else place(refs, end_ - 1);
  }

 private:
  static constexpr size_t kCompared = 16;
  // Line and column are not compared, since a run shares one position.
  static bool same(const DeclRef &r, int kind, const DeclEntity *from, const DeclEntity *to) {
    return r.kind == kind && r.from == from && r.to == to;
  }
  static size_t hash(int kind, const DeclEntity *from, const DeclEntity *to) {
    size_t h = reinterpret_cast<uintptr_t>(from) * 0x9E3779B97F4A7C15ull;
    h ^= reinterpret_cast<uintptr_t>(to) * 0xC2B2AE3D27D4EB4Full;
    h ^= size_t(kind) * 0x165667B19E3779F9ull;
    // The mask uses only the low bits, so the high bits of the products are folded down into them.
    return h ^ (h >> 29);
  }
  // Must probe with the same hash and step as holds, or stored references would not be found.
  void place(const std::vector<DeclRef> &refs, size_t at) {
    const DeclRef &r = refs[at];
    const size_t mask = slots_.size() - 1;
    size_t slot = hash(r.kind, r.from, r.to) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = uint32_t(at + 1);
  }
  // The run's references into a table at least twice their number.
  void index(const std::vector<DeclRef> &refs) {
    // The size stays a power of two, as the masks in holds and place require.
    size_t size = 64;
    while (size < (end_ - start_) * 4) size *= 2;
    slots_.assign(size, 0);
    for (size_t at = start_; at < end_; at++) place(refs, at);
  }
  const DeclFile *file_ = nullptr;
  int line_ = 0, column_ = 0;
  size_t start_ = 0, end_ = 0;
  std::vector<uint32_t> slots_;  // a reference's place in the list plus one; 0 for a free slot
};

// Remembers one run for all files together, so moving to another file costs a new scan.
RefRun refRun;

}  // namespace

// Returns 1 when a reference was stored and 0 when an argument is missing, the file is not
// recorded or the reference is a repeat. The kind is adjusted before the duplicate check, so
// repeats are compared by their final kind.
int decl_refAlloc(int kind, DeclEntity *from, DeclEntity *to, int line, int column, DeclFile *file, int deref) {
  if (!from || !to || !file || !file->recorded) return 0;
  if (kind == DR_USE && to->kind == DK_FUNCTION) kind = DR_USE_POINTER;
  if (deref) {
    // With deref, DR_SET on a target of shape 1 or 2 becomes DR_DEREF_SET; on any other shape it
    // becomes DR_USE.
    bool indirect = to->shape == 1 || to->shape == 2;
    if (indirect) {
      if (kind == DR_MODIFY) kind = DR_DEREF_MODIFY;
      else if (kind == DR_RETURN) kind = DR_DEREF_RETURN;
      else if (kind == DR_SET) kind = DR_DEREF_SET;
      else if (kind == DR_USE) kind = DR_DEREF_USE;
    } else if (kind == DR_MODIFY || kind == DR_SET) {
      kind = DR_USE;
    }
  }
  if (!decl.saveDuplRefs && refRun.holds(file, kind, from, to, line, column)) return 0;
  file->refs.push_back(DeclRef{kind, from, to, line, column});
  // Must follow the push_back, because it reads the list's last element.
  refRun.appended(file);
  // The first type with a nonzero shape decides; later ones do not replace it. The deref choice
  // above then sees this shape when the entity is itself a target.
  if (kind == DR_OFTYPE && !from->shape) from->shape = to->shape;
  // An unknown typedef that turns out to contain something is a class; decl_refType causes this
  // when it declares a member in its qualifier.
  if (kind == DR_DECLARATION_IMPLICIT && from->kind == DK_TYPEDEF && (from->flags & DF_UNKNOWN)) from->kind = DK_CLASS;
  traceRef(kind, from, to, line, column);
  return 1;
}

// Keeps the base graph free of loops: if B already has base A, adding B as a base of A is refused,
// since A is reached from B.
void decl_addBase(DeclEntity *from, DeclEntity *base) {
  if (!from || !base || from == base || reaches(from, base)) return;
  from->bases.push_back(base);
  decl_markKept(base);
}

// Returns the referring entity, not the target, which goes to result. A non-null return with a
// null result means that no target was found and nothing was recorded.
DeclEntity *decl_refName(DeclEntity *from, int refKind, const char *name, int entityKind, DeclEntity *scope,
                         int line, int column, DeclFile *file, DeclEntity **result, int global, int create,
                         int deref) {
  if (result) *result = nullptr;
  if (!file) return nullptr;
  if (!from) from = isIncludeKind(refKind) ? file->fileEntity : decl_currentScope();
  if (!from) return nullptr;
  decl_delayCheck(line, column, file);
  DeclEntity *target = nullptr;
  bool call = refKind == DR_CALL || refKind == DR_CALL_VIRTUAL;
  // Calling a class by name refers to its constructor, if decl_constructorOf gives one.
  if (call || refKind == DR_CALL_IMPLICIT) {
    DeclEntity *cls = decl_lookup(nullptr, scope, name, nullptr, DK_CLASS, global);
    if (cls && decl_isClassLike(cls->kind)) target = decl_constructorOf(cls);
  }
  // A typedef name in call form, as in T(x), is recorded as a use of the type. Implicit calls do
  // not take this path.
  if (!target && call) {
    DeclEntity *t = decl_lookup(nullptr, scope, name, nullptr, DK_TYPEDEF, global);
    if (t && t->kind == DK_TYPEDEF) {
      target = t;
      refKind = DR_USE;
    }
  }
  if (!target) target = decl_entityLookupCreate(from, scope, entityKind, refKind, name, nullptr, file, global, create);
  if (call) target = decl_overloadChoose(target);
  if (!target) return from;
  if (refKind == DR_CALL && target->kind == DK_FUNCTION && (target->flags & DF_VIRTUAL)) refKind = DR_CALL_VIRTUAL;
  decl_refAlloc(refKind, from, target, line, column, file, deref);
  // For a typedef as base, both it and the type behind it are recorded: with "typedef A B; struct
  // C : B", C gets references to B and to A, and both as bases.
  if (isBaseKind(refKind)) {
    decl_addBase(from, target);
    if (target->kind == DK_TYPEDEF) {
      DeclEntity *behind = decl_typedefTarget(target);
      if (behind) {
        decl_refAlloc(refKind, from, behind, line, column, file, deref);
        decl_addBase(from, behind);
      }
    }
  }
  if (result) *result = target;
  return from;
}

DeclEntity *declRefId(int refKind, int entityKind, Id nameTokens, DeclEntity *objectEntity, int deref, int create) {
  StageScope stage(STAGE_RECORDER);
  // Declared ahead of the first return so that its destructor runs on each way out, a null token
  // list included.
  struct Drop {
    ~Drop() { decl_callArgumentsDrop(); }  // arguments no call reference took are not the next call's
  } drop;
  if (!nameTokens) return nullptr;
  // Yields the class around the current scope without recording a reference, or null when the
  // scope's parent is not class-like.
  if (nameTokens->code == 104) {  // this
    id_Free(nameTokens);
    DeclEntity *scope = decl_currentScope();
    return scope && scope->parent && decl_isClassLike(scope->parent->kind) ? scope->parent : nullptr;
  }
  bool named = false, qualified = false;
  // The list is circular and nameTokens is its last token, so next is the first.
  IdPart *p = nameTokens->next;
  do {
    named = named || p->code == TOK_IDENTIFIER || p->code == TOK_OPERATOR;
    qualified = qualified || p->code == TOK_SCOPE;
    p = p->next;
  } while (p != nameTokens->next);
  if (!named) {
    id_Free(nameTokens);
    return nullptr;
  }
  // With no kind given, A::b is taken as a member, while b, ::b and ::A::b keep kind 0.
  if (entityKind == 0 && nameTokens->next->code != TOK_SCOPE && qualified) entityKind = DK_MEMBER;
  std::string text;
  DeclEntity *qualifier = nullptr;
  int line = 0, column = 0, global = 0;
  DeclFile *file = nullptr;
  decl_idDecodeText(nameTokens, nullptr, text, &qualifier, &line, &column, &file, &global);
  const char *name = text.empty() ? nullptr : text.c_str();
  if (entityKind == DK_MEMBER)
    return decl_refMember(objectEntity, qualifier, refKind, name ? memString(name, "decl") : nullptr, line, column,
                          file, deref, create);
  DeclEntity *result = nullptr;
  decl_refName(nullptr, refKind, name, entityKind, qualifier ? qualifier : objectEntity, line, column, file, &result,
               global, create, deref);
  return result;
}

// Refers to each name left in the type and returns the first entity found or made. Null also
// covers built-in types and a missing referrer.
DeclEntity *decl_refType(int refKind, DeclEntity *fromEntity, Id typeTokens) {
  if (!typeTokens) return nullptr;
  if (!fromEntity) fromEntity = decl_currentScope();
  int kind = DK_TYPEDEF;
  bool builtin = false, tagged = false;
  IdPart *p = typeTokens->next;
  do {
    builtin = builtin || isBuiltinType(p->code);
    if (p->code == TOK_CLASS) kind = DK_CLASS;
    else if (p->code == 36) kind = DK_ENUM;
    else if (p->code == 101) kind = DK_STRUCT;
    else if (p->code == 112) kind = DK_UNION;
    p = p->next;
  } while (p != typeTokens->next);
  tagged = kind != DK_TYPEDEF;
  if (!fromEntity || builtin) {
    id_Free(typeTokens);
    return nullptr;
  }
  int depth = 0;
  p = typeTokens->next;
  do {
    // Taken before p may be removed from the list.
    IdPart *next = p->next;
    if (p->code == TOK_LBRACKET) depth++;
    bool keep = depth == 0 && (p->code == TOK_IDENTIFIER || p->code == TOK_SCOPE);
    if (p->code == TOK_RBRACKET && depth > 0) depth--;
    if (!keep) idRemove(p);
    p = next;
  } while (p != typeTokens->next);
  std::string names;
  DeclEntity *qualifier = nullptr;
  int line = 0, column = 0, global = 0;
  DeclFile *file = nullptr;
  decl_idDecodeText(typeTokens, nullptr, names, &qualifier, &line, &column, &file, &global);
  DeclEntity *first = nullptr;
  // The words of the names, each ended in place (blanks between them become the words' ends).
  std::replace(names.begin(), names.end(), ' ', '\0');
  // "foo bar" has become two ended words, so the offset goes 0, 4, 8 and stops; empty words from
  // repeated blanks are skipped.
  for (size_t at = 0; at < names.size(); at += strlen(names.c_str() + at) + 1) {
    const char *name = names.c_str() + at;
    if (!*name) continue;
    DeclEntity *e = decl_entityLookupCreate(fromEntity, qualifier, kind, DR_OFTYPE, name, nullptr, file, global, 1);
    // A tagged name such as "struct T" cannot mean a typedef T. The first name gets a new unknown
    // entity of the tagged kind instead, placed in the nearest file, or namespace if the kind is
    // class-like.
    if (e && tagged && e->kind == DK_TYPEDEF) {
      e = nullptr;
      if (!first) {
        DeclEntity *start = qualifier ? qualifier : fromEntity;
        DeclEntity *parent = nullptr;
        for (DeclEntity *x = start; x && !parent; x = x->parent)
          if (x->kind == DK_FILE || (decl_isClassLike(kind) && x->kind == DK_NAMESPACE)) parent = x;
        if (!parent) parent = decl_fileEntity();
        e = decl_entityAlloc(kind, DF_UNKNOWN | DF_UNRESOLVED, parent, start, decl_text(name), nullptr, file,
                             nullptr, nullptr, nullptr);
      }
    }
    if (!e) continue;
    // A parentless entity found under a qualifier becomes its public member, with an implicit
    // declaration at position 0,0.
    if (qualifier && !e->parent) {
      e->flags |= DF_MEMBER | DF_PUBLIC;
      decl_setParent(e, qualifier);
      decl_refAlloc(DR_DECLARATION_IMPLICIT, qualifier, e, 0, 0, file, 0);
    }
    decl_refAlloc(refKind, fromEntity, e, line, column, file, 0);
    if (!first) first = e;
  }
  return first;
}

// Sets the recorder stage around decl_refType, which does not set it itself.
DeclEntity *declRefType(int refKind, DeclEntity *fromEntity, Id typeTokens) {
  StageScope stage(STAGE_RECORDER);
  return decl_refType(refKind, fromEntity, typeTokens);
}

