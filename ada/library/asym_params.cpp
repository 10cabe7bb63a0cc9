// Parameters and profiles of symbols: the parameter (or discriminant) list a symbol carries, added
// one by one from the source or loaded from its declaration on first use, the parameter queries,
// the profile text that tells overloads apart, and the conformance of two profiles.
#include <cctype>
#include <cstring>
#include <string>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Parameter lists are built lazily and read by everything else here. listWord decides which
// symbols keep one, loadedList fills it on first request through asym_SymLoadParams, and the
// queries, the profile text and the conformance test walk the result. A null list means not loaded
// yet, an empty one means loaded without parameters, and that difference must be kept. Loading
// also enters a subprogram's parameters as object symbols and records a function's result.
AcDeclEntity *baseDecl(AcDeclEntity *d) {
  AcDeclEntity *base = nullptr;
  if (d) alBaseDecl(asymAl(), d, &base);
  return base;
}

// Null gives null, so a parameter without a type passes through deliver and profileName without a
// test of its own.
AcDeclEntity *baseType(AcDeclEntity *d) {
  AcDeclEntity *base = nullptr;
  if (d) alBaseType(asymAl(), d, &base);
  return base;
}


// The subtype mark is written with the attribute Base: the last apostrophe of the declaration's
// text is followed by BASE and then a blank, a tab, a new line or the end.
bool baseAttribute(const char *text) {
  // In "X : T'Base" the four letters after the apostrophe match and tick[5] is the terminator, so
  // the answer is true; in "T'Based" tick[5] is a letter and the answer is false. The match of
  // four characters guarantees that tick[5] is still within the string.
  const char *tick = text ? std::strrchr(text, '\'') : nullptr;
  if (!tick || strNICmp(tick + 1, "base", 4) != 0) return false;
  const char after = tick[5];
  return after == '\0' || after == ' ' || after == '\t' || after == '\n';
}

// The list word of a symbol that keeps one, or null.
LsList **listWord(SymdbSymbol *symbol) {
  // Handing out the address of the word lets callers tell a symbol that keeps no list (null) from
  // one whose list is not loaded (a null word), and create the list in place.
  const int kind = asym_Kind(symbol);
  AsymSymBody *body = asym_Body(symbol);
  return body && (asym_IsSubprogramLike(kind) || kind == ASYM_TYPE) ? &body->params : nullptr;
}

// The load runs only while the word is null. As asym_SymLoadParams creates the list before it
// reads anything, an empty or partly filled list is not loaded again.
LsList *loadedList(ASYMHandle handle) {
  LsList **word = listWord(handle.symbol);
  if (!word) return nullptr;
  if (!*word) asym_SymLoadParams(handle);
  return *word;
}

// Unknown entities cannot be relied on to share one declaration, so two of them are equal when
// their names are, ignoring case. Both names are allocated by alDeclName and freed here.
bool sameUnknown(AcDeclEntity *a, AcDeclEntity *b) {
  if (!alIsUnknown(asymAl(), a) || !alIsUnknown(asymAl(), b)) return false;
  char *na = nullptr, *nb = nullptr;
  alDeclName(asymAl(), a, 1, &na);
  alDeclName(asymAl(), b, 1, &nb);
  const bool same = strICmp(na, nb) == 0;
  memFree(na, "asymTypesMatch");
  memFree(nb, "asymTypesMatch");
  return same;
}

// Types that may stand for another one in a profile: private, limited private and record
// extensions. typesMatch compares these through their base type.
bool privateLike(AcDeclEntity *t) {
  const int16_t c = asym_TypeClass(t);
  return c == AL_CLASS_PRIVATE || c == AL_CLASS_LIMITED_PRIVATE || alIsRecordExtension(asymAl(), t);
}

// The type rule of profile conformance; unknown entities only where asked.
bool typesMatch(AcDeclEntity *a, AcDeclEntity *b, bool unknowns) {
  // Identity comes before the null test, so two missing types match each other while a missing one
  // never matches a present one.
  if (a == b) return true;
  if (!a || !b) return false;
  if (unknowns && sameUnknown(a, b)) return true;
  // Exactly one side may be private: a private type whose base type is R matches R itself and
  // nothing else. Two private types, or two others, match only by identity or as unknowns.
  if (privateLike(a) && !privateLike(b)) return baseType(a) == b;
  if (privateLike(b) && !privateLike(a)) return baseType(b) == a;
  return false;
}

// Positions count from 1, so 0 and count + 1 both give null.
const AsymParam *paramAt(LsList *list, int32_t position) {
  return position >= 1 && position <= lsCount(list) ? static_cast<const AsymParam *>(lsGetData(list, position))
                                                       : nullptr;
}

// Each output is optional. The base type is worked out here at delivery, since the list stores the
// type as it was added.
void deliver(const AsymParam *p, AcDeclEntity **declaration, int16_t *mode, AcDeclEntity **base, int *hasDefault,
             int *attribute) {
  if (declaration) *declaration = p->declaration;
  if (mode) *mode = p->mode;
  if (base) *base = baseType(p->type);
  if (hasDefault) *hasDefault = p->hasDefault;
  if (attribute) *attribute = p->baseAttribute;
}

// A long type name without a leading "standard." component.
std::string profileName(AcDeclEntity *type) {
  // "standard.integer" becomes "integer", while "pkg.t" stays whole because its first component is
  // not standard. A null type gives empty text.
  char *name = nullptr;
  if (type) alDeclName(asymAl(), type, 1, &name);
  std::string text = name ? name : "";
  memFree(name, "asymParamProfile");
  const size_t dot = text.find('.');
  if (dot != std::string::npos && strICmp(text.substr(0, dot).c_str(), "standard") == 0) text.erase(0, dot + 1);
  return text;
}

}  // namespace

// Run by the list for each datum it destroys. Only the record and its copied name are freed; the
// declaration and type are merely referred to.
void asym_CBParamFree(void *datum) {
  auto *param = static_cast<AsymParam *>(datum);
  memFree(param->name, "asymAddParam");
  memFree(param, "asymAddParam");
}

int asymAddParam(ASYMHandle handle, AcDeclEntity *declaration, const char *name, int mode, AcDeclEntity *type,
                 int hasDefault, int attribute) {
  LsList **word = listWord(handle.symbol);
  if (!word) return asym_ErrSet(0);
  // Creating the list with the first parameter also marks the symbol as loaded, so parameters
  // added from the source are not followed by those of the declaration.
  if (!*word) *word = lsCBNew(asym_CBParamFree);
  auto *param = static_cast<AsymParam *>(memAlloc(sizeof(AsymParam), "asymAddParam"));
  *param = {memString(name, "asymAddParam"), declaration, int16_t(mode), type, hasDefault, attribute};
  // Appending at count + 1 keeps the order of the calls, on which asymParamAtPosition and the
  // pairwise comparison of profiles depend.
  lsAdd(*word, lsCount(*word) + 1, param);
  return asym_ErrSet(0);
}

int asym_SymLoadParams(ASYMHandle handle) {
  ALDatabase *al = asymAl();
  LsList **word = listWord(handle.symbol);
  const int kind = asym_Kind(handle.symbol);
  if (!word) return asym_ErrSet(0);
  // Created before anything is read, so that a subprogram without parameters ends with an empty
  // list rather than a null one. Parameters are appended to whatever is there; running this on a
  // filled list would double them.
  if (!*word) *word = lsCBNew(asym_CBParamFree);
  AcDeclEntity *declaration = asym_SymbolId(handle.symbol);
  AcDeclEntity *profile = declaration;
  int16_t publicKind = 0;
  alDeclKind(al, declaration, &publicKind);
  // Objects, constants, parameters and types have no profile of their own, so it is taken from the
  // type: a call through an access-to-subprogram variable uses the parameters of the access type.
  if (publicKind == AL_KIND_OBJECT || publicKind == AL_KIND_CONSTANT || publicKind == AL_KIND_PARAMETER ||
      publicKind == AL_KIND_TYPE) {
    AcDeclEntity *type = nullptr;
    alDeclType(al, declaration, &type);
    if (type) profile = baseDecl(type);
  }
  int16_t origin = 0;
  alDeclOrigin(al, profile, &origin);
  // Predefined operators are described by operands instead of a parameter list, so they take the
  // route asym_DeclareOperator also uses.
  if (origin == AL_ORIGIN_PREDEFINED) {
    AcDeclEntity *left = nullptr, *right = nullptr;
    alOperands(al, profile, &left, &right);
    asymOperatorParamsAdd(handle, left, right);
  } else {
    LsList *params = nullptr;
    if (int code = alParamList(al, profile, 1, &params)) {
      alListFree(al, params);
      return asym_ErrSet(code);
    }
    for (LsElement *e = params ? params->first : nullptr; e; e = e->next) {
      auto *p = static_cast<AcDeclEntity *>(e->datum);
      AcDeclEntity *mark = nullptr, *type = nullptr;
      alParamType(al, p, &mark);
      // When the model gives no type for the mark, the mark itself serves, both in the list and
      // for the object symbol.
      if (mark) alDeclType(al, mark, &type);
      char *text = nullptr;
      alDeclText(al, p, &text);
      asymAddParam(handle, p, p->name, alParamModeOf(al, p), baseDecl(type ? type : mark), alHasDefault(al, p),
                   baseAttribute(text));
      memFree(text, "asym_SymLoadParams");
      // Parameters of subprograms are also entered as objects under the symbol, so their names can
      // be found there; the entries of a type are only listed.
      if (kind != ASYM_TYPE) {
        ASYMHandle object{};
        if (int code = asymObjectSymDefine(handle, p->name, p, type ? type : mark, &object)) {
          alListFree(al, params);
          return code;
        }
      }
    }
    alListFree(al, params);
  }
  // The result is taken from the same profile as the parameters, so an object of an
  // access-to-function type gets the result of its type.
  if (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) {
    AcDeclEntity *result = nullptr, *type = nullptr;
    alReturnType(al, profile, &result);
    if (result) alDeclType(al, result, &type);
    if (result)
      if (int code = asymImplicitObjectAdd(handle, baseDecl(type ? type : result))) return code;
  }
  return asym_ErrSet(0);
}

bool asymParamsLoad(ASYMHandle handle) { return lsCount(loadedList(handle)) > 0; }

// No parameters at all gives false, so true means that there is at least one and each has a
// default. With (A : Integer := 1; B : Integer) the loop stops at B and answers false.
bool asymParamsAllDefault(ASYMHandle handle) {
  LsList *list = loadedList(handle);
  if (lsCount(list) == 0) return false;
  for (LsElement *e = list->first; e; e = e->next)
    if (!static_cast<AsymParam *>(e->datum)->hasDefault) return false;
  return true;
}

int asymParamListReset(ASYMHandle handle) {
  LsList **word = listWord(handle.symbol);
  if (word && asym_IsSubprogramLike(asym_Kind(handle.symbol))) {
    // The new list is empty and not null, which keeps loadedList from filling it from the
    // declaration again. Types are left alone although they keep a list too.
    lsDestroy(*word);
    *word = lsCBNew(asym_CBParamFree);
  }
  return asym_ErrSet(0);
}

// A null operand adds nothing, so for a unary operator the parameter right is at position 1. These
// parameters have no declaration, and queries deliver null for it.
int asymOperatorParamsAdd(ASYMHandle handle, AcDeclEntity *left, AcDeclEntity *right) {
  AcDeclEntity *type = nullptr;
  if (left) {
    alDeclType(asymAl(), left, &type);
    asymAddParam(handle, nullptr, "left", 2, baseDecl(type ? type : left), 0, 0);
  }
  if (right) {
    // Cleared so that the type of the left operand cannot be taken for the right one's.
    type = nullptr;
    alDeclType(asymAl(), right, &type);
    asymAddParam(handle, nullptr, "right", 2, baseDecl(type ? type : right), 0, 0);
  }
  return asym_ErrSet(0);
}

bool asymProfilesMatch(ASYMHandle a, ASYMHandle b, int checkModes) {
  const int kind = asym_Kind(a.symbol);
  // The kinds must be equal, so a function never conforms to an access function here, even with
  // the same parameters.
  if (kind == ASYM_NONE || kind != asym_Kind(b.symbol)) return false;
  LsList *la = loadedList(a), *lb = loadedList(b);
  if (lsCount(la) != lsCount(lb)) return false;
  for (LsElement *ea = la ? la->first : nullptr, *eb = lb ? lb->first : nullptr; ea && eb;
       ea = ea->next, eb = eb->next) {
    const auto *pa = static_cast<const AsymParam *>(ea->datum);
    const auto *pb = static_cast<const AsymParam *>(eb->datum);
    bool same = typesMatch(pa->type, pb->type, true);
    // Each anonymous access type has its own declaration, so two parameters written alike would
    // fail the identity test; they are compared by the base types of what they designate.
    if (!same && asym_TypeClass(pa->type) == AL_CLASS_ACCESS && asym_TypeClass(pb->type) == AL_CLASS_ACCESS &&
        alIsAnonymous(asymAl(), pa->type) && alIsAnonymous(asymAl(), pb->type)) {
      AcDeclEntity *da = nullptr, *db = nullptr;
      alDesignatedType(asymAl(), pa->type, &da);
      alDesignatedType(asymAl(), pb->type, &db);
      same = da && baseType(da) == baseType(db);
    }
    if (!same || (checkModes && pa->mode != pb->mode)) return false;
  }
  // Only functions have a result to compare; for other kinds the parameters decide alone.
  if (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION)
    return typesMatch(asymSymType(a), asymSymType(b), true);
  return true;
}

// Stricter than the profile test: unknown entities do not match by name here.
bool asymTypesMatch(ASYMHandle a, ASYMHandle b) { return typesMatch(asymSymType(a), asymSymType(b), false); }

int asymSymDenotedDecl(ASYMHandle handle, AcDeclEntity **declaration) {
  *declaration = nullptr;
  const int kind = asym_Kind(handle.symbol);
  if (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) *declaration = asym_Body(handle.symbol)->denoted;
  return asym_ErrSet(0);
}

// The list handed out is the symbol's own, so the caller may walk it but must not destroy it.
int asymParamList(ASYMHandle handle, LsList **list) {
  *list = loadedList(handle);
  return asym_ErrSet(0);
}

int asymParamAtPosition(LsList *list, int32_t position, char **name, AcDeclEntity **declaration, int16_t *mode,
                        AcDeclEntity **base, int *hasDefault, int *attribute) {
  const AsymParam *p = paramAt(list, position);
  if (!p) return asym_ErrSet(ASYM_ERR_NO_PARAM_AT);
  // The name is a fresh copy for the caller to free. When there is no such position, no output is
  // written.
  if (name) *name = memString(p->name, "asymParamAtPosition");
  deliver(p, declaration, mode, base, hasDefault, attribute);
  return asym_ErrSet(0);
}

// The first name that matches without regard to case wins. If none does, the outputs keep their
// old values and only the code tells.
int asymParamByName(LsList *list, const char *name, AcDeclEntity **declaration, int16_t *mode,
                    AcDeclEntity **base, int *hasDefault, int *attribute) {
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
    const auto *p = static_cast<const AsymParam *>(e->datum);
    if (strICmp(p->name, name) != 0) continue;
    deliver(p, declaration, mode, base, hasDefault, attribute);
    return asym_ErrSet(0);
  }
  return asym_ErrSet(ASYM_ERR_NO_PARAM_NAMED);
}

char *asymParamProfile(ASYMHandle handle) {
  int16_t publicKind = 0;
  const int kind = asym_Kind(handle.symbol);
  if (!handle.declaration || alDeclKind(asymAl(), handle.declaration, &publicKind) != 0 || kind == ASYM_NONE ||
      (publicKind != AL_KIND_ENTRY && publicKind != AL_KIND_ENTRY_BODY && publicKind != AL_KIND_PROCEDURE &&
       publicKind != AL_KIND_FUNCTION))
    return memString("", "asymParamProfile");
  std::string text = "(";
  LsList *list = loadedList(handle);
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
    text += profileName(baseType(static_cast<const AsymParam *>(e->datum)->type));
    if (e->next) text += ",";
  }
  text += ")";
  if (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) text += profileName(asymSymType(handle));
  return memString(text.c_str(), "asymParamProfile");
}

int asymParamTypesMissing(void *, void *, AcDeclEntity *) { return 0; }
