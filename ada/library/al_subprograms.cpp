// Subprogram and generic queries over the declared items and relations of
// the model; they change nothing but the profile cache. Profiles are compared
// for every pair of a new primitive operation and a parent operation, so the
// override test reads them through the cache, which builds each once.
#include "ada/library/al_subprograms.h"

#include <cctype>
#include <string>

#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/profile_cache.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

int kindOf(const AcDeclEntity *d) { return d ? d->kind : 0; }

// Common ending of the single-answer queries: a null out is allowed and drops the answer, and the
// error state is cleared either way.
int answer(AcDeclEntity **out, AcDeclEntity *d) {
  if (out) *out = d;
  return al_ErrSet(0);
}

int targets(const AcDeclEntity *d, int code, LsList **out) {
  if (!out) return al_ErrSet(0);
  // The list is made before d is looked at, so a null declaration or one without relations still
  // gives an empty list, not a null one.
  al_ListNew(out);
  if (d && d->relations)
    for (AcDeclRef *ref = d->relations->first; ref; ref = ref->next)
      if (ref->kind == code) alListAdd(nullptr, *out, ref->target);
  return al_ErrSet(0);
}

// Two ranges of kinds, formal functions and ordinary ones; both tests rely on the kinds between
// their end points being functions too.
bool isFunction(int k) {
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_FORMAL_FUNC) || (k >= AC_FUNCTION_SPEC && k <= AC_FUNCTION_SUBUNIT);
}

// The declared items of a generic unit while they carry flag 17, keeping those with the flag asked.
int formalPart(const AcDeclEntity *d, int keepFlag, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (!ac_DeclFlagTest(d, AC_FLAG_GENERIC) || !d->declaredItems) return al_ErrSet(0);
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    // The formal part is the leading run of items: the first null item or item without the flag
    // ends the walk, and nothing after it is looked at.
    if (!item || !ac_DeclFlagTest(item, AC_FLAG_IN_FORMAL_PART)) break;
    if (ac_DeclFlagTest(item, keepFlag)) alListAdd(nullptr, *out, item);
  }
  return al_ErrSet(0);
}

// Kinds outside this test get an empty profile. An access-to-function type is one of them,
// although alReturnType does answer for it.
bool hasProfile(int k) {
  return isFunction(k) || (k >= AC_FORMAL_PROC_BOX && k <= AC_FORMAL_PROC) ||
         (k >= AC_PROCEDURE_SPEC && k <= AC_PROCEDURE_SUBUNIT) || k == AC_ENTRY || k == AC_ACCEPT ||
         k == AC_ENTRY_BODY;
}

bool sameNoCase(const char *a, std::size_t n, const char *b) {
  // The length is compared first because a is a piece of a longer string and has no terminator at
  // n; without that, a mere prefix of b could match.
  return strLen(b) == static_cast<int>(n) && strNICmp(a, b, static_cast<int>(n)) == 0;
}

// A type's name in a profile: its long name (else its name) without a leading "standard.".
std::string typeName(const AcDeclEntity *type) {
  if (!type) return {};
  const char *name = type->longName ? type->longName : type->name;
  if (!name) return {};
  // Only the first component is tested, and only it is dropped: "standard.integer" becomes
  // "integer", while "ada.standard.x" stays whole because its first component is "ada".
  if (const char *dot = strChr(name, '.'); dot && sameNoCase(name, static_cast<std::size_t>(dot - name), "standard"))
    name = dot + 1;
  return name;
}

// byBase: types named by the base declarations of their marks (alParamProfile), else by the marks.
std::string profileOf(ALDatabase *al, AcDeclEntity *d, bool byBase) {
  auto named = [&](AcDeclEntity *mark) {
    AcDeclEntity *type = mark;
    if (byBase) alBaseDecl(al, mark, &type);
    return typeName(type);
  };
  // Builds "(type,type)result" in lower case. A function taking an Integer and a Boolean and
  // returning Integer gives "(integer,boolean)integer"; a procedure without parameters gives "()".
  std::string text = "(";
  LsList *params = nullptr;
  // The 0 leaves out generic formal objects, which are parameter kinds too, so a generic
  // subprogram's profile holds just its own parameters.
  alParamList(al, d, 0, &params);
  for (LsElement *e = params->first; e; e = e->next) {
    auto *param = static_cast<AcDeclEntity *>(e->datum);
    std::string name = named(ac_DeclRelTarget(param, AC_REL_TYPED));
    // The placeholder name would make parameters of different unresolved types look alike, so the
    // declaration's source text, less its leading white space, stands in for the type name.
    if (strICmp(name.c_str(), "_undefined_type") == 0 && param->text) {
      const char *t = param->text;
      while (*t == ' ' || *t == '\t' || *t == '\n') ++t;
      name = t;
    }
    text += name;
    if (e->next) text += ',';
  }
  lsDestroy(params);
  text += ')';
  AcDeclEntity *result = nullptr;
  alReturnType(al, d, &result);
  // For anything but a function result is null here, so the text ends at the closing parenthesis.
  if (result) text += named(result);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which plain char may hold for non-ASCII letters.
  for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A match counts only between the delimiters profileOf writes: '(' or ',' before a parameter type,
// ')' before the result type. Thus "t" is not found inside "(pkg.t)", where a dot comes before it.
// Position 0 is refused because a profile starts with its parenthesis.
bool wholeTypeNameAt(const std::string &text, std::size_t at, std::size_t length) {
  if (at == 0) return false;
  const char before = text[at - 1];
  const std::size_t end = at + length;
  return (before == '(' || before == ')' || before == ',') &&
         (end == text.size() || text[end] == ')' || text[end] == ',');
}

// Every whole type name `from` (ignoring case) in text replaced by `to`; replaced text is not searched again.
std::string replaceTypeName(const std::string &text, const char *from, const char *to) {
  const std::size_t n = static_cast<std::size_t>(strLen(from));
  // An empty name would match between the delimiters of "()" and advance i by nothing, so the loop
  // below would never end.
  if (n == 0) return text;
  std::string result;
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + n <= text.size() && strNICmp(text.c_str() + i, from, static_cast<int>(n)) == 0 &&
        wholeTypeNameAt(text, i, n)) {
      result += to ? to : "";
      i += n;
    } else {
      result += text[i++];
    }
  }
  return result;
}

}  // namespace

// Built afresh at each call and kept out of the cache: the cache is keyed by declaration alone and
// holds the texts named by the marks, which can differ from these.
int alParamProfile(ALDatabase *al, AcDeclEntity *d, char **out) {
  if (!out) return al_ErrSet(0);
  const std::string text = d && hasProfile(d->kind) ? profileOf(al, d, true) : std::string();
  *out = memString(text.c_str(), "alParamProfile");
  return al_ErrSet(0);
}

int al_ParamProfileSave(ALDatabase *al, AcDeclEntity *d, char **out) {
  if (!out) return al_ErrSet(0);
  *out = nullptr;
  if (!d || !hasProfile(d->kind)) {
    *out = memString("", "al_ParamProfileSave");
    return al_ErrSet(0);
  }
  HshTable *cache = al_ProfileCache();
  void *cached = nullptr;
  // A hit is copied, so the caller owns and frees its string while the cached one stays valid.
  if (cache && hshLookup(cache, d, &cached) == 0) {
    *out = memString(static_cast<const char *>(cached), "al_ParamProfileSave");
    return al_ErrSet(0);
  }
  // An accept statement gets an empty text here and that is what is cached, whereas alParamProfile
  // builds its full profile.
  const std::string text = d->kind == AC_ACCEPT ? std::string() : profileOf(al, d, false);
  *out = memString(text.c_str(), "al_ParamProfileSave");
  // The cache gets its own second copy. Later changes to the declaration's parameters do not show
  // while this entry remains.
  if (cache) hshAdd(cache, d, memString(text.c_str(), "al_ParamProfileSave"));
  return al_ErrSet(0);
}

// Tells whether s, an operation of t, overrides o, an operation of the parent type p: equal names,
// o from source, and equal profiles once p is replaced by t. With p "shapes.shape" and t
// "rounds.circle", o's "(shapes.shape,integer)" becomes "(rounds.circle,integer)", which must be
// s's profile.
int alIsOperationOverride(ALDatabase *al, AcDeclEntity *s, AcDeclEntity *t, AcDeclEntity *o, AcDeclEntity *p) {
  al_ErrSet(0);
  if (!s || !t || !o || !p || strICmp(s->name, o->name) != 0 || o->origin != AC_ORIGIN_SOURCE) return 0;
  char *own = nullptr, *parents = nullptr;
  al_ParamProfileSave(al, s, &own);
  al_ParamProfileSave(al, o, &parents);
  const std::string rewritten = replaceTypeName(parents, p->longName, t->longName);
  // Case must be ignored because the long name of t was inserted as it is spelled, while cached
  // profiles are in lower case.
  const int answer = strICmp(rewritten.c_str(), own) == 0;
  memFree(own, "alIsOperationOverride");
  memFree(parents, "alIsOperationOverride");
  al_ErrSet(0);
  return answer;
}

// Looks for a relation from the subprogram to the type, comparing ids and not pointers. When
// T'Class is asked about, the first step tries the class-wide type itself and the second its
// specific type T.
int alIsPrimitiveOf(ALDatabase *al, AcDeclEntity *subprogram, AcDeclEntity *type) {
  al_ErrSet(0);
  // A class-wide type's specific type is never class-wide itself, so this ends within two steps.
  for (int step = 0; subprogram && type && step < 2; ++step) {
    for (AcDeclRef *ref = subprogram->relations ? subprogram->relations->first : nullptr; ref; ref = ref->next)
      if (ref->kind == AC_REL_OPERATION_FOR && ref->target && ref->target->id == type->id) return 1;
    if (type->kind != AC_CLASS_WIDE_TYPE) return 0;
    alClassWideSpecific(al, type, &type);
  }
  al_ErrSet(0);
  return 0;
}

int16_t alGenericFormalKind(ALDatabase *al, AcDeclEntity *d) {
  int16_t kind = 0;
  alDeclKind(al, d, &kind);
  al_ErrSet(0);
  switch (kind) {
    case AL_KIND_PARAMETER: return 2;
    case AL_KIND_PACKAGE_SPEC: return 11;
    case AL_KIND_PROCEDURE:
    case AL_KIND_FUNCTION: return 1;
    case AL_KIND_TYPE: break;
    default: return 12;
  }
  // Settled by the declaration's own kind, before the type class is asked for; the other types are
  // told apart by their class.
  if (d->kind == AC_PRIVATE_TYPE) return 3;
  AcDeclEntity *type = nullptr;
  int16_t typeClass = 0;
  alDeclType(al, d, &type);
  alTypeClass(al, type, &typeClass);
  al_ErrSet(0);
  switch (typeClass) {
    case AL_CLASS_ARRAY: return 8;
    case AL_CLASS_ACCESS: return 9;
    case AL_CLASS_DERIVED: return 10;
    case AL_CLASS_FORMAL_DISCRETE: return 4;
    case AL_CLASS_FORMAL_DELTA: return 7;
    case AL_CLASS_FORMAL_DIGITS: return 6;
    case AL_CLASS_FORMAL_RANGE: return 5;
    default: return 12;
  }
}

// Also serves alParamList as the test of what a parameter is, so a kind added here appears in
// parameter lists and profiles as well.
int16_t alParamModeOf(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  switch (kindOf(d)) {
    case AC_PARAM: return AL_MODE_DEFAULT;
    case AC_PARAM_IN: return AL_MODE_IN;
    case AC_PARAM_IN_OUT: return AL_MODE_IN_OUT;
    case AC_PARAM_OUT: return AL_MODE_OUT;
    default: return AL_MODE_NONE;
  }
}

int alParamModeText(ALDatabase *, int mode, char **out) {
  // A defaulted mode gives the empty text just as no mode does; "in" stands for the explicit mode
  // only.
  const char *text = mode == AL_MODE_IN ? "in" : mode == AL_MODE_IN_OUT ? "in out" : mode == AL_MODE_OUT ? "out" : "";
  if (out) *out = memString(text, "alParamModeText");
  return al_ErrSet(0);
}

int alParamList(ALDatabase *al, AcDeclEntity *d, int withFormals, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (d && d->declaredItems)
    for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
      AcDeclEntity *item = ref->target;
      // Parameters are picked by kind and other items are skipped without ending the walk, since
      // formal types or local declarations may stand among them.
      if (alParamModeOf(al, item) == AL_MODE_NONE) continue;
      if (!withFormals && ac_DeclFlagTest(item, AC_FLAG_FORMAL)) continue;
      alListAdd(al, *out, item);
    }
  return al_ErrSet(0);
}

int alParamType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, ac_DeclRelTarget(d, AC_REL_TYPED)); }

int alReturnType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  // A null declaration leaves *out untouched, while one without a result sets it to null, so
  // callers should initialise their variable, as profileOf does.
  if (!d) return al_ErrSet(0);
  const bool hasResult = isFunction(d->kind) || d->kind == AC_ACCESS_FUNC_TYPE;
  return answer(out, hasResult ? ac_DeclRelTarget(d, AC_REL_TYPED) : nullptr);
}

int alOperands(ALDatabase *, AcDeclEntity *op, AcDeclEntity **left, AcDeclEntity **right) {
  // Both outputs are required: if either is null, neither is written.
  if (!left || !right) return al_ErrSet(0);
  *left = ac_DeclRelTarget(op, AC_REL_LEFT_OPERAND);
  *right = ac_DeclRelTarget(op, AC_REL_RIGHT_OPERAND);
  return al_ErrSet(0);
}

int alOperationFor(ALDatabase *, AcDeclEntity *d, LsList **out) { return targets(d, AC_REL_OPERATION_FOR, out); }
int alOperations(ALDatabase *, AcDeclEntity *d, LsList **out) { return targets(d, AC_REL_OPERATION, out); }

int alGenericOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  // The answer is the declaration itself when it is generic, otherwise null; no relation is
  // followed.
  return answer(out, ac_DeclFlagTest(d, AC_FLAG_GENERIC) ? d : nullptr);
}

int alFormalPartDecls(ALDatabase *, AcDeclEntity *d, LsList **out) {
  return formalPart(d, AC_FLAG_IN_FORMAL_PART, out);
}
// The same walk as alFormalPartDecls, but items of the formal part without the formal flag are
// left out.
int alGenericFormals(ALDatabase *, AcDeclEntity *d, LsList **out) { return formalPart(d, AC_FLAG_FORMAL, out); }

int alFormalTypeKind(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  switch (kindOf(d)) {
    case AC_FORMAL_RANGE_TYPE: return 2;
    case AC_FORMAL_DELTA_TYPE: return 3;
    case AC_FORMAL_DIGITS_TYPE: return 4;
    default: return 1;
  }
}

int alFormalSubpDefault(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  const int k = kindOf(d);
  // 3 is a box default, 2 either DEFAULT2 kind, and 1 everything else, null included.
  if (k == AC_FORMAL_FUNC_BOX || k == AC_FORMAL_PROC_BOX) return 3;
  if (k == AC_FORMAL_FUNC_DEFAULT2 || k == AC_FORMAL_PROC_DEFAULT2) return 2;
  return 1;
}

int alIsInstance(ALDatabase *, AcDeclEntity *d) { return ac_DeclRelTarget(d, AC_REL_INSTANCEOF) != nullptr; }
int alInstanceOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_INSTANCEOF));
}
AcDeclEntity *alInstanceCopyOf(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  return ac_DeclRelTarget(d, AC_REL_INSTANCE_COPY);
}

int alDeclGenericTable(ALDatabase *, AcDeclEntity *d, LsList **out) {
  // Hands out the declaration's own list, not a new one as alParamList does; a caller that
  // destroyed it would leave the declaration with a dangling pointer.
  if (out) *out = d ? d->replacementList : nullptr;
  return al_ErrSet(0);
}

// The list is complete before the first call of function, so the callback does not run in the
// middle of the walk over the declared items.
int alFormalPartIterate(ALDatabase *al, AcDeclEntity *d, ALGenericIterateFunction function) {
  LsList *list = nullptr;
  alFormalPartDecls(al, d, &list);
  return al_ListEach(list, function);
}
int alGenericFormalsIterate(ALDatabase *al, AcDeclEntity *d, ALGenericIterateFunction function) {
  LsList *list = nullptr;
  alGenericFormals(al, d, &list);
  return al_ListEach(list, function);
}
