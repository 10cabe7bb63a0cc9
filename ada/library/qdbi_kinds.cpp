// Database kinds of Ada declarations and relations, as two total maps. The
// kinds are the database layer's registered Ada kinds; the numbers here are
// those ids, named in qdbi_KindNames (a test checks them against the registry).
#include "ada/library/qdbi_kinds.h"

#include <string>
#include <unordered_set>

#include "ada/library/ac_records.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "base/str.h"

// Classifies Ada declarations and the relations between them through ordered tests and switches in
// which the special cases come before the plain ones. An entity query starts with an empty set of
// passed declarations and follows derived types, subtypes and incomplete types until some
// declaration settles the kind; visibility then chooses between paired ids, and a body takes its
// visibility from its spec. A reference query switches on the relation code and looks at the two
// ends only where one code has several kinds. The maps return literal ids without consulting this
// table, so a changed id must be changed in both places.
const QdbiKindName qdbi_KindNames[] = {
    {4097, "Ada Abstract Function"},
    {4098, "Ada Abstract Function Local"},
    {4099, "Ada Abstract Function Operator"},
    {4100, "Ada Abstract Function Operator Local"},
    {4101, "Ada Abstract Procedure"},
    {4102, "Ada Abstract Procedure Local"},
    {4103, "Ada Abstract Tagged Type Record"},
    {4104, "Ada Abstract Tagged Type Record Local"},
    {4105, "Ada Abstract Tagged Type Record Private"},
    {4106, "Ada Abstract Tagged Type Record Limited Private"},
    {4107, "Ada Component"},
    {4108, "Ada Component Local"},
    {4109, "Ada Variant Component"},
    {4110, "Ada Variant Component Local"},
    {4111, "Ada Discriminant Component"},
    {4112, "Ada Discriminant Component Local"},
    {4113, "Ada Constant Object"},
    {4114, "Ada Constant Object Local"},
    {4115, "Ada Constant Object Deferred"},
    {4116, "Ada Entry"},
    {4117, "Ada Entry Body"},
    {4118, "Ada Enumeration Literal"},
    {4119, "Ada Exception"},
    {4120, "Ada Exception Others"},
    {4121, "Ada Exception Local"},
    {4122, "Ada Exception Object Local"},
    {4123, "Ada File"},
    {4124, "Ada Function External"},
    {4125, "Ada Function"},
    {4126, "Ada Function Local"},
    {4127, "Ada Function Operator"},
    {4128, "Ada Function Operator Local"},
    {4129, "Ada Generic Function"},
    {4130, "Ada Generic Function Local"},
    {4131, "Ada Generic Package"},
    {4132, "Ada Generic Package Local"},
    {4133, "Ada Generic Procedure"},
    {4134, "Ada Generic Procedure Local"},
    {4135, "Ada Implicit"},
    {4136, "Ada Loop Object Local"},
    {4137, "Ada Object"},
    {4138, "Ada Object External"},
    {4139, "Ada Object Local"},
    {4140, "Ada Package"},
    {4141, "Ada Package Local"},
    {4142, "Ada Parameter"},
    {4143, "Ada Procedure"},
    {4144, "Ada Procedure External"},
    {4145, "Ada Procedure Local"},
    {4146, "Ada Protected"},
    {4147, "Ada Protected Local"},
    {4148, "Ada Protected Object"},
    {4149, "Ada Protected Object Local"},
    {4150, "Ada Protected Type"},
    {4151, "Ada Protected Type Local"},
    {4152, "Ada Protected Type Private"},
    {4153, "Ada Protected Type Limited Private"},
    {4154, "Ada Tagged Type Record"},
    {4155, "Ada Tagged Type Record Local"},
    {4156, "Ada Tagged Type Record Private"},
    {4157, "Ada Tagged Type Record Limited Private"},
    {4158, "Ada Task"},
    {4159, "Ada Task Local"},
    {4160, "Ada Task Object"},
    {4161, "Ada Task Object Local"},
    {4162, "Ada Task Type"},
    {4163, "Ada Task Type Local"},
    {4164, "Ada Task Type Private"},
    {4165, "Ada Task Type Limited Private"},
    {4166, "Ada Type"},
    {4167, "Ada Type Local"},
    {4168, "Ada Type Access"},
    {4169, "Ada Type Access Local"},
    {4170, "Ada Type Access Private"},
    {4171, "Ada Type Access Limited Private"},
    {4172, "Ada Type Access Subprogram"},
    {4173, "Ada Type Access Subprogram Local"},
    {4174, "Ada Type Access Subprogram Private"},
    {4175, "Ada Type Access Subprogram Limited Private"},
    {4176, "Ada Type Array"},
    {4177, "Ada Type Array Local"},
    {4178, "Ada Type Array Private"},
    {4179, "Ada Type Array Limited Private"},
    {4180, "Ada Type Enumeration"},
    {4181, "Ada Type Enumeration Local"},
    {4182, "Ada Type Enumeration Private"},
    {4183, "Ada Type Enumeration Limited Private"},
    {4184, "Ada Type Private"},
    {4185, "Ada Type Limited Private"},
    {4186, "Ada Type Record"},
    {4187, "Ada Type Record Local"},
    {4188, "Ada Type Record Private"},
    {4189, "Ada Type Record Limited Private"},
    {4190, "Ada Unknown"},
    {4191, "Ada Unresolved"},
    {4192, "Ada Unresolved External Function"},
    {4193, "Ada Unresolved External Object"},
    {4194, "Ada Unresolved External Procedure"},
    {8193, "Ada Abort Use"},
    {8195, "Ada AccessAttrTyped"},
    {8197, "Ada Association"},
    {8199, "Ada Call"},
    {8201, "Ada Call Indirect"},
    {8203, "Ada CallParamFormal"},
    {8205, "Ada Call Access"},
    {8207, "Ada Call Dispatch"},
    {8209, "Ada Call Dispatch Indirect"},
    {8212, "Ada Declare"},
    {8213, "Ada Declare Body"},
    {8214, "Ada Declare Body File"},
    {8215, "Ada Declare Formal"},
    {8216, "Ada Declare Incomplete"},
    {8217, "Ada Declare Instance"},
    {8218, "Ada Declare Instance File"},
    {8219, "Ada Declare Private"},
    {8220, "Ada Declare Spec"},
    {8221, "Ada Declare Spec File"},
    {8222, "Ada Declare Stub"},
    {8234, "Ada Dot"},
    {8236, "Ada ElaborateBody Implicit"},
    {8238, "Ada ElaborateBody Ref"},
    {8240, "Ada End"},
    {8242, "Ada End Unnamed"},
    {8244, "Ada Handle"},
    {8246, "Ada Import Ref"},
    {8249, "Ada Instanceof"},
    {8250, "Ada InstanceActual"},
    {8253, "Ada Instanceof Copy"},
    {8254, "Ada InstanceParamFormal"},
    {8257, "Ada Operationfor"},
    {8258, "Ada Override"},
    {8260, "Ada Parent Libunit"},
    {8261, "Ada Raise"},
    {8263, "Ada Raise Implicit"},
    {8265, "Ada Ref"},
    {8267, "Ada Rename"},
    {8269, "Ada Renamecall"},
    {8271, "Ada Root"},
    {8274, "Ada Separatefrom"},
    {8275, "Ada Set"},
    {8277, "Ada Set Init"},
    {8279, "Ada Typed"},
    {8281, "Ada Typed Implicit"},
    {8283, "Ada Ref Convert"},
    {8286, "Ada Derivefrom"},
    {8288, "Ada Subtypefrom"},
    {8289, "Ada Use"},
    {8291, "Ada UsePackage"},
    {8293, "Ada UsePackage Needed"},
    {8295, "Ada UsePackageAccess"},
    {8297, "Ada Use Access"},
    {8299, "Ada UseType"},
    {8301, "Ada UseType Needed"},
    {8303, "Ada UseTypeAccess"},
    {8305, "Ada With Body"},
    {8307, "Ada With Spec"},
    {8309, "Ada Withaccess"},
    {8311, "Ada With Needed Body"},
    {8313, "Ada With Needed Spec"},
    {8315, "Ada With Redundant Body"},
    {8317, "Ada With Redundant Spec"},
};
// Computed from the array, so a new row needs no other change. The table also names kinds that
// neither map answers, such as 4123 and 8271, so a row without a matching return below is no
// leftover.
const int qdbi_KindNameCount = sizeof qdbi_KindNames / sizeof qdbi_KindNames[0];

namespace {

using Passed = std::unordered_set<const AcDeclEntity *>;

// Gives 0 for null, which lets the callers compare the kind of a relation target or parent without
// testing the pointer first.
int kindOf(const AcDeclEntity *d) { return d ? d->kind : 0; }
bool flag(const AcDeclEntity *d, int bit) { return ac_DeclFlagTest(d, bit); }
// Chooses within a visible/local pair. The ids of a pair are mostly neighbours but not by rule: a
// procedure is 4143 visible and 4145 local, so the local id can't be computed as visible + 1.
int32_t pick(int a, int32_t visible, int32_t local) { return a ? visible : local; }

// The range test depends on the numeric order of the AC_ kinds: a kind inserted between the two
// bounds counts as a spec here, and so changes both the declare kinds and the with kinds.
bool isSpecKind(int k) {
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_PREDEF_ENUM) || k == AC_PACKAGE_SPEC || k == AC_PROCEDURE_SPEC ||
         k == AC_PROTECTED || k == AC_PROTECTED_TYPE || k == AC_TASK || k == AC_TASK_TYPE;
}
bool isSubunitKind(int k) {
  return k == AC_FUNCTION_SUBUNIT || k == AC_PACKAGE_SUBUNIT || k == AC_PROCEDURE_SUBUNIT ||
         k == AC_PROTECTED_SUBUNIT || k == AC_PROTECTED_TYPE_SUBUNIT || k == AC_TASK_SUBUNIT ||
         k == AC_TASK_TYPE_SUBUNIT;
}
// declareKind asks this only after alIsBody has accepted the declaration, so a stub gets 8222 only
// as long as alIsBody counts stubs as bodies.
bool isStubKind(int k) {
  return k == AC_FUNCTION_STUB || k == AC_PACKAGE_STUB || k == AC_PROCEDURE_STUB || k == AC_PROTECTED_STUB ||
         k == AC_PROTECTED_TYPE_STUB || k == AC_TASK_STUB || k == AC_TASK_TYPE_STUB;
}
// Also a range over the enum order. AC_UNKNOWN is its upper bound, but declareKind has already
// answered 0 for that kind before it asks.
bool isTypeKind(int k) { return k >= AC_ACCESS_TYPE && k <= AC_UNKNOWN; }
bool isConstantKind(int k) { return k == AC_NAMED_NUMBER || k == AC_CONSTANT || k == AC_DEFERRED_CONSTANT; }

// The two views of a completed declaration are linked in either direction, so both relations are
// tried; the result is the other view whichever one is passed in, or null when there is none.
AcDeclEntity *partner(const AcDeclEntity *d) {
  AcDeclEntity *other = ac_DeclRelTarget(d, AC_REL_COMPLETES);
  return other ? other : ac_DeclRelTarget(d, AC_REL_COMPLETED_BY);
}
// Bodies, stubs and subunits are judged generic by the flag on their spec, not by a flag of their
// own.
bool specIsGeneric(const AcDeclEntity *d) { return flag(ac_DeclRelTarget(d, AC_REL_SPEC), AC_FLAG_GENERIC); }
bool operatorNamed(const AcDeclEntity *d) { return qdbi_IsOperatorName(d->name); }

// A body is visible as its spec's enclosing scope shows its children.
int bodyVisibility(AcDeclEntity *d, int a) {
  // A subunit reaches its spec in two steps, through the stub it completes, while other bodies
  // have the spec relation themselves.
  AcDeclEntity *spec = isSubunitKind(d->kind) ? ac_DeclRelTarget(ac_DeclRelTarget(d, AC_REL_STUB), AC_REL_SPEC)
                                              : ac_DeclRelTarget(d, AC_REL_SPEC);
  // Without a spec there is no scope to ask: a subunit then counts as local, and another body
  // keeps the visibility the caller gave.
  if (!spec) return isSubunitKind(d->kind) ? 0 : a;
  AcDeclEntity *scope = nullptr;
  alEnclosingScope(nullptr, spec, &scope);
  // For a function body whose spec stands in a package spec this gives 1 and the kind 4125; if the
  // spec stands in a package body it gives 0 and the kind 4126, whatever the caller passed.
  return scope ? qdbi_ChildrenVisible(scope) : a;
}

// Names a private type by the shape of its full view. The private kinds have no local variants,
// which is why no visibility is passed in.
int32_t privateKind(AcDeclEntity *d, int f) {
  AcDeclEntity *full = nullptr;
  alFullView(nullptr, d, &full);
  int fullKind = full ? full->kind : 1;
  // A full view that is itself derived or a subtype says nothing about the shape, so its base
  // decides. A limited private type completed by a subtype of a task type thus becomes 4165.
  if (full && (full->kind == AC_DERIVED_TYPE || full->kind == AC_SUBTYPE)) {
    AcDeclEntity *base = nullptr;
    alTypeMarkBase(nullptr, full, &base);
    fullKind = kindOf(base);
  }
  const bool limited = flag(d, AC_FLAG_LIMITED);
  // Tagged is settled before the full view's kind is looked at, since otherwise a tagged type
  // completed by a record would end as 4188. The abstract kinds need both the flag and f; without
  // f the type is written as plain tagged.
  if (flag(d, AC_FLAG_TAGGED))
    return flag(d, AC_FLAG_ABSTRACT) && f ? (limited ? 4106 : 4105) : (limited ? 4157 : 4156);
  switch (fullKind) {
    case AC_PROTECTED_TYPE: return limited ? 4153 : 4152;
    case AC_TASK_TYPE: return limited ? 4165 : 4164;
    case AC_ACCESS_TYPE: return limited ? 4171 : 4170;
    case AC_ACCESS_FUNC_TYPE:
    case AC_ACCESS_PROC_TYPE: return limited ? 4175 : 4174;
    case AC_ENUM_TYPE: return limited ? 4183 : 4182;
    case AC_RECORD_TYPE: return limited ? 4189 : 4188;
    case AC_ARRAY_TYPE: return limited ? 4179 : 4178;
    // Full views with no private kind of their own, integer types for example, and types without a
    // known full view share the general pair.
    default: return limited ? 4185 : 4184;
  }
}

int32_t objectKind(AcDeclEntity *d, int a) {
  // The unresolved flag is tested first, so an object with both flags becomes 4193 and not 4138.
  // This is only the fallback: a task or protected type found below overrides it.
  const int32_t base = flag(d, AC_FLAG_UNRESOLVED_EXTERNAL) ? 4193
                       : flag(d, AC_FLAG_EXTERNAL)          ? 4138
                                                            : pick(a, 4137, 4139);
  AcDeclEntity *type = nullptr;
  alTypeMarkBase(nullptr, d, &type);
  if (type == d) type = nullptr;  // no type mark
  // An array object is classed by its element type, so an array of tasks is written as a task
  // object. One array level is looked through.
  if (type && type->kind == AC_ARRAY_TYPE) type = ac_DeclRelTarget(type, AC_REL_TYPED);
  if (kindOf(type) == AC_TASK_TYPE) return pick(a, 4160, 4161);
  if (kindOf(type) == AC_PROTECTED_TYPE) return pick(a, 4148, 4149);
  return base;
}

// Abstract needs the record's own flag as well as f, which is how a type derived from an abstract
// record, but not abstract itself, comes out as 4154 or 4155.
int32_t recordKind(const AcDeclEntity *d, int a, int f) {
  return flag(d, AC_FLAG_ABSTRACT) && f ? pick(a, 4103, 4104) : pick(a, 4154, 4155);
}

int32_t entityKind(AcDeclEntity *d, int a, int f, int32_t b, Passed &passed) {
  // These declarations get no entity at all. The test runs again on each recursion, so a type that
  // leads to an anonymous base also ends with 0.
  if (!d || flag(d, AC_FLAG_ANONYMOUS) || d->origin == AC_ORIGIN_HIDDEN_COPY) return 0;
  // Must come before any recursion: the set is what stops a circular chain, and a declaration
  // entered later could be visited again without end.
  passed.insert(d);
  const int k = d->kind;
  if (k == AC_DERIVED_TYPE || k == AC_SUBTYPE) {
    AcDeclEntity *t = nullptr;
    alTypeMarkBase(nullptr, d, &t);
    // A chain that comes back to a declaration it passed is erroneous source: a plain type.
    if (!t || t == d || t->kind == AC_UNKNOWN || strCmp(t->name, "_undefined_type") == 0 || passed.count(t))
      return pick(a, 4166, 4167);
    // The base gives the shape while the visibility stays that of the first declaration: a local
    // subtype of a visible array type becomes 4177. The abstract flag of this declaration replaces
    // f, so the base counts as abstract only when both are.
    return entityKind(t, a, flag(d, AC_FLAG_ABSTRACT), 1, passed);
  }
  // Replaces the caller's visibility for every case below. Derived types and subtypes have already
  // returned and are not affected.
  if (alIsBody(nullptr, d)) a = bodyVisibility(d, a);
  switch (k) {
    case AC_ACCEPT: return 4116;
    case AC_ENTRY: return kindOf(d->parent) == AC_PROTECTED ? 4117 : 4116;
    case AC_ENTRY_BODY: return 4117;
    // A literal gets an entity only when its type is directly an enumeration type; literals typed
    // by any other kind of declaration are left out.
    case AC_ENUM_LITERAL: return kindOf(ac_DeclRelTarget(d, AC_REL_TYPED)) == AC_ENUM_TYPE ? 4118 : 0;
    // The choice "others" is recognised by name and has a single kind, so it is taken out before
    // visibility matters.
    case AC_EXCEPTION: return qdbi_IsOthers(d) ? 4120 : pick(a, 4119, 4121);
    case AC_EXCEPTION_CHOICE: return 4122;
    case AC_FORMAL_FUNC_BOX:
    case AC_FORMAL_FUNC_DEFAULT2:
    case AC_FORMAL_FUNC: return 4125;
    case AC_FORMAL_PROC_BOX:
    case AC_FORMAL_PROC_DEFAULT2:
    case AC_FORMAL_PROC: return 4143;
    case AC_FUNCTION_SPEC:
      // The order decides when several flags are set: unresolved, then external, then generic,
      // then abstract. An unresolved function marked external too is thus 4192, and an abstract
      // operator reaches its own pair instead of 4127.
      if (flag(d, AC_FLAG_UNRESOLVED_EXTERNAL)) return 4192;
      if (flag(d, AC_FLAG_EXTERNAL)) return 4124;
      if (flag(d, AC_FLAG_GENERIC)) return pick(a, 4129, 4130);
      if (flag(d, AC_FLAG_ABSTRACT)) return operatorNamed(d) ? pick(a, 4099, 4100) : pick(a, 4097, 4098);
      return operatorNamed(d) ? pick(a, 4127, 4128) : pick(a, 4125, 4126);
    case AC_PREDEF_OP:
    // Predefined operators and literals are not entities by themselves. Only a renaming makes one,
    // as a visible function, so b has to carry the relation by which the caller got here.
    case AC_PREDEF_ENUM: return b == AC_REL_RENAME ? 4125 : 0;
    case AC_FUNCTION:
    case AC_FUNCTION_STUB:
    case AC_FUNCTION_SUBUNIT:
      if (specIsGeneric(d)) return pick(a, 4129, 4130);  // a generic before an imported one
      if (flag(d, AC_FLAG_EXTERNAL)) return 4124;
      return operatorNamed(d) ? pick(a, 4127, 4128) : pick(a, 4125, 4126);
    case AC_LOOP_PARAM: return 4136;
    case AC_NAMED_NUMBER:
    // Either half of a deferred constant and its completion gives 4115, so both views agree on the
    // kind; visibility counts only for a constant without a partner.
    case AC_CONSTANT: return partner(d) ? 4115 : pick(a, 4113, 4114);
    case AC_DEFERRED_CONSTANT: return 4115;
    case AC_PACKAGE_SPEC:
      // A formal package is tested before the generic flag and is written as an ordinary visible
      // package.
      if (flag(d, AC_FLAG_FORMAL)) return 4140;
      return flag(d, AC_FLAG_GENERIC) ? pick(a, 4131, 4132) : pick(a, 4140, 4141);
    case AC_PACKAGE_BODY:
    case AC_PACKAGE_STUB:
    case AC_PACKAGE_SUBUNIT: return specIsGeneric(d) ? pick(a, 4131, 4132) : pick(a, 4140, 4141);
    case AC_PARAM:
    case AC_PARAM_IN:
    case AC_PARAM_IN_OUT:
    case AC_PARAM_OUT: return 4142;
    case AC_PROCEDURE_SPEC:
      if (flag(d, AC_FLAG_UNRESOLVED_EXTERNAL)) return 4194;
      if (flag(d, AC_FLAG_EXTERNAL)) return 4144;
      if (flag(d, AC_FLAG_GENERIC)) return pick(a, 4133, 4134);
      if (flag(d, AC_FLAG_ABSTRACT)) return pick(a, 4101, 4102);
      return pick(a, 4143, 4145);
    case AC_PROCEDURE:
    case AC_PROCEDURE_STUB:
    case AC_PROCEDURE_SUBUNIT:
      if (specIsGeneric(d)) return pick(a, 4133, 4134);
      if (flag(d, AC_FLAG_EXTERNAL)) return 4144;
      return pick(a, 4143, 4145);
    case AC_PROTECTED:
    case AC_PROTECTED_BODY:
    case AC_PROTECTED_STUB:
    case AC_PROTECTED_SUBUNIT: return pick(a, 4146, 4147);
    case AC_PROTECTED_TYPE:
    case AC_PROTECTED_TYPE_BODY:
    case AC_PROTECTED_TYPE_STUB:
    case AC_PROTECTED_TYPE_SUBUNIT: return pick(a, 4150, 4151);
    case AC_TASK:
    case AC_TASK_BODY:
    case AC_TASK_STUB:
    case AC_TASK_SUBUNIT: return pick(a, 4158, 4159);
    case AC_TASK_TYPE:
    case AC_TASK_TYPE_BODY:
    case AC_TASK_TYPE_STUB:
    case AC_TASK_TYPE_SUBUNIT: return pick(a, 4162, 4163);
    case AC_ACCESS_TYPE: return pick(a, 4168, 4169);
    case AC_ACCESS_FUNC_TYPE:
    case AC_ACCESS_PROC_TYPE: return pick(a, 4172, 4173);
    case AC_ARRAY_TYPE: return pick(a, 4176, 4177);
    case AC_ENUM_TYPE: return pick(a, 4180, 4181);
    case AC_FIXED_TYPE:
    case AC_FLOAT_TYPE:
    case AC_INTEGER_TYPE:
    case AC_MODULAR_TYPE: return pick(a, 4166, 4167);
    case AC_FORMAL_DISCRETE_TYPE:
    case AC_FORMAL_RANGE_TYPE:
    case AC_FORMAL_DELTA_TYPE:
    case AC_FORMAL_DIGITS_TYPE: return 4166;
    case AC_INCOMPLETE_TYPE: {
      AcDeclEntity *full = nullptr;
      alFullView(nullptr, d, &full);
      // Falls back to a plain type when there is no full view, when it is incomplete as well, or
      // when the chain has already passed it. The last test also covers a subtype that led here
      // and is itself the full view.
      if (!full || full->kind == AC_INCOMPLETE_TYPE || passed.count(full)) return 4166;
      // f is 1 because the incomplete declaration has no say in the matter: the full type's own
      // abstract flag decides. The set of passed declarations goes along, so mixed chains of
      // incomplete types and subtypes still end.
      return entityKind(full, a, 1, b, passed);
    }
    case AC_PRIVATE_TYPE: return privateKind(d, f);
    case AC_RECORD_EXTENSION: return recordKind(d, a, f);
    case AC_RECORD_TYPE: return flag(d, AC_FLAG_TAGGED) ? recordKind(d, a, f) : pick(a, 4186, 4187);
    case AC_UNKNOWN:
    case AC_UNKNOWN_UNIT: return 4190;
    // Local means here that the component stands in a private part; the visibility passed in is
    // not used for components, variant components or discriminants.
    case AC_COMPONENT: return flag(d, AC_FLAG_IN_PRIVATE_PART) ? 4108 : 4107;
    case AC_VARIANT_COMPONENT: return flag(d, AC_FLAG_IN_PRIVATE_PART) ? 4110 : 4109;
    case AC_DISCRIMINANT: return flag(d, AC_FLAG_IN_PRIVATE_PART) ? 4112 : 4111;
    case AC_OBJECT: return objectKind(d, a);
    default: return 0;
  }
}

// Finds how y is declared within x. The caller has ruled out a null y, whereas x may be of any
// kind, and a compilation as x selects the File variants of the spec, body and instance kinds.
int32_t declareKind(AcDeclEntity *x, AcDeclEntity *y) {
  const bool inCompilation = kindOf(x) == AC_COMPILATION;
  if (flag(y, AC_FLAG_ANONYMOUS) || y->kind == AC_UNKNOWN || y->kind == AC_UNKNOWN_UNIT ||
      flag(x, AC_FLAG_UNRESOLVED_EXTERNAL) || qdbi_IsOthers(y))
    return 0;
  // Tested before the formal flag, so that a formal copied into an instance counts as part of the
  // instance, 8217, and not as a formal, 8215.
  if (y->origin == AC_ORIGIN_INSTANCE_COPY) return inCompilation ? 8218 : 8217;
  if (flag(y, AC_FLAG_FORMAL)) return 8215;
  const bool parameter = y->kind >= AC_PARAM && y->kind <= AC_PARAM_OUT;
  // A parameter or discriminant is declared the way its owner is: with a function as x, a
  // parameter of the spec gives 8220 and one of the body 8213. One without a parent goes on
  // through the tests below.
  if ((parameter || y->kind == AC_DISCRIMINANT) && y->parent) return declareKind(x, y->parent);
  if (y->kind == AC_INCOMPLETE_TYPE) return 8216;
  if (isTypeKind(y->kind) && flag(y, AC_FLAG_IN_PRIVATE_PART)) {
    AcDeclEntity *partial = nullptr;
    alFullView(nullptr, y, &partial);
    // A type in the private part completes a private declaration only when its other view is a
    // private type; otherwise it is an ordinary declaration that happens to stand there.
    return kindOf(partial) == AC_PRIVATE_TYPE ? 8219 : 8212;
  }
  // The same rule for constants, with the partner in either direction: 8219 when the partner is
  // the deferred constant, else 8212.
  if (isConstantKind(y->kind) && flag(y, AC_FLAG_IN_PRIVATE_PART))
    return kindOf(partner(y)) == AC_DEFERRED_CONSTANT ? 8219 : 8212;
  const bool instance = alIsInstance(nullptr, y);
  if (isSpecKind(y->kind)) {
    if (instance) return inCompilation ? 8218 : 8217;
    return inCompilation ? 8221 : 8220;
  }
  if (!alIsBody(nullptr, y)) return 8212;
  // Stubs come before the instance test, so a stub is 8222 even within an instance.
  if (isStubKind(y->kind)) return 8222;
  if (instance) return inCompilation ? 8218 : 8217;
  return inCompilation ? 8214 : 8213;
}

bool renames(const AcDeclEntity *d) { return ac_DeclRelTarget(d, AC_REL_RENAME) != nullptr; }

}  // namespace

int32_t qdbi_EntityKind(AcDeclEntity *d, int a, int f, int32_t b) {
  // Each query begins with an empty set; one kept between calls would make a type seen earlier
  // look circular and turn it into a plain type.
  Passed passed;
  return entityKind(d, a, f, b, passed);
}

int32_t qdbi_RefKind(AcDeclEntity *x, const AcDeclRef *relation, AcDeclEntity *y) {
  // Blocks and handlers have no entity kind, so a reference to one would have nothing to point at.
  if (!relation || !y || y->kind == AC_BLOCK || y->kind == AC_EXCEPTION_HANDLER) return 0;
  switch (relation->kind) {
    case AC_REL_ABORT: return 8193;
    case AC_REL_CALL_PARAM_FORMAL: return 8203;
    case AC_REL_DECLARE: return declareKind(x, y);
    case AC_REL_DOT: return 8234;
    case AC_REL_ELABORATE_BODY: return 8238;
    case AC_REL_ELABORATE_BODY_IMPLICIT: return 8236;
    case AC_REL_END: return 8240;
    case AC_REL_END_UNNAMED: return 8242;
    // Dropped only when x belongs to an instance and y does not; the other three combinations are
    // kept.
    case AC_REL_INSTANCE_COPY: return !alIsInstance(nullptr, x) || alIsInstance(nullptr, y) ? 8253 : 0;
    case AC_REL_INSTANCE_ACTUAL: return 8250;
    case AC_REL_INSTANCEOF: return 8249;
    case AC_REL_INSTANCE_PARAM_FORMAL: return 8254;
    case AC_REL_HANDLE: return 8244;
    // A call through a renaming is recorded as such, and this wins over dispatching too. Indirect
    // calls and calls through access values are not examined for renaming.
    case AC_REL_CALL: return renames(y) ? 8269 : 8199;
    case AC_REL_CALL_DISPATCH: return renames(y) ? 8269 : 8207;
    case AC_REL_CALL_INDIRECT: return 8201;
    case AC_REL_CALL_DISPATCH_INDIRECT: return 8209;
    case AC_REL_CALL_ACCESS: return 8205;
    case AC_REL_IMPORT: return 8246;
    case AC_REL_PARENT_LIBUNIT: return 8260;
    case AC_REL_OPERATION_FOR: return y->origin == AC_ORIGIN_INSTANCE_COPY ? 0 : 8257;
    case AC_REL_OVERRIDE: return 8258;
    case AC_REL_ASSOCIATION: return flag(y, AC_FLAG_UNRESOLVED_EXTERNAL) ? 0 : 8197;
    // One relation covers both derivation and subtyping, and the kind of x tells them apart.
    case AC_REL_DERIVE_FROM: return kindOf(x) == AC_SUBTYPE ? 8288 : 8286;
    case AC_REL_RAISE: return 8261;
    case AC_REL_RAISE_IMPLICIT: return 8263;
    case AC_REL_RENAME: return 8267;
    case AC_REL_SEPARATE_FROM: return 8274;
    case AC_REL_ACCESS_ATTR_TYPED: return 8195;
    case AC_REL_TYPED:
      // A literal's type is already given by its place in the enumeration, so the relation is not
      // written.
      if (kindOf(x) == AC_ENUM_LITERAL) return 0;
      // Explicit needs a source position and an x outside any instance: column 12 gives 8279,
      // while column 0, or any column within an instance, gives 8281.
      return !alIsInstance(nullptr, x) && relation->column ? 8279 : 8281;
    case AC_REL_REF_CONVERT: return 8283;
    case AC_REL_USEPACKAGE: return 8291;
    case AC_REL_USEPACKAGE_NEEDED: return 8293;
    case AC_REL_USEPACKAGE_ACCESS: return 8295;
    case AC_REL_USETYPE: return 8299;
    case AC_REL_USETYPE_NEEDED: return 8301;
    case AC_REL_USETYPE_ACCESS: return 8303;
    case AC_REL_SET:
    // An access that both reads and writes is recorded as a set alone; no use reference comes from
    // this relation.
    case AC_REL_SET_AND_USE: return 8275;
    case AC_REL_SET_INIT: return 8277;
    case AC_REL_USE: return 8289;
    case AC_REL_USE_ACCESS: return 8297;
    // Spec or body is decided by the unit that has the with clause, x, and not by the unit named
    // in it. The needed and redundant forms below follow the same rule.
    case AC_REL_WITH: return isSpecKind(kindOf(x)) ? 8307 : 8305;
    case AC_REL_WITHACCESS: return 8309;
    case AC_REL_WITH_NEEDED: return isSpecKind(kindOf(x)) ? 8313 : 8311;
    case AC_REL_WITH_REDUNDANT: return isSpecKind(kindOf(x)) ? 8317 : 8315;
    case AC_REL_REF: return 8265;
    default: return 0;
  }
}

// Also decides the visibility of bodies through bodyVisibility, so a kind added here moves bodies
// whose specs stand in such a scope from the local to the visible ids.
int qdbi_ChildrenVisible(const AcDeclEntity *d) {
  switch (kindOf(d)) {
    case AC_PACKAGE_SPEC:
    case AC_PROTECTED:
    case AC_PROTECTED_TYPE:
    case AC_TASK:
    case AC_TASK_TYPE:
    case AC_DERIVED_TYPE:
    case AC_ENUM_TYPE:
    case AC_RECORD_TYPE:
    case AC_VARIANT:
    case AC_VARIANT_PART: return 1;
    default: return 0;
  }
}

// entityKind has no case for these four kinds and answers 0 for them. The two places have to
// agree, so giving one of them an entity kind means taking it out here.
int qdbi_KeepsParentEntity(const AcDeclEntity *d) {
  const int k = kindOf(d);
  return k == AC_BLOCK || k == AC_EXCEPTION_HANDLER || k == AC_VARIANT || k == AC_VARIANT_PART;
}

int qdbi_IsOperatorName(const char *name) {
  const int n = strLen(name);
  std::string bare = name ? name : "";
  // Takes off one pair of quotes, and only when both are there. "\"and\"" has length 5 and leaves
  // the three characters from position 1; the lower bound of 2 keeps a lone quote from counting as
  // both ends.
  if (n >= 2 && name[0] == '"' && name[n - 1] == '"') bare = bare.substr(1, static_cast<std::size_t>(n - 2));
  for (const char *op : {"=", "/=", "<", "<=", ">", ">=", "+", "-", "&", "*", "/", "**"})
    if (bare == op) return 1;
  // Ada ignores case in these words, so "MOD" matches as well, while the symbols above are
  // compared exactly.
  for (const char *op : {"rem", "mod", "abs", "not", "and", "or", "xor"})
    if (strICmp(bare.c_str(), op) == 0) return 1;
  return 0;
}

// The kind is tested first, which also keeps a null declaration from having its name read. An
// entity of another kind called "others" does not count.
int qdbi_IsOthers(const AcDeclEntity *d) { return kindOf(d) == AC_EXCEPTION && strICmp(d->name, "others") == 0; }
