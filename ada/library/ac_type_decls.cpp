// Types, objects and parameters of the model. Definitions change the kind of
// the declaration acType (or the other first-step constructors) made, so that
// references recorded in between stay valid.
#include "ada/library/ac_type_decls.h"

#include <cmath>
#include <cstdio>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_types.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// A nameless declaration carrying its parent's long name (variant parts, variants).
AcDeclEntity *makeNameless(int32_t kind, AcDeclEntity *parent, const char *caller) {
  // The kind is fixed here; the name stays null, so code that reads names must expect null for
  // these declarations.
  AcDeclEntity *d = ac_DeclEntityAlloc(kind, parent, nullptr);
  // A copy is taken because every declaration owns its long name; sharing the parent's pointer
  // would free it twice.
  d->longName = memString(parent->longName, caller);
  return d;
}

// Replaces the declaration's text with a private copy. The old text is freed before the new one is
// copied, so text must not point into d->text.
void setText(AcDeclEntity *d, const char *text, const char *caller) {
  memFree(d->text, caller);
  d->text = memString(text, caller);
}

// Sets a flag but never clears one: a false condition leaves a flag set by an earlier call as it
// was.
void flagIf(AcDeclEntity *d, bool on, int bit) {
  if (on) ac_DeclFlagSet(d, bit);
}

// Sets the kind and the text of a type definition and answers the declaration.
int define(AcDeclEntity *d, int32_t kind, const char *text, AcDeclEntity **out, const char *caller) {
  // Clearing comes before the null test, so a caller that passes no declaration does not keep a
  // stale out pointer.
  ac_OutClear(out);
  // A null declaration takes the same ac_ErrSet(0) exit that successful operations use, so the
  // result alone does not reveal it. Callers that go on to use d therefore test d as well.
  if (!d) return ac_ErrSet(0);
  d->kind = kind;
  setText(d, text, caller);
  return ac_OutSet(out, d);
}

// Answers the declaration around d, or null when d is null, has no parent, or sits directly in a
// compilation. A library unit thus has no enclosing declaration, and calls can be chained without
// null tests between them.
AcDeclEntity *enclosing(AcDeclEntity *d) {
  return d && d->parent && d->parent->kind != AC_COMPILATION ? d->parent : nullptr;
}

// Classifies by four inclusive ranges of kind codes, so the numbering must keep the formal, spec
// and subunit forms of functions and procedures contiguous. A kind inserted into one of these
// ranges would count as a subprogram.
bool isSubprogram(const AcDeclEntity *d) {
  const int k = d->kind;
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_FORMAL_FUNC) || (k >= AC_FUNCTION_SPEC && k <= AC_FUNCTION_SUBUNIT) ||
         (k >= AC_FORMAL_PROC_BOX && k <= AC_FORMAL_PROC) || (k >= AC_PROCEDURE_SPEC && k <= AC_PROCEDURE_SUBUNIT);
}

// A subprogram declared directly in a package spec is a primitive operation of each
// type of its parameters and result declared directly in the same spec.
void primitiveLinks(AcDeclEntity *subprogram, AcDeclEntity *type, bool accessParameter, bool parameter,
                    uint32_t line, int32_t column) {
  // Links subprogram and type in both directions when both belong to the same package spec. It is
  // called once per parameter from acParamDeclInfo and once for the result from
  // acFunctionReturnType.
  if (!subprogram || !type) return;
  AcDeclEntity *a = enclosing(subprogram);
  AcDeclEntity *b = enclosing(type);
  // For an access parameter the type is expected one level deeper. With type A inside subprogram F
  // inside spec P, the first step gives F and this one gives P, which then matches the
  // subprogram's own enclosing spec.
  if (accessParameter) b = enclosing(b);
  // A library-level subprogram has a null a and stops here, as does anything declared in a body.
  // Past this test b is known to be the same non-null spec.
  if (!a || a->kind != AC_PACKAGE_SPEC || a != b) return;
  // acParamDecl accepts a parent of any kind, so the owner of a parameter has to be checked; a
  // result comes with its function and skips the test.
  if (parameter && !isSubprogram(subprogram)) return;
  // The two relations form a pair: the type lists its operations, and the subprogram names the
  // types it is an operation for. Both carry the position where the type was mentioned.
  ac_RelationTo(type, AC_REL_OPERATION, subprogram, line, column);
  ac_RelationTo(subprogram, AC_REL_OPERATION_FOR, type, line, column);
}

// Stores a numeric representation value as a decimal text property. 7.9 becomes "7", -7.9 becomes
// "-7" and -0.5 becomes "0".
void representation(AcDeclEntity *d, const char *property, double value) {
  // NaN must be refused here: it compares false with both bounds below and would reach the integer
  // conversion, which is undefined for it.
  if (!d || std::isnan(value)) return;
  const double truncated = std::trunc(value);
  // The range of int64_t: from -2^63 inclusive to 2^63 exclusive.
  if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0) return;
  // The longest result, -9223372036854775808, takes 20 characters plus the terminator, so 24 bytes
  // are enough.
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(truncated));
  acDeclPropertyAdd(d, property, text);
}

// Turns an existing declaration into one of the root or universal types and marks it as
// predefined; its name, parent and relations stay.
int setKindPredefined(AcDeclEntity *d, int32_t kind) {
  if (d) {
    d->kind = kind;
    d->origin = AC_ORIGIN_PREDEFINED;
  }
  return ac_ErrSet(0);
}

}  // namespace

int acType(ALDatabase *al, int formal, AcDeclEntity *parent, const char *name, AcDeclEntity *prior,
           AcDeclEntity **out, AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  // The kind stays AC_INCOMPLETE_TYPE until one of the definition operations replaces it; a type
  // that never gets a definition keeps it.
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_INCOMPLETE_TYPE, parent, name, "acType");
  flagIf(d, formal, AC_FLAG_FORMAL);
  // A full type is a second declaration, not a change to the first one. This call ties the two
  // together and does nothing when there is no prior.
  ac_PriorComplete(al, d, prior);
  return ac_OutSet(out, d, out2);
}

int acSubtype(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // The kind is final here, unlike that of acType; acSubtypeInfo later adds the text, the parent
  // and the base types.
  return ac_OutSet(out, ac_DeclNamedAlloc(AC_SUBTYPE, parent, name, "acSubtype"));
}

int acObjectDecl(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *prior, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // Starts as a variable; acObjectDeclInfo makes it a constant, and acNumberDecl can make it a
  // named number.
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_OBJECT, parent, name, "acObjectDecl");
  if (prior) {
    // A constant that gets completed was a deferred one. This relies on acObjectDeclInfo having
    // already made the prior AC_CONSTANT; a prior of another kind is linked without a change of
    // kind.
    if (prior->kind == AC_CONSTANT) prior->kind = AC_DEFERRED_CONSTANT;
    ac_PriorComplete(al, d, prior);
  }
  return ac_OutSet(out, d);
}

int acDiscrimDecl(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *prior, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_DISCRIMINANT, parent, name, "acDiscrimDecl");
  if (prior) {
    ac_RelationTo(d, AC_REL_COMPLETES, prior);
    // ac_PriorComplete compares parents, but matching discriminants belong to two different type
    // declarations, so the grandparents are compared instead. For D in a partial T and D in the
    // full T, both in package P, the parents differ while both grandparents are P, and the back
    // link is written directly. Otherwise ac_CompletionAdd takes the pair.
    if (d->parent && prior->parent && d->parent->parent == prior->parent->parent)
      ac_RelationTo(prior, AC_REL_COMPLETED_BY, d);
    else
      ac_CompletionAdd(al, prior, d);
  }
  return ac_OutSet(out, d);
}

int acCmponDecl(ALDatabase *, AcDeclEntity *parent, const void *, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // The direct parent decides: a component of a variant gets its own kind, one declared straight
  // in a record does not.
  const int32_t kind = parent->kind == AC_VARIANT ? AC_VARIANT_COMPONENT : AC_COMPONENT;
  return ac_OutSet(out, ac_DeclNamedAlloc(kind, parent, name, "acCmponDecl"));
}

int acVariantPart(ALDatabase *, AcDeclEntity *parent, AcDeclEntity *discriminant, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d = makeNameless(AC_VARIANT_PART, parent, "acVariantPart");
  // Ties the part to the discriminant that selects among its variants; the variants themselves are
  // made by acVariant.
  ac_RelationTo(d, AC_REL_GOVERNING_DISCRIMINANT, discriminant);
  return ac_OutSet(out, d);
}

int acVariant(ALDatabase *, AcDeclEntity *parent, const void *, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  return ac_OutSet(out, makeNameless(AC_VARIANT, parent, "acVariant"));
}

int acEnumLit(ALDatabase *, const void *, AcDeclEntity *type, const char *literal, uint32_t line, int32_t column,
              AcDeclEntity **out, AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!type) return ac_ErrSet(0);
  // The literal is a child of its type and also has a typed relation to it, so both the tree and
  // the relations lead to the type.
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_ENUM_LITERAL, type, literal, "acEnumLit");
  ac_RelationTo(d, AC_REL_TYPED, type, line, column);
  // A character literal such as 'A' has length 3 with quotes at positions 0 and 2, while Red has
  // the length but not the quotes. The length is tested first so that shorter names are not
  // indexed past their end. One such literal is enough to mark the whole type.
  if (strLen(literal) == 3 && literal[0] == '\'' && literal[2] == '\'') ac_DeclFlagSet(type, AC_FLAG_CHAR_LITERALS);
  return ac_OutSet(out, d, out2);
}

int acIteration(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity *type, uint32_t line,
                int32_t column, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_LOOP_PARAM, parent, name, "acIteration");
  ac_RelationTo(d, AC_REL_TYPED, type, line, column);
  return ac_OutSet(out, d);
}

int acParamDecl(ALDatabase *, AcDeclEntity *parent, const void *, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // AC_PARAM is provisional; acParamDeclInfo replaces it when the mode is known.
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_PARAM, parent, name, "acParamDecl");
  // A parameter declared while its parent's formal part is open is a generic formal.
  // acFormalPartClose must therefore run before the ordinary parameters of a generic subprogram
  // are declared, or they would be marked as formals too.
  flagIf(d, ac_DeclFlagTest(parent, AC_FLAG_FORMAL_PART_OPEN), AC_FLAG_FORMAL);
  return ac_OutSet(out, d);
}

int acTySpecEnum(ALDatabase *, AcDeclEntity *d, const char *text, AcDeclEntity **out) {
  return define(d, AC_ENUM_TYPE, text, out, "acTySpecEnum");
}
int acTySpecIntegerSigned(ALDatabase *, AcDeclEntity *d, const void *, const char *text, AcDeclEntity **out) {
  return define(d, AC_INTEGER_TYPE, text, out, "acTySpecIntegerSigned");
}
int acTySpecIntegerModular(ALDatabase *, AcDeclEntity *d, const char *text, AcDeclEntity **out) {
  return define(d, AC_MODULAR_TYPE, text, out, "acTySpecIntegerModular");
}
int acTySpecFixed(ALDatabase *, AcDeclEntity *d, const void *, const char *text, AcDeclEntity **out) {
  return define(d, AC_FIXED_TYPE, text, out, "acTySpecFixed");
}
int acTySpecFloat(ALDatabase *, AcDeclEntity *d, const void *, const char *text, AcDeclEntity **out) {
  return define(d, AC_FLOAT_TYPE, text, out, "acTySpecFloat");
}
int acTySpecAccess(ALDatabase *, AcDeclEntity *d, const void *, const char *text, AcDeclEntity **out) {
  return define(d, AC_ACCESS_TYPE, text, out, "acTySpecAccess");
}

int acTySpecAccessFunc(ALDatabase *, AcDeclEntity *d, int isProtected, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!d) return ac_ErrSet(0);
  // No text is passed here, so unlike the definitions that go through define, this leaves any
  // earlier d->text in place.
  d->kind = AC_ACCESS_FUNC_TYPE;
  flagIf(d, isProtected, AC_FLAG_PROTECTED_ACCESS);
  return ac_OutSet(out, d);
}

int acTySpecAccessProc(ALDatabase *, AcDeclEntity *d, int isProtected, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!d) return ac_ErrSet(0);
  d->kind = AC_ACCESS_PROC_TYPE;
  flagIf(d, isProtected, AC_FLAG_PROTECTED_ACCESS);
  return ac_OutSet(out, d);
}

int acTySpecArray(ALDatabase *al, AcDeclEntity *d, LsList *indexes, int aliased, const void *,
                  const char *indexRanges, const char *text, int constrained, AcDeclEntity **out) {
  // The second test is needed because define returns through ac_ErrSet(0) for a null declaration
  // too.
  if (define(d, AC_ARRAY_TYPE, text, out, "acTySpecArray") != 0 || !d) return ac_ErrSet(0);
  flagIf(d, aliased, AC_FLAG_ALIASED);
  flagIf(d, constrained, AC_FLAG_CONSTRAINED);
  if (indexRanges) acDeclPropertyAdd(d, "index_ranges", indexRanges);
  if (indexes)
    for (LsElement *e = indexes->first; e; e = e->next) {
      // Reset for each entry, so that a lookup that stores nothing cannot repeat the base of the
      // entry before it. The list is only read and stays with the caller.
      AcDeclEntity *base = nullptr;
      alBaseDecl(al, static_cast<AcDeclEntity *>(e->datum), &base);
      ac_RelationTo(d, AC_REL_INDEX_TYPE, base);
    }
  return ac_ErrSet(0);
}

int acTySpecRecord(ALDatabase *, AcDeclEntity *d, int isAbstract, int tagged, int limited, const void *,
                   AcDeclEntity **out) {
  if (define(d, AC_RECORD_TYPE, nullptr, out, "acTySpecRecord") != 0 || !d) return ac_ErrSet(0);
  flagIf(d, isAbstract, AC_FLAG_ABSTRACT);
  flagIf(d, tagged, AC_FLAG_TAGGED);
  flagIf(d, limited, AC_FLAG_LIMITED);
  return ac_ErrSet(0);
}

// Changes the kind alone, keeping the text and parent relations from acTySpecDerived. It has to
// follow that call, which would otherwise set the kind back to AC_DERIVED_TYPE.
int acRecordExtension(ALDatabase *, AcDeclEntity *d) {
  if (d) d->kind = AC_RECORD_EXTENSION;
  return ac_ErrSet(0);
}

int acTySpecPrivate(ALDatabase *, AcDeclEntity *d, int option, int isAbstract, int tagged, int limited, const char *,
                    AcDeclEntity **out) {
  // The text argument is ignored: define gets null, which also discards any text the declaration
  // had.
  if (define(d, AC_PRIVATE_TYPE, nullptr, out, "acTySpecPrivate") != 0 || !d) return ac_ErrSet(0);
  flagIf(d, option, AC_FLAG_PRIVATE_TYPE_OPTION);
  flagIf(d, isAbstract, AC_FLAG_ABSTRACT);
  flagIf(d, tagged, AC_FLAG_TAGGED);
  flagIf(d, limited, AC_FLAG_LIMITED);
  return ac_ErrSet(0);
}

int acTySpecDerived(ALDatabase *al, AcDeclEntity *d, int isAbstract, int tagged, const char *text,
                    AcDeclEntity *parent, uint32_t line, int32_t column, AcDeclEntity **out) {
  if (define(d, AC_DERIVED_TYPE, text, out, "acTySpecDerived") != 0 || !d) return ac_ErrSet(0);
  flagIf(d, isAbstract, AC_FLAG_ABSTRACT);
  flagIf(d, tagged, AC_FLAG_TAGGED);
  if (parent) {
    // Two relations are kept because the parent may be named through a subtype: one to the
    // declaration as written, one to the base type alTypeMarkBase finds for it.
    ac_RelationTo(d, AC_REL_DERIVE_FROM, parent, line, column);
    AcDeclEntity *base = nullptr;
    alTypeMarkBase(al, parent, &base);
    ac_RelationTo(d, AC_REL_PARENT_BASE_TYPE, base, line, column);
  }
  return ac_ErrSet(0);
}

int acTySpecFormal(ALDatabase *, AcDeclEntity *d, int form, const char *text, AcDeclEntity **out) {
  // Forms 2, 3 and 4 select range, delta and digits; every other value falls through to discrete.
  const int32_t kind = form == 2   ? AC_FORMAL_RANGE_TYPE
                       : form == 3 ? AC_FORMAL_DELTA_TYPE
                       : form == 4 ? AC_FORMAL_DIGITS_TYPE
                                   : AC_FORMAL_DISCRETE_TYPE;
  if (define(d, kind, text, out, "acTySpecFormal") == 0) ac_DeclFlagSet(d, AC_FLAG_FORMAL);
  return ac_ErrSet(0);
}

int acClassWideType(ALDatabase *, AcDeclEntity *d, AcDeclEntity *parentType, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!d) return ac_ErrSet(0);
  d->kind = AC_CLASS_WIDE_TYPE;
  ac_DeclFlagSet(d, AC_FLAG_TAGGED);
  // The hierarchy of class-wide types mirrors that of the specific ones: for T derived from P, the
  // parent of T's class-wide type is P's class-wide type. It is read from P's own link, so
  // acClassWideLink must have run for P first.
  ac_RelationTo(d, AC_REL_CLASSWIDE_PARENT, ac_DeclRelTarget(parentType, AC_REL_CLASSWIDE_TYPE));
  return ac_OutSet(out, d);
}

int acSubtypeInfo(ALDatabase *al, AcDeclEntity *d, const char *text, AcDeclEntity *parent, uint32_t line,
                  int32_t column) {
  if (!d) return ac_ErrSet(0);
  setText(d, text, "acSubtypeInfo");
  // Taggedness is copied as it stands now; marking the parent as tagged later does not reach this
  // subtype.
  flagIf(d, ac_DeclFlagTest(parent, AC_FLAG_TAGGED), AC_FLAG_TAGGED);
  if (parent) {
    ac_RelationTo(d, AC_REL_DERIVE_FROM, parent, line, column);
    AcDeclEntity *markBase = nullptr, *base = nullptr;
    // The two lookups answer different questions and are stored under different relations. Neither
    // base gets a position, since only the parent is written in the source.
    alTypeMarkBase(al, parent, &markBase);
    alBaseDecl(al, parent, &base);
    ac_RelationTo(d, AC_REL_PARENT_BASE_TYPE, markBase);
    ac_RelationTo(d, AC_REL_BASE_TYPE, base);
  }
  return ac_ErrSet(0);
}

int acObjectDeclInfo(ALDatabase *, AcDeclEntity *d, int constant, int aliased, const char *text) {
  if (!d) return ac_ErrSet(0);
  // A false argument leaves the kind alone, so this can promote an object to a constant but not
  // turn it back.
  if (constant) d->kind = AC_CONSTANT;
  setText(d, text, "acObjectDeclInfo");
  flagIf(d, aliased, AC_FLAG_ALIASED);
  return ac_ErrSet(0);
}

void acCmponDeclInfo(ALDatabase *, AcDeclEntity *d, int aliased, const char *text) {
  if (!d) return;
  // No typed relation is made here, in contrast to acDiscrimDeclInfo; acTypedRelAdd can supply it.
  setText(d, text, "acCmponDeclInfo");
  flagIf(d, aliased, AC_FLAG_ALIASED);
}

void acDiscrimDeclInfo(ALDatabase *, AcDeclEntity *d, AcDeclEntity *type, uint32_t line, int32_t column,
                       const char *text) {
  if (!d) return;
  setText(d, text, "acDiscrimDeclInfo");
  ac_RelationTo(d, AC_REL_TYPED, type, line, column);
}

int acNumberDecl(ALDatabase *, AcDeclEntity *d, AcDeclEntity *type) {
  if (!d) return ac_ErrSet(0);
  d->kind = AC_NAMED_NUMBER;
  ac_RelationTo(d, AC_REL_TYPED, type);
  return ac_ErrSet(0);
}

int acTypedRelAdd(ALDatabase *, AcDeclEntity *d, AcDeclEntity *type, uint32_t line, int32_t column) {
  ac_RelationTo(d, AC_REL_TYPED, type, line, column);
  return ac_ErrSet(0);
}

int acArrayIndexAdd(ALDatabase *, AcDeclEntity *d, AcDeclEntity *index, const void *) {
  // Records the index declaration exactly as given, whereas acTySpecArray first looks up the base
  // of each index.
  ac_RelationTo(d, AC_REL_INDEX_TYPE, index);
  return ac_ErrSet(0);
}

int acInitValue(ALDatabase *, AcDeclEntity *d, const char *, int, double value, const void *) {
  if (!d) return ac_ErrSet(0);
  d->initialValue = value;
  // This flag is what separates the call from acInitExprSet, which stores the value but does not
  // mark the declaration as having a default.
  ac_DeclFlagSet(d, AC_FLAG_HAS_DEFAULT);
  return ac_ErrSet(0);
}

int acInitExprSet(ALDatabase *, AcDeclEntity *d, const char *, int, double value, const void *) {
  if (d) d->initialValue = value;
  return ac_ErrSet(0);
}

int acRepClauseSize(ALDatabase *, AcDeclEntity *d, const void *, double value) {
  representation(d, "size", value);
  return ac_ErrSet(0);
}

int acRepClauseCmponSize(ALDatabase *, AcDeclEntity *d, const void *, double value) {
  representation(d, "cmpon_size", value);
  return ac_ErrSet(0);
}

void acRepClauseValue(AcDeclEntity *d, const char *property, double value) { representation(d, property, value); }

int acAnonymousSet(ALDatabase *, AcDeclEntity *d) {
  ac_DeclFlagSet(d, AC_FLAG_ANONYMOUS);
  return ac_ErrSet(0);
}

void acTaggedSet(ALDatabase *, AcDeclEntity *d) { ac_DeclFlagSet(d, AC_FLAG_TAGGED); }

void acDeclMaskSet(ALDatabase *, AcDeclEntity *d, uint32_t mask) {
  // Replaces the whole mask, so the caller must pass all the operators at once rather than add
  // them one by one.
  if (d) d->operatorMask = mask;
}

int acClassWideLink(ALDatabase *, AcDeclEntity *type, AcDeclEntity *classWide) {
  // Both ends are required, so a link in one direction alone is not left behind.
  if (!type || !classWide) return ac_ErrSet(0);
  ac_RelationTo(type, AC_REL_CLASSWIDE_TYPE, classWide);
  ac_RelationTo(classWide, AC_REL_CLASSWIDE_SPECIFIC, type);
  ac_DeclFlagSet(classWide, AC_FLAG_ANONYMOUS);
  return ac_ErrSet(0);
}

void acClassWideParentLink(ALDatabase *, AcDeclEntity *classWide, AcDeclEntity *parent) {
  // The same lookup as in acClassWideType, for a class-wide type that already exists; the parent
  // must already have its own class-wide link.
  ac_RelationTo(classWide, AC_REL_CLASSWIDE_PARENT, ac_DeclRelTarget(parent, AC_REL_CLASSWIDE_TYPE));
}

int acRootInteger(ALDatabase *, AcDeclEntity *d) { return setKindPredefined(d, AC_ROOT_INTEGER); }
int acRootReal(ALDatabase *, AcDeclEntity *d) { return setKindPredefined(d, AC_ROOT_REAL); }
int acUniversalInteger(ALDatabase *, AcDeclEntity *d) { return setKindPredefined(d, AC_UNIVERSAL_INTEGER); }
int acUniversalFixed(ALDatabase *, AcDeclEntity *d) { return setKindPredefined(d, AC_UNIVERSAL_FIXED); }
int acUniversalFloat(ALDatabase *, AcDeclEntity *d) { return setKindPredefined(d, AC_UNIVERSAL_FLOAT); }

int acParamDeclInfo(ALDatabase *, AcDeclEntity *subprogram, AcDeclEntity *d, AcDeclEntity *type, uint32_t line,
                    int32_t column, int mode, int access, const char *text) {
  if (!d) return ac_ErrSet(0);
  // Mode 3, for example, gives AC_PARAM_IN_OUT. Values outside 2 to 4 leave the parameter with the
  // general kind.
  d->kind = mode == 2 ? AC_PARAM_IN : mode == 3 ? AC_PARAM_IN_OUT : mode == 4 ? AC_PARAM_OUT : AC_PARAM;
  setText(d, text, "acParamDeclInfo");
  flagIf(d, access, AC_FLAG_ACCESS_PARAM);
  ac_RelationTo(d, AC_REL_TYPED, type, line, column);
  // The access argument makes primitiveLinks look one level further out for the type's package
  // spec.
  primitiveLinks(subprogram, type, access, true, line, column);
  return ac_ErrSet(0);
}

int acFunctionReturnType(ALDatabase *, AcDeclEntity *function, AcDeclEntity *type, uint32_t line, int32_t column,
                         const char *text) {
  if (!function) return ac_ErrSet(0);
  ac_RelationTo(function, AC_REL_TYPED, type, line, column);
  // The text goes on the function's own declaration and replaces whatever it held.
  setText(function, text, "acFunctionReturnType");
  primitiveLinks(function, type, false, false, line, column);
  return ac_ErrSet(0);
}
