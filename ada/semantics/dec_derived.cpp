// Derived type definitions (type D is [abstract] new P [constraint]): the derived type's kind,
// text and derivation relations, the class-wide type of a tagged derivation, the predefined
// operators by the class of the first ancestor that is not derived, the enumeration literals of
// an enumeration parent, and the parent's primitive subprograms as copies (never written to the
// database) whose profiles name the derived type where the parent's name the parent type.
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "ada/library/ac_instances.h"
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// A null type and a failed query both come back as AL_CLASS_OTHER, so callers can pass a pointer
// they have not checked and simply fall into a default case or fail a comparison.
int16_t classOf(ALDatabase *al, AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(al, type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

// Null gives false, so the pointer that alFullView leaves null when it finds no other view can be
// passed straight in.
bool privateOrExtension(ALDatabase *al, AcDeclEntity *d) {
  return d && (alIsPrivateType(al, d) || alIsRecordExtension(al, d));
}

// The predefined operators of a type derived from a parent whose first non-derived ancestor is
// base; 0, or the set's code.
int operatorSets(ASYMHandle type, AcDeclEntity *base, int16_t cls, uint32_t line, int32_t column) {
  ALDatabase *al = dec_Store();
  switch (cls) {
    case AL_CLASS_ENUMERATION: {
      if (const int code = decEnumTypeOps(type, line, column)) return code;
      // The test is on base and not on type, so a type derived from Boolean through several steps
      // still gets the logical operators on top of the enumeration ones.
      if (rslvIsBooleanType(base))
        if (const int code = decLogicalOps(type, line, column)) return code;
      LsList *literals = nullptr;
      if (alEnumLiterals(al, base, &literals) != 0) return dec_ErrSet(139, "");
      int code = 0;
      // The first failing literal ends the loop, but the list is freed on both paths because the
      // code is returned only after alListFree.
      for (LsElement *e = literals ? literals->first : nullptr; e && !code; e = e->next) {
        auto *literal = static_cast<AcDeclEntity *>(e->datum);
        code = decEnumLitFunc(type, literal->name, literal);
      }
      alListFree(al, literals);
      return code;
    }
    case AL_CLASS_INTEGER:
      return decIntegerTypeOps(type, alIsModularType(al, base) ? 1 : 0, line, column);
    case AL_CLASS_FLOAT:
      return decFloatTypeOps(type, line, column);
    case AL_CLASS_FIXED:
      return decFixedTypeOps(type, line, column);
    case AL_CLASS_ARRAY: {
      // Equality needs no component type, so it is made first; an array whose component type is
      // not found ends up with equality alone and still counts as success.
      if (const int code = decArrayEqualityOps(type, line, column)) return code;
      AcDeclEntity *component = nullptr, *componentBase = nullptr;
      alComponentType(al, base, &component);
      if (!component) return 0;
      alTypeMarkBase(al, component, &componentBase);
      // A component type without a separate base serves as its own base, so the class passed below
      // is taken from a non-null entity.
      if (!componentBase) componentBase = component;
      return decArrayTypeOps(type, component, componentBase, classOf(al, componentBase), line, column);
    }
    case AL_CLASS_RECORD:
      return decRecordTypeOps(type, line, column);
    case AL_CLASS_ACCESS:
      return decAccessTypeOps(type, line, column);
    case AL_CLASS_PRIVATE:
    case AL_CLASS_LIMITED_PRIVATE:
      return decPrivateTypeOps(type, line, column);
    case AL_CLASS_FORMAL_DISCRETE:
    case AL_CLASS_FORMAL_DELTA:
    case AL_CLASS_FORMAL_DIGITS:
    case AL_CLASS_FORMAL_RANGE:
      // The four formal classes share one call because the operators are picked by the formal's
      // own kind, read from base, and not by cls.
      return decGenFormalTypeOps(type, alFormalTypeKind(al, base), line, column);
    default:
      return 0;  // derived, task, protected, class-wide, access to subprogram, other
  }
}

// The anonymous access parameter types of the inherited subprograms that designate the parent:
// a new one each, designating the derived type (or the class-wide type it designated).
void anonymousTypesReplace(ASYMHandle parent, ASYMHandle derived, ASYMHandle context, LsList *subprograms,
                           LsList *replacements, uint32_t line, int32_t column) {
  ALDatabase *al = dec_Store();
  LsList *anonymous = al_CellListNew();
  asymLookupDerivableAnonTypes(parent, subprograms, anonymous);
  for (LsElement *e = anonymous->first; e; e = e->next) {
    AcDeclEntity *inherited = al_CellHandle(e->datum);
    ASYMHandle fresh{};
    // A type that cannot be made is passed over without an entry in replacements; the remaining
    // ones are still handled.
    if (decAnonymousTypeCreate(context, line, column, &fresh) != 0 || !fresh.declaration) continue;
    char *text = nullptr;
    alDeclText(al, inherited, &text);
    AcDeclEntity *out = nullptr;
    acTySpecAccess(al, fresh.declaration, nullptr, text, &out);
    memFree(text, "alDeclText");
    AcDeclEntity *designated = nullptr;
    alAccessedType(al, inherited, &designated);
    // With D derived from P, a parameter "access P" gets a new type designating D, while one of
    // type "access P'class" gets a new type that still designates P'class.
    acTypedRelAdd(al, fresh.declaration,
                  classOf(al, designated) == AL_CLASS_CLASS_WIDE ? designated : derived.declaration, line, column);
    acReplaceAdd(al, replacements, inherited, fresh.declaration);
  }
  lsDestroy(anonymous);
  asymErrClear();
}

// An operator name may arrive bare or inside its double quotes, so both spellings are accepted; a
// null name is not an equality.
bool isEquality(const char *name) { return name && (strcmp(name, "=") == 0 || strcmp(name, "\"=\"") == 0); }

// Ada names ignore case, so this makes the map key: "Put_Line" becomes "put_line". Only A to Z are
// folded, other bytes stay as they are, and name must not be null.
std::string lowered(const char *name) {
  std::string text = name;
  for (char &c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// The parent's derivable subprograms less the copies it inherited and then overrode: an
// overridden operation is not inherited again (it would stand beside its overrider as a second
// homograph, and every level would copy it once more).
std::vector<ASYMHandle> notOverridden(LsList *subprograms) {
  ALDatabase *al = dec_Store();
  std::vector<ASYMHandle> all, kept;
  // Two passes are needed, since an overriding subprogram may stand after the inherited copy in
  // the list: the first pass collects every declared one, the second judges the copies against
  // them.
  std::unordered_map<std::string, std::vector<ASYMHandle>> declared;  // the source ones, by name
  for (LsElement *e = subprograms ? subprograms->first : nullptr; e; e = e->next) {
    const ASYMHandle sub = *static_cast<const ASYMHandle *>(e->datum);
    all.push_back(sub);
    int16_t origin = 0;
    alDeclOrigin(al, sub.declaration, &origin);
    const char *name = nullptr;
    asymSymName(sub, &name);
    if (origin != AL_ORIGIN_HIDDEN_COPY && name) declared[lowered(name)].push_back(sub);
  }
  for (const ASYMHandle &sub : all) {
    int16_t origin = 0;
    alDeclOrigin(al, sub.declaration, &origin);
    const char *name = nullptr;
    asymSymName(sub, &name);
    bool overridden = false;
    // Only a hidden copy can be dropped, and only if both name and profile match. A copy of Show
    // (X : P) goes when P declares its own Show (X : P), but stays beside an overload Show (X : P;
    // N : Integer).
    if (origin == AL_ORIGIN_HIDDEN_COPY && name)
      if (const auto found = declared.find(lowered(name)); found != declared.end())
        for (const ASYMHandle &own : found->second) overridden = overridden || asymProfilesMatch(sub, own, 1);
    if (!overridden) kept.push_back(sub);
  }
  return kept;
}

}  // namespace

// Fills a replacement list that leads from the parent's types to the derived type, then copies
// each inherited subprogram through that list and enters the copy in the scope holding the derived
// type. Only a failure in the setup is reported; a single subprogram that fails is skipped.
int dec_CreateDerivedSubprogs(ASYMHandle parent, ASYMHandle derived, uint32_t line, int32_t column) {
  ALDatabase *al = dec_Store();
  LsList *replacements = nullptr;
  if (acReplaceListNew(&replacements) != 0) return dec_ErrSet(139, "");
  ASYMHandle context{};
  AcDeclEntity *parentType = nullptr, *base = nullptr, *enclosing = nullptr;
  // Two different parents are needed: context is the scope where the copies become visible,
  // enclosing is the declaration that owns them in the library.
  if (asymContextParent(derived, &context) != 0 || alDeclType(al, parent.declaration, &parentType) != 0 ||
      alDeclParent(al, derived.declaration, &enclosing) != 0) {
    asymErrClear();
    acReplaceListFree(replacements);
    return dec_ErrSet(139, "");
  }
  alBaseDecl(al, parentType, &base);
  // Without a base there is nothing to map from, so nothing is inherited and this is not an error.
  if (!base) {
    acReplaceListFree(replacements);
    return 0;
  }
  AcDeclEntity *baseView = nullptr, *derivedView = nullptr;
  alFullView(al, base, &baseView);
  // A profile may name the parent through either of its views, so the private or extension view is
  // mapped to the derived type as well as the base.
  if (privateOrExtension(al, baseView)) acReplaceAdd(al, replacements, baseView, derived.declaration);
  acReplaceAdd(al, replacements, base, derived.declaration);
  // A derivation that completes a private view keeps the view's own "=".
  alFullView(al, derived.declaration, &derivedView);
  const bool skipEquality = privateOrExtension(al, derivedView);
  LsList *subprograms = nullptr;
  asymDerivableSubs(parent, &subprograms, 0);
  // This has to come before the copy loop, because the loop reads the entries added here to swap
  // the anonymous access types in the profiles.
  anonymousTypesReplace(parent, derived, context, subprograms, replacements, line, column);
  const std::vector<ASYMHandle> inherited = notOverridden(subprograms);
  for (const ASYMHandle &sub : inherited) {
    const char *name = nullptr;
    asymSymName(sub, &name);
    // The name starts as null for each subprogram, so one whose name cannot be read is not taken
    // for an equality and is still copied.
    if (skipEquality && isEquality(name)) continue;
    AcDeclEntity *copy = nullptr;
    if (acInstanceSpecCopy(al, sub.declaration, enclosing, 0, replacements, nullptr, line, column, &copy) != 0 ||
        !copy)
      continue;  // a subprogram that cannot be copied is not inherited
    ASYMHandle entered{};
    // The result is not tested; an error left by a failed entry is cleared once after the loop so
    // that it does not reach the next scope call.
    asymSymAddDecl(context, copy, &entered);
  }
  asymErrClear();
  lsDestroy(subprograms);
  acReplaceListFree(replacements);
  return 0;
}

// Gives the derived type literals of its own: for Color with Red and Green, "type Paint is new
// Color" adds a Red and a Green that belong to Paint, placed at the position of the derivation and
// visible in its scope.
int dec_CreateDerivableEnumLits(ASYMHandle parent, ASYMHandle derived, uint32_t line, int32_t column) {
  ALDatabase *al = dec_Store();
  AcDeclEntity *parentType = nullptr;
  if (alDeclType(al, parent.declaration, &parentType) != 0) return dec_ErrSet(139, "");
  // The parent itself, not its base: a subtype of an enumeration type gives no literals here.
  if (classOf(al, parentType) != AL_CLASS_ENUMERATION) return 0;
  ASYMHandle context{};
  LsList *literals = nullptr;
  if (asymContextParent(derived, &context) != 0 || alEnumLiterals(al, parentType, &literals) != 0) {
    asymErrClear();
    return dec_ErrSet(139, "");
  }
  int code = 0;
  for (LsElement *e = literals ? literals->first : nullptr; e && !code; e = e->next) {
    const char *name = static_cast<AcDeclEntity *>(e->datum)->name;
    AcDeclEntity *literal = nullptr, *unused = nullptr;
    ASYMHandle h{};
    // The tests run left to right and stop at the first failure, so the literal is known to exist
    // before it is given a position and entered in the scope.
    if (acEnumLit(al, nullptr, derived.declaration, name, line, column, &literal, &unused) != 0 || !literal ||
        acDeclPosition(al, literal, line, column) != 0 ||
        asymSymAdd(context, name, literal, literal, ASYM_ENUM_LITERAL, &h) != 0) {
      asymErrClear();
      code = dec_ErrSet(139, "");
    }
  }
  alListFree(al, literals);
  return code;
}

// Acts only when the full type is a derivation and the partial view is not, as in "type T is
// private" completed by "type T is new P". Each operation of the partial view is then checked; if
// the list cannot be read, none is.
void dec_PartialViewOpsCheck(AcDeclEntity *full, AcDeclEntity *partial) {
  ALDatabase *al = dec_Store();
  if (classOf(al, partial) == AL_CLASS_DERIVED || classOf(al, full) != AL_CLASS_DERIVED) return;
  LsList *operations = nullptr;
  if (alOperations(al, partial, &operations) != 0) return;
  for (LsElement *e = operations ? operations->first : nullptr; e; e = e->next)
    decPrimitiveOpsCheck(static_cast<AcDeclEntity *>(e->datum));
  alListFree(al, operations);
}

// Takes over indication: once it is non-null, every return goes through done, which frees it. A
// null indication gives 0 and a null result.
int decDerivedTyDef(ASYMHandle type, int isAbstract, RslvSubtyInd *indication, uint32_t line, int32_t column,
                    AcDeclEntity **out) {
  *out = nullptr;
  if (!indication) return 0;
  ALDatabase *al = dec_Store();
  auto done = [indication](int code) {
    rslvFreeSubtyInd(indication);
    return code;
  };
  if (!type.declaration) return done(0);
  AcDeclEntity *parentDecl = indication->typeMark.declaration, *parentType = nullptr;
  // The error call is evaluated before done runs, so the text it reads from indication is still
  // alive.
  if (alDeclType(al, parentDecl, &parentType) != 0 || !parentType || alIsIncompleteType(al, parentDecl))
    return done(dec_ErrSet(105, indication->text ? indication->text : ""));
  if (indication->constraint) {
    int applied = 0;
    decConstrtApply(indication->constraint, indication->list, &applied);
  }
  if (asymSymRedirect(type, indication->typeMark) != 0) {
    asymErrClear();
    return done(dec_ErrSet(139, ""));
  }
  AcDeclEntity *base = nullptr;
  alTypeMarkBase(al, parentType, &base);
  if (!base) base = parentType;
  const int16_t cls = classOf(al, base);
  const int tagged = alIsTagged(al, base) ? 1 : 0;
  const std::string text = std::string("new ") + (indication->text ? indication->text : "");
  AcDeclEntity *derived = nullptr;
  if (acTySpecDerived(al, type.declaration, isAbstract, tagged, text.c_str(), parentDecl, indication->line,
                      indication->column, &derived) != 0)
    return done(dec_ErrSet(139, ""));
  // When the library hands back no separate entity, the declaration of the type itself serves as
  // the derived type.
  if (!derived) derived = type.declaration;
  *out = derived;
  if (tagged) decCreateClassType(type, line, column, parentDecl);  // its result is not used
  // The result is already set here, so a failure from this point on returns a code together with a
  // usable derived type. Any operator failure is reported as 139, while the two calls below pass
  // on their own codes.
  if (operatorSets(type, base, cls, line, column) != 0) return done(dec_ErrSet(139, ""));
  if (const int code = dec_CreateDerivedSubprogs(indication->typeMark, type, line, column)) return done(code);
  if (const int code = dec_CreateDerivableEnumLits(indication->typeMark, type, line, column)) return done(code);
  decIncompleteArraysComplete(type, line, column);
  AcDeclEntity *partial = nullptr;
  // Comes last, when the operators, inherited subprograms and literals of the derived type are
  // already in place.
  if (alFullView(al, derived, &partial) == 0 && partial) dec_PartialViewOpsCheck(derived, partial);
  return done(0);
}
