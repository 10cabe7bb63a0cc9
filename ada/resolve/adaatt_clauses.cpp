// The attribute of an attribute definition clause (for T'Size use 32;) checked against its prefix
// and expression and handed to the recorders of the semantic analysis; the class-wide type T'Class
// found beside T; and the attribute that a subprogram renaming or a generic formal's default names
// (T'Succ, T'Pred, T'Image, T'Value) checked against the function's profile.
#include <cstring>
#include <string>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/adaatt_local.h"
#include "ada/resolve/resolve_services.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

ALDatabase *al() { return adaatt_Store(); }

// An expression that is null or has no resolution yet counts as not static, so this is asked only
// after the expression has been resolved.
bool isStatic(RslvExpr *e) { return e && e->resolution && e->resolution->staticKind != RSLV_NOT_STATIC; }

// An integer or real clause expression: 0, or the clause's code for a failed resolution (the
// resolver's error is cleared) or a value that is not static.
int classExpression(RslvExpr *e, int (*resolve)(RslvExpr *), int wrongClass, int classCode, bool needsStatic) {
  // wrongClass is the resolver's own code for an expression of the wrong class. For Size the
  // caller passes 102 and ADAATT_ERR_NOT_INTEGER, so a resolver result of 102 comes back as 111
  // and any other failure as 113.
  if (const int code = resolve(e); code != 0) {
    rslvErrClear();
    return code == wrongClass ? classCode : ADAATT_ERR_CLAUSE;
  }
  // Storage_Size passes needsStatic as false, so a value known only at run time passes there,
  // while Size, Small and Component_Size answer 110 for it.
  return needsStatic && !isStatic(e) ? ADAATT_ERR_NOT_STATIC : 0;
}

// A null type keeps the preset AL_CLASS_OTHER, so callers may pass a declared type that was not
// found.
int16_t ownClass(AcDeclEntity *type) {
  int16_t cls = AL_CLASS_OTHER;
  if (type) alTypeClass(al(), type, &cls);
  return cls;
}

// Runs the rule of one attribute, chosen by name without regard to case: first the prefix d, then
// the expression, and last the recorder. Each check returns its code at once, so a recorder never
// gets a clause that failed a check made here. The code goes back to adaattRepAttr, which sets it
// as the module's error.
int clause(const char *name, RslvAttr *attribute, RslvExpr *e, AcDeclEntity *d) {
  const int16_t k = adaatt_DeclKind(d);
  const bool typeOrSubtype = k == AL_KIND_TYPE || k == AL_KIND_SUBTYPE;
  AcDeclEntity *declared = nullptr;
  // The result is not looked at: declared stays null when no type is set, which is why the rules
  // below test it or go through ownClass.
  alDeclType(al(), d, &declared);
  const AdaResolveServices *dec = adaResolveServices();
  auto is = [name](const char *n) { return strICmp(name, n) == 0; };
  if (is("size")) {
    if (const int code = classExpression(e, rslvResolveExprInteger, 102, ADAATT_ERR_NOT_INTEGER, true)) return code;
    dec->decRepSize(attribute, e);
    return 0;
  }
  if (is("storage_size")) {
    const int16_t cls = adaatt_FullClass(declared);
    if (cls != AL_CLASS_ACCESS && cls != AL_CLASS_TASK) return ADAATT_ERR_PREFIX;
    if (const int code = classExpression(e, rslvResolveExprInteger, 102, ADAATT_ERR_NOT_INTEGER, false)) return code;
    dec->decRepStorageSize(attribute, e);
    return 0;
  }
  // Only the prefix is judged here; the expression is neither resolved nor handed to a recorder.
  if (is("storage_pool"))
    return typeOrSubtype && declared && adaatt_FullClass(declared) == AL_CLASS_ACCESS ? 0 : ADAATT_ERR_PREFIX;
  if (is("small")) {
    // adaatt_Bit turns the class into one bit, so a single mask test covers the classes in
    // ADAATT_FIXED.
    if (!(ADAATT_FIXED & adaatt_Bit(ownClass(declared)))) return ADAATT_ERR_PREFIX;
    if (const int code = classExpression(e, rslvResolveExprReal, 130, ADAATT_ERR_NOT_REAL, true)) return code;
    dec->decRepSmall(attribute, e);
    return 0;
  }
  if (is("machine_radix")) return 0;
  if (is("component_size")) {
    if (ownClass(declared) != AL_CLASS_ARRAY) return ADAATT_ERR_PREFIX;
    if (const int code = classExpression(e, rslvResolveExprInteger, 102, ADAATT_ERR_NOT_INTEGER, true)) return code;
    dec->decRepComponentSize(attribute, e);
    return 0;
  }
  if (is("external_tag")) {
    // The prefix is judged before String is looked up, so an untagged type answers 101 even when
    // Standard is missing.
    if (!typeOrSubtype || !declared || !alIsTagged(al(), declared)) return ADAATT_ERR_PREFIX;
    AcDeclEntity *string = nullptr;
    if (const int code = adaatt_PredefinedType(ADAATT_STRING, &string); code != 0) return code;
    if (const int code = rslvResolveExprToType(e, string); code != 0) {
      // The resolver's error is cleared because the clause reports its own code instead: 119 for a
      // value of another type, 113 for any other failure.
      rslvErrClear();
      return code == RSLV_ERR_TYPE ? ADAATT_ERR_EXTERNAL_TAG : ADAATT_ERR_CLAUSE;
    }
    // A string literal, or a String constant with its value, counts as static here: the
    // expression step gives every string literal the kind "not static".
    const bool literal = e->kind == 5 || (e->resolution && e->resolution->stringValue);
    return isStatic(e) || literal ? 0 : ADAATT_ERR_NOT_STATIC;
  }
  if (is("alignment")) {
    // These bits are declaration kinds, not type classes, so the mask is tested against k and not
    // against ownClass.
    const uint32_t kinds = adaatt_Bit(20) | adaatt_Bit(6) | adaatt_Bit(7) | adaatt_Bit(16) | adaatt_Bit(19) |
                           adaatt_Bit(18) | adaatt_Bit(25);
    return kinds & adaatt_Bit(k) ? 0 : ADAATT_ERR_PREFIX;
  }
  if (is("read") || is("write") || is("input") || is("output")) return typeOrSubtype ? 0 : ADAATT_ERR_PREFIX;
  if (is("address")) {
    // adaattRepAttr lets subtypes through for the other attributes, so Address has to refuse them
    // itself.
    if (k == AL_KIND_SUBTYPE) return ADAATT_ERR_PREFIX;
    dec->decRepAddress(attribute, e);
    return 0;
  }
  // The name is in the attribute table but has no clause rule; a name missing from the table has
  // already been answered with 103.
  return ADAATT_ERR_REPRESENTATION;
}

}  // namespace

int adaattRepAttr(RslvAttr *attribute, RslvExpr *expression) {
  RslvResolved *r = attribute && attribute->prefix ? attribute->prefix->resolution : nullptr;
  if (!r || asymHandleIsNull(r->entity)) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  AcDeclEntity *d = r->entity.declaration;
  const int16_t k = adaatt_DeclKind(d);
  bool prefixFits = false;
  // An incomplete type is refused, and below it a task specification passes only when it declares
  // a task type. The prefix is judged before the name, so a bad prefix with an unknown attribute
  // gives 101, not 103.
  if (k == AL_KIND_TYPE)
    prefixFits = !alIsIncompleteType(al(), d);
  else if (k == AL_KIND_TASK_SPEC)
    prefixFits = alIsTaskType(al(), d) != 0;
  else
    prefixFits = k == AL_KIND_OBJECT || k == AL_KIND_CONSTANT || k == AL_KIND_PARAMETER || k == AL_KIND_SUBTYPE ||
                 k == AL_KIND_FUNCTION;
  if (!prefixFits) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  const char *name = attribute->designator ? attribute->designator->text : nullptr;
  // The table compares names exactly and in lower case, so the designator's text must already be
  // lower case here, although clause ignores case.
  const AdaattEntry *entry = adaatt_Entry(name);
  if (!entry) return adaatt_ErrSet(ADAATT_ERR_UNKNOWN);
  // Set before the rule runs, so the designator keeps its attribute declaration even when the
  // clause is refused.
  attribute->designator->attribute = entry->attribute;
  return adaatt_ErrSet(clause(name, attribute, expression, d));
}

int adaattClass(RslvAttr *attribute, ASYMHandle *classWide, AcDeclEntity **attributeDeclaration) {
  *classWide = ASYMHandle{};
  *attributeDeclaration = nullptr;
  RslvResolved *r = attribute && attribute->prefix ? attribute->prefix->resolution : nullptr;
  ASYMHandle context{};
  // The order matters: the parent context is asked for only once there is a type with an entity.
  if (!r || !rslvResolvedIsType(r) || asymHandleIsNull(r->entity) || asymContextParent(r->entity, &context) != 0 ||
      asymHandleIsNull(context)) {
    asymErrClear();
    return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  }
  char *name = nullptr;
  alDeclName(al(), r->entity.declaration, 0, &name);
  // The class-wide type is found by its composed name: for a type named Shape the lookup is for
  // Shape'Class, in the context that holds Shape.
  const std::string text = std::string(name ? name : "") + "'Class";
  memFree(name, "alDeclName");
  LsList *found = nullptr;
  if (asymLookupInScope(context, text.c_str(), context, &found) != 0) {
    asymErrClear();
    lsDestroy(found);
    return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  }
  // Superseded views go before the count; left in, they could make a single class-wide type look
  // like several.
  asymPruneSupersededViews(found);
  const AdaattEntry *entry = adaatt_Entry(attribute->designator ? attribute->designator->text : nullptr);
  const bool one = lsCount(found) == 1 && entry;
  // The handle is copied out by value because the list is destroyed just below.
  if (one) {
    *classWide = *static_cast<ASYMHandle *>(found->first->datum);
    *attributeDeclaration = entry->attribute;
  }
  lsDestroy(found);
  return adaatt_ErrSet(one ? 0 : ADAATT_ERR_PREFIX);
}

// With T the prefix's type, the accepted profiles are T to T for Succ and Pred, T to String for
// Image and String to T for Value. Types are compared as declaration pointers, and matching gets
// the result type.
int adaattRenamingProfile(RslvAttr *attribute, ASYMHandle function, AcDeclEntity **matching) {
  *matching = nullptr;
  int16_t kind = 0;
  asymSymKind(function, &kind);
  LsList *params = nullptr;
  // Parameters are fetched only for a function, and exactly one must be there.
  if (kind != ASYM_FUNCTION || asymParamList(function, &params) != 0 || lsCount(params) != 1) {
    asymErrClear();
    return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
  }
  int16_t mode = 0;
  AcDeclEntity *p = nullptr;
  if (asymParamAtPosition(params, 1, nullptr, nullptr, &mode, &p, nullptr, nullptr) != 0 || (mode != 1 && mode != 2)) {
    asymErrClear();
    return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
  }
  AcDeclEntity *result = asymSymType(function);
  RslvResolved *r = attribute && attribute->prefix ? attribute->prefix->resolution : nullptr;
  if (!r) return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
  AcDeclEntity *x = r->type;
  const char *name = attribute->designator ? attribute->designator->text : "";
  auto is = [name](const char *n) { return strICmp(name, n) == 0; };
  if (is("succ") || is("pred")) {
    if (x != p || x != result) return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
    *matching = x;
    return adaatt_ErrSet(0);
  }
  if (is("image") || is("value")) {
    // Tested before String is looked up, so an Image with the wrong parameter type answers 104
    // even when String is missing.
    if (is("image") && x != p) return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
    AcDeclEntity *string = nullptr;
    if (const int code = adaatt_PredefinedType(ADAATT_STRING, &string); code != 0) return code;
    if (is("image")) {
      if (string != result) return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
      *matching = string;
    } else {
      // Value is the mirror of Image: String is the parameter and the prefix's type the result.
      if (string != p || x != result) return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
      *matching = x;
    }
    return adaatt_ErrSet(0);
  }
  return adaatt_ErrSet(ADAATT_ERR_REPRESENTATION);
}
