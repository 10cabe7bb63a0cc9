// The test model builder: each operation is the constructor calls the grammar
// actions make for one construct, followed by placing what is new.
#include "tests/ada/model_builder.h"

#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "base/list.h"

namespace {

// What a unit constructor answered: placed unless it took over the placeholder it was given.
AcDeclEntity *unitPlaced(AdaModelBuilder &b, AcDeclEntity *parent, AcDeclEntity *d, AdaPos at) {
  // When the constructor answers the parent itself, that placeholder was already given a position
  // by unit() or unitBeside(), and the position passed here is dropped.
  return d == parent ? d : b.place(d, at);
}

// A type made in the constructors' two steps: incomplete first, then its definition.
template <typename Define>
AcDeclEntity *defined(AdaModelBuilder &b, AcDeclEntity *parent, const char *name, AdaPos at, Define define) {
  // The callable receives an entity that is already named and placed, so it has to supply nothing
  // but the definition.
  AcDeclEntity *d = b.incompleteType(parent, name, at);
  define(d);
  return d;
}

}  // namespace

// Hands the entity back so that a builder method can end in a place() call.
AcDeclEntity *AdaModelBuilder::place(AcDeclEntity *d, AdaPos at) {
  acDeclPosition(al, d, at.line, at.column);
  return d;
}

const AdaStandard &AdaModelBuilder::standard() {
  // The unit pointer doubles as the mark that Standard is built: the first call fills standard_,
  // later ones answer the same entities.
  if (standard_.unit) return standard_;
  AdaStandard &s = standard_;
  s.unit = packageSpec(unit("standard.ads"), "Standard");
  // Makes a named incomplete type in Standard and lets the given library function turn it into its
  // predefined kind.
  auto predefined = [&](const char *name, int (*kind)(ALDatabase *, AcDeclEntity *)) {
    AcDeclEntity *t = incompleteType(s.unit, name);
    kind(al, t);
    return t;
  };
  s.universalInteger = predefined("universal_integer", acUniversalInteger);
  s.universalFixed = predefined("universal_fixed", acUniversalFixed);
  s.universalFloat = predefined("universal_float", acUniversalFloat);
  // Gets its kind from the same function as universal_integer, so the two differ by name and
  // identity.
  s.undefinedType = predefined("_undefined_type", acUniversalInteger);
  s.rootInteger = predefined("root_integer", acRootInteger);
  s.rootReal = predefined("root_real", acRootReal);
  // The database gets its own pointers to the three universal types, which lets code that is
  // handed just the database reach them. The root types are not registered here.
  al->universalInteger = s.universalInteger;
  al->universalFloat = s.universalFloat;
  al->universalFixed = s.universalFixed;
  s.boolean = enumType(s.unit, "Boolean", {"False", "True"});
  s.integer = integerType(s.unit, "Integer", "range -2147483648 .. 2147483647");
  // Integer has to exist before its two subtypes, and Positive before String, which is indexed by
  // it. subtype() takes no constraint, so neither subtype is given a range.
  s.natural = subtype(s.unit, "Natural", s.integer);
  s.positive = subtype(s.unit, "Positive", s.integer);
  s.floatType = floatType(s.unit, "Float", "digits 6");
  // The quotes belong to the literal names. Two literals stand in for the full character set.
  s.character = enumType(s.unit, "Character", {"'A'", "'B'"});
  s.string = arrayType(s.unit, "String", {s.positive}, s.character, "array (Positive range <>) of Character");
  s.duration = fixedType(s.unit, "Duration", "delta 0.000001 range -86400.0 .. 86400.0");
  return standard_;
}

// The result is a placeholder meant to be passed as the parent to a constructor such as
// packageSpec(), which may take it over and answer the same entity.
AcDeclEntity *AdaModelBuilder::unit(const char *file, AdaPos at) {
  AcDeclEntity *u = nullptr;
  acLibUnitStart(al, run.compilation(file), &u);
  return place(u, at);
}

AcDeclEntity *AdaModelBuilder::unitBeside(AcDeclEntity *other, AdaPos at) {
  // Climbs the parent links from any nested entity to its compilation, so the new unit lands in
  // the same source file. If the chain has no compilation, null is passed on.
  AcDeclEntity *compilation = other;
  while (compilation && compilation->kind != AC_COMPILATION) compilation = compilation->parent;
  AcDeclEntity *u = nullptr;
  acLibUnitStart(al, compilation, &u);
  return place(u, at);
}

AcDeclEntity *AdaModelBuilder::packageSpec(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  // The second flag marks a formal package; formalPackage() passes 1 there.
  acPackageSpec(al, parent, name, 0, 0, &d);
  return unitPlaced(*this, parent, d, at);
}

AcDeclEntity *AdaModelBuilder::packageBody(AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acPackageBody(al, parent, name, spec, &d);
  return unitPlaced(*this, parent, d, at);
}

// Marks an existing package and makes no new entity; the package is returned for use in a larger
// expression.
AcDeclEntity *AdaModelBuilder::privatePart(AcDeclEntity *package) {
  acPrivatePartSet(al, package, 1);
  return package;
}

// Changes a unit that has already been built: the position goes along with the parent link and is
// not used to place the unit.
AcDeclEntity *AdaModelBuilder::childOf(AcDeclEntity *u, AcDeclEntity *parentUnit, AdaPos at) {
  acChildLibUnit(al, nullptr, u, parentUnit, at.line, at.column);
  return u;
}

// Converts the body in place. subunit() chooses its constructor by the stub's kind, so a body has
// to pass through here first.
AcDeclEntity *AdaModelBuilder::stub(AcDeclEntity *body) {
  acBodyStub(al, body);
  return body;
}

AcDeclEntity *AdaModelBuilder::subunit(const char *file, AcDeclEntity *parentUnit, AcDeclEntity *stub, AdaPos at) {
  AcDeclEntity *u = unit(file);
  AcDeclEntity *d = nullptr, *other = nullptr;
  // The new body takes the stub's name and a constructor to fit its kind; a function stub F
  // becomes a function F in the new file. Both task stub kinds share one constructor, and any kind
  // not listed is built as a package body. No spec is passed, as acSubunit below ties the body to
  // its stub.
  switch (stub->kind) {
    case AC_PROCEDURE_STUB: acProcedure(al, u, stub->name, nullptr, 0, 0, &d); break;
    case AC_FUNCTION_STUB: acFunction(al, u, stub->name, nullptr, 0, 0, 0, 0, &d); break;
    case AC_TASK_STUB:
    case AC_TASK_TYPE_STUB: acTaskBody(al, u, stub->name, nullptr, &d, &other); break;
    default: acPackageBody(al, u, stub->name, nullptr, &d); break;
  }
  acSubunit(al, nullptr, d, parentUnit, at.line, at.column, stub);
  return d;
}

// A spec starts out as a body without a spec and is then turned into a declaration, so it goes
// through the same flow graph and placing steps as a body.
AcDeclEntity *AdaModelBuilder::procedureSpec(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = procedureBody(parent, name, nullptr, at);
  acSubprogDecl(al, d, 0);
  return d;
}

AcDeclEntity *AdaModelBuilder::procedureBody(AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acProcedure(al, parent, name, spec, 0, 0, &d);
  acFlowGraphNew(al, d);
  return unitPlaced(*this, parent, d, at);
}

AcDeclEntity *AdaModelBuilder::functionSpec(AcDeclEntity *parent, const char *name, AcDeclEntity *result,
                                            AdaPos at) {
  // The result type is attached while the entity is still in its body form; acSubprogDecl then
  // makes it a declaration.
  AcDeclEntity *d = functionBody(parent, name, result, nullptr, at);
  acSubprogDecl(al, d, 0);
  return d;
}

AcDeclEntity *AdaModelBuilder::functionBody(AcDeclEntity *parent, const char *name, AcDeclEntity *result,
                                            AcDeclEntity *spec, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acFunction(al, parent, name, spec, 0, 0, 0, 0, &d);
  // The answer can be ignored, since unitPlaced() hands back the entity it was given.
  unitPlaced(*this, parent, d, at);
  acFlowGraphNew(al, d);
  // A null result leaves the function without a return type; the test also guards the read of its
  // name.
  if (result) acFunctionReturnType(al, d, result, at.line, at.column, result->name);
  return d;
}

AcDeclEntity *AdaModelBuilder::param(AcDeclEntity *subprogram, const char *name, AcDeclEntity *type, int mode,
                                     const char *text, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acParamDecl(al, subprogram, nullptr, name, &d);
  place(d, at);
  // The type text is the caller's if given, else the type's name, else null. With type Integer and
  // no text, it is "Integer".
  acParamDeclInfo(al, subprogram, d, type, at.line, at.column, mode, 0, text ? text : type ? type->name : nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::entry(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acEntry(al, parent, name, &d, nullptr);
  // An entry cannot be a library unit, so there is no placeholder to take over and it is placed
  // directly.
  return place(d, at);
}

AcDeclEntity *AdaModelBuilder::accept(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acAccept(al, parent, name, nullptr, &d, nullptr);
  return place(d, at);
}

AcDeclEntity *AdaModelBuilder::taskSpec(AcDeclEntity *parent, const char *name, bool isType, AdaPos at) {
  AcDeclEntity *d = nullptr;
  // isType is handed on as the constructor's flag; protectedType() fixes the matching flag at 1.
  acTaskSpec(al, parent, name, isType, nullptr, &d, nullptr);
  return unitPlaced(*this, parent, d, at);
}

AcDeclEntity *AdaModelBuilder::protectedType(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acProtectedSpec(al, parent, name, 1, nullptr, &d, nullptr);
  return unitPlaced(*this, parent, d, at);
}

AcDeclEntity *AdaModelBuilder::incompleteType(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  // The first step of most type builders here. The leading 0 says the type is not a generic
  // formal, and the null after the name says it completes no partial view; formalType() and
  // fullIntegerType() differ in just those arguments. Position is set here, so callers do not
  // place the type again.
  acType(al, 0, parent, name, nullptr, &d, nullptr);
  return place(d, at);
}

// The text is the definition as it would stand in source, such as "range -2147483648 ..
// 2147483647". It is passed on as written and not checked here against anything.
AcDeclEntity *AdaModelBuilder::integerType(AcDeclEntity *parent, const char *name, const char *text, AdaPos at) {
  return defined(*this, parent, name, at, [&](AcDeclEntity *d) { acTySpecIntegerSigned(al, d, nullptr, text, nullptr); });
}

AcDeclEntity *AdaModelBuilder::modularType(AcDeclEntity *parent, const char *name, const char *text, AdaPos at) {
  return defined(*this, parent, name, at, [&](AcDeclEntity *d) { acTySpecIntegerModular(al, d, text, nullptr); });
}

AcDeclEntity *AdaModelBuilder::floatType(AcDeclEntity *parent, const char *name, const char *text, AdaPos at) {
  return defined(*this, parent, name, at, [&](AcDeclEntity *d) { acTySpecFloat(al, d, nullptr, text, nullptr); });
}

AcDeclEntity *AdaModelBuilder::fixedType(AcDeclEntity *parent, const char *name, const char *text, AdaPos at) {
  return defined(*this, parent, name, at, [&](AcDeclEntity *d) { acTySpecFixed(al, d, nullptr, text, nullptr); });
}

AcDeclEntity *AdaModelBuilder::enumType(AcDeclEntity *parent, const char *name,
                                        std::initializer_list<const char *> literals, AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  std::string text = "(";
  // Rebuilds the source text of the definition. The string starts as "(" with size 1, so the first
  // literal gets no comma: False and True give "(False, True)", and an empty list gives "()".
  for (const char *literal : literals) text += std::string(text.size() > 1 ? ", " : "") + literal;
  acTySpecEnum(al, d, (text + ")").c_str(), nullptr);
  // Literals are added after the definition, in the order given, which in Ada is also the order of
  // their values. They share the type's position.
  for (const char *literal : literals) {
    AcDeclEntity *l = nullptr;
    acEnumLit(al, nullptr, d, literal, at.line, at.column, &l, nullptr);
    place(l, at);
  }
  return d;
}

AcDeclEntity *AdaModelBuilder::arrayType(AcDeclEntity *parent, const char *name,
                                         std::initializer_list<AcDeclEntity *> indexes, AcDeclEntity *component,
                                         const char *text, AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  // The list just carries the index types into the call and is destroyed right after. One index,
  // as for String, makes a one-dimensional array.
  LsList *list = lsNew();
  for (AcDeclEntity *index : indexes) lsAdd(list, LS_LAST, index);
  acTySpecArray(al, d, list, 0, nullptr, nullptr, text ? text : "array (...) of ...", 0, nullptr);
  lsDestroy(list);
  // The component type is not an argument of the array definition; it is recorded as a separate
  // typed relation.
  acTypedRelAdd(al, d, component, at.line, at.column);
  return d;
}

AcDeclEntity *AdaModelBuilder::recordType(AcDeclEntity *parent, const char *name, bool tagged, bool limited,
                                          AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  // The record starts without components; component() adds them one by one to the returned entity.
  acTySpecRecord(al, d, 0, tagged, limited, nullptr, nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::component(AcDeclEntity *record, const char *name, AcDeclEntity *type, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acCmponDecl(al, record, nullptr, name, &d);
  place(d, at);
  // Gives the component its type as text, while the next call links the type entity. With a null
  // type the text is null too.
  acCmponDeclInfo(al, d, 0, type ? type->name : nullptr);
  acTypedRelAdd(al, d, type, at.line, at.column);
  return d;
}

AcDeclEntity *AdaModelBuilder::discriminant(AcDeclEntity *type, const char *name, AcDeclEntity *of, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acDiscrimDecl(al, type, name, nullptr, &d);
  place(d, at);
  // Unlike a component, a discriminant gets its type through the info call itself, so no typed
  // relation is added here.
  acDiscrimDeclInfo(al, d, of, at.line, at.column, of ? of->name : nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::accessType(AcDeclEntity *parent, const char *name, AcDeclEntity *designated,
                                          AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  acTySpecAccess(al, d, nullptr, "access ...", nullptr);
  // The definition text is a fixed placeholder, so the designated type is known through this
  // relation alone.
  acTypedRelAdd(al, d, designated, at.line, at.column);
  return d;
}

AcDeclEntity *AdaModelBuilder::accessFunctionType(AcDeclEntity *parent, const char *name, AcDeclEntity *result,
                                                  AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  acTySpecAccessFunc(al, d, 0, nullptr);
  // As in functionBody(), a null result leaves the return type out.
  if (result) acFunctionReturnType(al, d, result, at.line, at.column, result->name);
  return d;
}

AcDeclEntity *AdaModelBuilder::accessProcedureType(AcDeclEntity *parent, const char *name, AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  acTySpecAccessProc(al, d, 0, nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::derivedType(AcDeclEntity *parent, const char *name, AcDeclEntity *from, bool tagged,
                                           AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  // The parent type goes in with the definition, along with the position of the reference to it.
  acTySpecDerived(al, d, 0, tagged, "new ...", from, at.line, at.column, nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::recordExtension(AcDeclEntity *parent, const char *name, AcDeclEntity *from,
                                               AdaPos at) {
  // An extension is a derived type with tagged forced on, then marked as an extension; the
  // derivation must come first because the mark is put on its result.
  AcDeclEntity *d = derivedType(parent, name, from, true, at);
  acRecordExtension(al, d);
  return d;
}

AcDeclEntity *AdaModelBuilder::subtype(AcDeclEntity *parent, const char *name, AcDeclEntity *of, AdaPos at) {
  AcDeclEntity *d = nullptr;
  // A subtype has its own constructor, so it does not pass through incompleteType() and is placed
  // here.
  acSubtype(al, parent, name, &d);
  place(d, at);
  acSubtypeInfo(al, d, of ? of->name : nullptr, of, at.line, at.column);
  return d;
}

AcDeclEntity *AdaModelBuilder::privateType(AcDeclEntity *parent, const char *name, bool limited, bool tagged,
                                           AdaPos at) {
  AcDeclEntity *d = incompleteType(parent, name, at);
  // The flags change order: this method takes limited before tagged, the constructor tagged before
  // limited. recordType() takes tagged first, so mind the order when moving a call from one to the
  // other.
  acTySpecPrivate(al, d, 0, 0, tagged, limited, nullptr, nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::fullIntegerType(AcDeclEntity *parent, AcDeclEntity *partial, AdaPos at) {
  AcDeclEntity *d = nullptr;
  // The full view reuses the partial view's name and passes the partial view itself, which ties
  // the two together. The range 1 .. 10 is fixed for this helper.
  acType(al, 0, parent, partial->name, partial, &d, nullptr);
  place(d, at);
  acTySpecIntegerSigned(al, d, nullptr, "range 1 .. 10", nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::classWide(AcDeclEntity *tagged) {
  AcDeclEntity *d = nullptr;
  // The name is built from the tagged type's, so Shape gives "Shape'Class", and the new type is
  // declared in the same parent. Each call makes another entity; none is looked up.
  acType(al, 0, tagged->parent, (std::string(tagged->name) + "'Class").c_str(), nullptr, &d, nullptr);
  place(d, {});
  acClassWideType(al, d, nullptr, nullptr);
  // Ties the new type back to its tagged type, which acClassWideType above was not given.
  acClassWideLink(al, tagged, d);
  return d;
}

AcDeclEntity *AdaModelBuilder::object(AcDeclEntity *parent, const char *name, AcDeclEntity *type, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acObjectDecl(al, parent, name, nullptr, &d);
  place(d, at);
  acObjectDeclInfo(al, d, 0, 0, type ? type->name : nullptr);
  acTypedRelAdd(al, d, type, at.line, at.column);
  return d;
}

AcDeclEntity *AdaModelBuilder::constant(AcDeclEntity *parent, const char *name, AcDeclEntity *type, AdaPos at) {
  AcDeclEntity *d = object(parent, name, type, at);
  // Repeats the info call on the finished object with the constant flag set to 1. The type
  // relation was already added by object() and must not be added twice.
  acObjectDeclInfo(al, d, 1, 0, type ? type->name : nullptr);
  return d;
}

// The result is the parent for the formal builders below; declare the formals in it before calling
// closeFormals().
AcDeclEntity *AdaModelBuilder::generic(AcDeclEntity *parent, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acGeneric(al, parent, &d);
  return unitPlaced(*this, parent, d, at);
}

AcDeclEntity *AdaModelBuilder::formalPrivateType(AcDeclEntity *generic, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  // The leading 1 marks a generic formal. incompleteType() passes 0 there, so it cannot be used
  // for this step.
  acType(al, 1, generic, name, nullptr, &d, nullptr);
  place(d, at);
  acTySpecPrivate(al, d, 0, 0, 0, 0, nullptr, nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::formalType(AcDeclEntity *generic, const char *name, int form, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acType(al, 1, generic, name, nullptr, &d, nullptr);
  place(d, at);
  // The form selects the kind of formal type; the text stays "(<>)" whatever the form.
  acTySpecFormal(al, d, form, "(<>)", nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::formalObject(AcDeclEntity *generic, const char *name, AcDeclEntity *type, AdaPos at) {
  // A formal object is built as a parameter of the generic, with the mode fixed at 2 and the
  // type's name as its text.
  return param(generic, name, type, 2, nullptr, at);
}

AcDeclEntity *AdaModelBuilder::formalProcedure(AcDeclEntity *generic, const char *name, int defaultForm,
                                               AdaPos at) {
  AcDeclEntity *d = nullptr;
  // The final 1 marks a formal subprogram. Unlike procedureBody(), no flow graph is made, since a
  // formal has no body.
  acProcedure(al, generic, name, nullptr, 0, 1, &d);
  place(d, at);
  acFormalSubprog(al, d, defaultForm, nullptr);
  return d;
}

AcDeclEntity *AdaModelBuilder::formalFunction(AcDeclEntity *generic, const char *name, AcDeclEntity *result,
                                              int defaultForm, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acFunction(al, generic, name, nullptr, 0, 0, 0, 1, &d);
  place(d, at);
  acFormalSubprog(al, d, defaultForm, nullptr);
  // Attached last, once the function is marked as formal; a null result skips it.
  if (result) acFunctionReturnType(al, d, result, at.line, at.column, result->name);
  return d;
}

AcDeclEntity *AdaModelBuilder::formalPackage(AcDeclEntity *generic, const char *name, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acPackageSpec(al, generic, name, 0, 1, &d);
  return place(d, at);
}

void AdaModelBuilder::closeFormals(AcDeclEntity *generic) { acFormalPartClose(al, generic); }

// Builds the instance as an ordinary package spec, links it to its generic, then copies the
// generic's contents into it with the formals replaced. A pair of formal T and actual Integer
// makes the copy use Integer for T.
AcDeclEntity *AdaModelBuilder::instantiate(AcDeclEntity *parent, const char *name, AcDeclEntity *generic,
                                           std::initializer_list<AcReplacePair> actuals, AdaPos at) {
  AcDeclEntity *instance = packageSpec(parent, name, at);
  acInstanceOf(al, instance, generic, 0, at.line, at.column, nullptr);
  LsList *list = nullptr, *copied = nullptr;
  acReplaceListNew(&list);
  // The list has to be filled before the copy, which reads the replacements from it.
  for (const AcReplacePair &pair : actuals) acReplaceAdd(al, list, pair.formal, pair.actual);
  acInstanceCopyUnit(al, instance, generic, list, 0, at.line, at.column, &copied);
  lsDestroy(copied);
  // The replacement list is handed to the instance as its table and for that reason is not
  // destroyed here, unlike the list of copies.
  acDeclGenericTableSet(al, instance, list);
  return instance;
}

AcDeclRef *AdaModelBuilder::ref(AcDeclEntity *scope, AcDeclEntity *target, int kind, AdaPos at) {
  AcDeclRef *r = nullptr;
  acReference(al, scope, target, kind, &r);
  // The reference is created without a position, so it is set in a second step.
  acRefPositionSet(al, r, at.line, at.column);
  return r;
}

AcDeclEntity *AdaModelBuilder::unknownUnit(const char *file, const char *name) {
  AcDeclEntity *d = nullptr;
  acUnknownLibUnit(al, run.compilation(file), name, &d);
  // Placed at the default position, as the caller has none to give.
  return place(d, {});
}

// Answers the unit that gained the clause, not the withed one, so calls can be nested. use() and
// useType() likewise return their scope.
AcDeclEntity *AdaModelBuilder::with(AcDeclEntity *unit, AcDeclEntity *withed, AdaPos at) {
  acWith(al, unit, withed, at.line, at.column);
  return unit;
}

AcDeclEntity *AdaModelBuilder::use(AcDeclEntity *scope, AcDeclEntity *package, AdaPos at) {
  acUsePackage(al, scope, package, at.line, at.column);
  return scope;
}

AcDeclEntity *AdaModelBuilder::useType(AcDeclEntity *scope, AcDeclEntity *type, AdaPos at) {
  acUseType(al, scope, type, at.line, at.column);
  return scope;
}

AcDeclEntity *AdaModelBuilder::block(AcDeclEntity *parent, AdaPos at) {
  AcDeclEntity *d = nullptr;
  acBlockStmt(al, parent, "", &d, nullptr);
  return place(d, at);
}

AcDeclEntity *AdaModelBuilder::renaming(AcDeclEntity *parent, const char *name, AcDeclEntity *package, AdaPos at) {
  // A renaming begins as a normal package spec and is then linked to the package it renames; the
  // same position serves both the declaration and the link.
  AcDeclEntity *d = packageSpec(parent, name, at);
  acPackageRenaming(al, d, package, at.line, at.column);
  return d;
}
