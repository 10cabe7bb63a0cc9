// Ada models for tests, built through the real constructors in the order the
// grammar actions call them: a library unit starts pending in its compilation
// and the first unit constructor takes it over; every other declaration is
// made inside its parent and placed there (at a position, or without one).
//
//   AdaModelBuilder b;
//   const AdaStandard &std = b.standard();
//   AcDeclEntity *p = b.packageSpec(b.unit("p.ads"), "P");
//   AcDeclEntity *t = b.integerType(p, "T");
//   AcDeclEntity *f = b.functionSpec(p, "F", std.boolean);
//   b.param(f, "X", t);
//
// Types, objects and parameters take a text: the declaration's text as the
// actions give it (defaults are short plausible ones).
#pragma once
#include <cstdint>
#include <initializer_list>

#include "ada/library/ac_instances.h"
#include "ada/library/ac_types.h"
#include "tests/ada/model_run.h"

struct AdaPos {
  uint32_t line = 0;  // 0: placed without a position
  int32_t column = 0;
};

// Package Standard as the queries expect it: long names "Standard.Integer" and so on.
struct AdaStandard {
  AcDeclEntity *unit = nullptr;  // package spec Standard
  AcDeclEntity *boolean = nullptr, *integer = nullptr, *natural = nullptr, *positive = nullptr;
  AcDeclEntity *floatType = nullptr, *character = nullptr, *string = nullptr, *duration = nullptr;
  AcDeclEntity *universalInteger = nullptr, *universalFloat = nullptr, *universalFixed = nullptr;
  AcDeclEntity *rootInteger = nullptr, *rootReal = nullptr, *undefinedType = nullptr;  // "_undefined_type"
};

struct AdaModelBuilder {
  AdaModelRun run;
  ALDatabase *al = run.al;

  // "standard.ads" with package Standard, made on first use; the store keeps its universal types.
  const AdaStandard &standard();

  // Units. unit() is the pending library unit of a new compilation; a unit constructor given it
  // (or a generic whose formal part is open) takes it over, given anything else makes a new one.
  AcDeclEntity *unit(const char *file, AdaPos at = {});
  AcDeclEntity *unitBeside(AcDeclEntity *unit, AdaPos at = {});  // another unit of unit's compilation
  AcDeclEntity *packageSpec(AcDeclEntity *parent, const char *name, AdaPos at = {});
  AcDeclEntity *packageBody(AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AdaPos at = {});
  AcDeclEntity *privatePart(AcDeclEntity *package);  // opens it: what follows is declared in it
  AcDeclEntity *childOf(AcDeclEntity *unit, AcDeclEntity *parentUnit, AdaPos at = {});  // long name P.Q
  AcDeclEntity *stub(AcDeclEntity *body);  // a body made a stub
  // The body of stub as a subunit of parentUnit in its own compilation (kind by the stub's body kind).
  AcDeclEntity *subunit(const char *file, AcDeclEntity *parentUnit, AcDeclEntity *stub, AdaPos at = {});

  // Subprograms: specs (kinds 38, 19) and bodies (39, 22), a body tied to its spec when given.
  AcDeclEntity *procedureSpec(AcDeclEntity *parent, const char *name, AdaPos at = {});
  AcDeclEntity *procedureBody(AcDeclEntity *parent, const char *name, AcDeclEntity *spec = nullptr, AdaPos at = {});
  AcDeclEntity *functionSpec(AcDeclEntity *parent, const char *name, AcDeclEntity *result, AdaPos at = {});
  AcDeclEntity *functionBody(AcDeclEntity *parent, const char *name, AcDeclEntity *result,
                             AcDeclEntity *spec = nullptr, AdaPos at = {});
  // mode 1 none, 2 in, 3 in out, 4 out; text defaults to the type's name.
  AcDeclEntity *param(AcDeclEntity *subprogram, const char *name, AcDeclEntity *type, int mode = 2,
                      const char *text = nullptr, AdaPos at = {});
  AcDeclEntity *entry(AcDeclEntity *parent, const char *name, AdaPos at = {});
  AcDeclEntity *accept(AcDeclEntity *parent, const char *name, AdaPos at = {});
  AcDeclEntity *taskSpec(AcDeclEntity *parent, const char *name, bool isType = true, AdaPos at = {});  // 54 or 50
  AcDeclEntity *protectedType(AcDeclEntity *parent, const char *name, AdaPos at = {});

  // Types.
  AcDeclEntity *incompleteType(AcDeclEntity *parent, const char *name, AdaPos at = {});
  AcDeclEntity *integerType(AcDeclEntity *parent, const char *name, const char *text = "range 1 .. 10",
                            AdaPos at = {});
  AcDeclEntity *modularType(AcDeclEntity *parent, const char *name, const char *text = "mod 256", AdaPos at = {});
  AcDeclEntity *floatType(AcDeclEntity *parent, const char *name, const char *text = "digits 6", AdaPos at = {});
  AcDeclEntity *fixedType(AcDeclEntity *parent, const char *name, const char *text = "delta 0.01 range 0.0 .. 1.0",
                          AdaPos at = {});
  AcDeclEntity *enumType(AcDeclEntity *parent, const char *name, std::initializer_list<const char *> literals,
                         AdaPos at = {});
  AcDeclEntity *arrayType(AcDeclEntity *parent, const char *name, std::initializer_list<AcDeclEntity *> indexes,
                          AcDeclEntity *component, const char *text = nullptr, AdaPos at = {});
  AcDeclEntity *recordType(AcDeclEntity *parent, const char *name, bool tagged = false, bool limited = false,
                           AdaPos at = {});
  AcDeclEntity *component(AcDeclEntity *record, const char *name, AcDeclEntity *type, AdaPos at = {});
  AcDeclEntity *discriminant(AcDeclEntity *type, const char *name, AcDeclEntity *of, AdaPos at = {});
  AcDeclEntity *accessType(AcDeclEntity *parent, const char *name, AcDeclEntity *designated, AdaPos at = {});
  // type name is access function ... return result; its parameters are added with param(d, ...).
  AcDeclEntity *accessFunctionType(AcDeclEntity *parent, const char *name, AcDeclEntity *result, AdaPos at = {});
  AcDeclEntity *accessProcedureType(AcDeclEntity *parent, const char *name, AdaPos at = {});
  AcDeclEntity *derivedType(AcDeclEntity *parent, const char *name, AcDeclEntity *from, bool tagged = false,
                            AdaPos at = {});
  AcDeclEntity *recordExtension(AcDeclEntity *parent, const char *name, AcDeclEntity *from, AdaPos at = {});
  AcDeclEntity *subtype(AcDeclEntity *parent, const char *name, AcDeclEntity *of, AdaPos at = {});
  AcDeclEntity *privateType(AcDeclEntity *parent, const char *name, bool limited = false, bool tagged = false,
                            AdaPos at = {});
  // The full declaration of a private or incomplete type: an integer type completing it.
  AcDeclEntity *fullIntegerType(AcDeclEntity *parent, AcDeclEntity *partial, AdaPos at = {});
  AcDeclEntity *classWide(AcDeclEntity *tagged);  // T'Class, linked both ways

  // Objects.
  AcDeclEntity *object(AcDeclEntity *parent, const char *name, AcDeclEntity *type, AdaPos at = {});
  AcDeclEntity *constant(AcDeclEntity *parent, const char *name, AcDeclEntity *type, AdaPos at = {});

  // Generics: generic() opens a formal part in parent (a pending unit is taken over); formals go
  // in it; a unit constructor given the generic makes it the generic unit; closeFormals ends the part.
  AcDeclEntity *generic(AcDeclEntity *parent, AdaPos at = {});
  AcDeclEntity *formalPrivateType(AcDeclEntity *generic, const char *name, AdaPos at = {});
  AcDeclEntity *formalType(AcDeclEntity *generic, const char *name, int form, AdaPos at = {});  // 1 (<>) .. 4 digits
  AcDeclEntity *formalObject(AcDeclEntity *generic, const char *name, AcDeclEntity *type, AdaPos at = {});
  // defaultForm 1 none, 2, 3 box (<>).
  AcDeclEntity *formalProcedure(AcDeclEntity *generic, const char *name, int defaultForm = 1, AdaPos at = {});
  AcDeclEntity *formalFunction(AcDeclEntity *generic, const char *name, AcDeclEntity *result, int defaultForm = 1,
                               AdaPos at = {});
  AcDeclEntity *formalPackage(AcDeclEntity *generic, const char *name, AdaPos at = {});
  void closeFormals(AcDeclEntity *generic);
  // package name is new generic (formal => actual, ...): instance of it at the position, its
  // declarations copied, the replacement list kept as its generic table.
  AcDeclEntity *instantiate(AcDeclEntity *parent, const char *name, AcDeclEntity *generic,
                            std::initializer_list<AcReplacePair> actuals, AdaPos at = {});

  // References and context clauses. ref: a pending reference of scope with the code of the public
  // kind (3 use, 9 call, 15 ref ...) at the position.
  AcDeclRef *ref(AcDeclEntity *scope, AcDeclEntity *target, int kind = 15, AdaPos at = {});
  AcDeclEntity *unknownUnit(const char *file, const char *name);  // kind 84, as for a missing with
  AcDeclEntity *with(AcDeclEntity *unit, AcDeclEntity *withed, AdaPos at = {});  // unit answered
  AcDeclEntity *use(AcDeclEntity *scope, AcDeclEntity *package, AdaPos at = {});
  AcDeclEntity *useType(AcDeclEntity *scope, AcDeclEntity *type, AdaPos at = {});
  AcDeclEntity *block(AcDeclEntity *parent, AdaPos at = {});
  AcDeclEntity *renaming(AcDeclEntity *parent, const char *name, AcDeclEntity *package, AdaPos at = {});

  // Places d in its parent (the constructors' second step); d answered.
  AcDeclEntity *place(AcDeclEntity *d, AdaPos at);

 private:
  AdaStandard standard_;
};
