// What the resolver needs of the semantic analysis above it: recording references, calls and
// relations in the model, placeholders for names it cannot resolve, the names the grammar actions
// build for indexed and selected components, and the representation clauses. The semantic analysis
// supplies its slots at start (qorvexStart) by taking the services in force, setting its slots and
// handing the whole struct back. Until then every slot gives the "not there" answer: nothing is
// recorded, outs get null or the null handle, the link option is off and the name builders fail.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/asym.h"

struct RslvName;
struct RslvAggr;
struct RslvSelector;
struct RslvAttr;
struct RslvExpr;

struct AdaResolveServices {
  void (*decRefAdd)(ASYMHandle context, AcDeclEntity *target, uint32_t line, int column, int kind, AcDeclRef **out);
  // The prefix text is taken.
  void (*decCallRef)(ASYMHandle context, ASYMHandle callee, RslvAggr *associations, uint32_t line, int column,
                     int dispatching, char *prefixText, AcDeclRef **out);
  void (*decRefsSet)(LsList *references, int setAndUse);
  void (*decRefCallAccess)(ASYMHandle context, LsList *references);
  void (*decAccessAttrTypedAdd)(AcDeclEntity *context, AcDeclEntity *entity, AcDeclEntity *accessType, uint32_t line,
                                int column);
  void (*decParamLinksAdd)(AcDeclEntity *context, AcDeclEntity *formal, LsList *references, uint32_t line,
                           int column);
  int (*decLinkParams)();
  // The name is taken.
  void (*decUnknownEntity)(ASYMHandle context, ASYMHandle prefix, char *name, ASYMHandle *out);
  // The builders take the prefix and its parts only when they succeed (0 and a name).
  int (*expNameIdxedCmpon)(RslvName *prefix, RslvAggr *associations, RslvName **out);
  int (*expNameSelectedCmpon)(RslvName *prefix, RslvSelector *selector, RslvName **out);
  void (*decRepSize)(RslvAttr *attribute, RslvExpr *expression);
  void (*decRepComponentSize)(RslvAttr *attribute, RslvExpr *expression);
  void (*decRepStorageSize)(RslvAttr *attribute, RslvExpr *expression);
  void (*decRepSmall)(RslvAttr *attribute, RslvExpr *expression);
  void (*decRepAddress)(RslvAttr *attribute, RslvExpr *expression);
};

// Every slot must be set; null restores the "not there" answers.
void adaResolveServicesSet(const AdaResolveServices *services);
const AdaResolveServices *adaResolveServices();  // never null
