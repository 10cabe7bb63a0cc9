// Scopes for the symbol layer's tests, entered "source-like" as the grammar actions will: library
// units with asymLibUnitAdd, scopes with asymSymScopeAdd, plain symbols with asymSymAdd,
// parameters with asymAddParam and scopes left with asymScopeLeave, each for a declaration of a
// model built with the model builder. The builder starts the symbol layer and opens the library
// "application" of the model's store; it closes and finishes the layer when it goes.
//
//   AdaModelBuilder m;
//   AdaScopeBuilder s(m);
//   AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
//   ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
//   ASYMHandle hx = s.symbol(hp, m.object(p, "X", m.standard().integer), ASYM_OBJECT);
#pragma once
#include "ada/library/asym.h"
#include "tests/ada/model_builder.h"

struct AdaScopeBuilder {
  AdaModelBuilder &model;
  ASYMHandle library{};  // the root table of "application"

  explicit AdaScopeBuilder(AdaModelBuilder &m);
  // Started, with the library opened later by open(): what the model holds by then is stored.
  AdaScopeBuilder(AdaModelBuilder &m, bool openNow);
  void open();
  ~AdaScopeBuilder();
  AdaScopeBuilder(const AdaScopeBuilder &) = delete;
  AdaScopeBuilder &operator=(const AdaScopeBuilder &) = delete;

  // A library unit named like d; a child unit or subunit names its parent's handle and full name.
  ASYMHandle unit(AcDeclEntity *d, int kind, ASYMHandle parent = {}, const char *parentText = nullptr);
  // A symbol opening a scope in context; the scope kind follows the symbol kind unless given.
  ASYMHandle scope(ASYMHandle context, AcDeclEntity *d, int kind, int scopeKind = -1);
  ASYMHandle symbol(ASYMHandle context, AcDeclEntity *d, int kind);
  // A subprogram as the grammar actions enter one: its scope, every parameter of d in the model
  // and, for a function, its result type. Operator designators are entered without their quotes.
  ASYMHandle subprogram(ASYMHandle context, AcDeclEntity *d, int kind);
  // The parameter declaration p of the subprogram symbol sub, with its type and mode from the model.
  void param(ASYMHandle sub, AcDeclEntity *p);
  void leave(ASYMHandle h);
};

// The scope kind the grammar actions give a symbol kind: open for specs and objects with entries.
int adaScopeKindOf(int kind);
