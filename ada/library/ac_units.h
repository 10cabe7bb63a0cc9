// The constructors of program units and of the declarations of their structure
// (packages, subprograms, tasks, protected units, entries, bodies, stubs,
// subunits, child units, generics and their formal subprograms, renamings,
// exceptions and handlers, labels, loops, blocks, attributes, unknown names),
// and the setters of unit flags. The grammar actions call them after each
// rule; placing a declaration in its parent is acDeclPosition's (ac_model.h).
// Each takes the store first and returns the model's error code (0); out
// arguments may be null and are cleared first; a null parent or declaration
// makes nothing. A new declaration gets a copy of its name and its long name.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// Unit constructors: a pending library unit (kind 6) or a generic whose formal part is open
// (flag 16) given as parent becomes the unit itself; the formal flag keeps a generic's
// formal package or subprogram a new declaration inside it.
int acPackageSpec(ALDatabase *al, AcDeclEntity *parent, const char *name, int isPrivate, int formal,
                  AcDeclEntity **out);
int acPackageBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AcDeclEntity **out);
int acProcedure(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, int isPrivate,
                int formal, AcDeclEntity **out);
int acFunction(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, int isOperator,
               int enumeration, int isPrivate, int formal, AcDeclEntity **out);
int acTaskSpec(ALDatabase *al, AcDeclEntity *parent, const char *name, int isType, AcDeclEntity *prior,
               AcDeclEntity **out, AcDeclEntity **out2);
int acProtectedSpec(ALDatabase *al, AcDeclEntity *parent, const char *name, int isType, AcDeclEntity *prior,
                    AcDeclEntity **out, AcDeclEntity **out2);
int acTaskBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AcDeclEntity **out,
               AcDeclEntity **out2);
int acProtectedBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec,
                    AcDeclEntity **out, AcDeclEntity **out2);
int acGeneric(ALDatabase *al, AcDeclEntity *parent, AcDeclEntity **out);  // kind 25, formal part open

// A declaration completing prior: 108 to prior, and 109 back in the same parent, else the
// completions table (ac_CompletionAdd).
void ac_PriorComplete(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity *prior);

// Other declarations, always new inside the parent.
int acEntry(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out, AcDeclEntity **out2);
int acEntryBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *entry, AcDeclEntity **out,
                AcDeclEntity **out2);
// longName, when given, is taken over.
int acAccept(ALDatabase *al, AcDeclEntity *parent, const char *name, char *longName, AcDeclEntity **out,
             AcDeclEntity **out2);
int acLabel(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out);
int acLoopStmt(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out);  // "" unnamed
int acBlockStmt(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out, AcDeclEntity **out2);
// choices: a list of exception declarations, each handled (122) at the position, in order.
int acExcptnHandler(ALDatabase *al, AcDeclEntity *parent, LsList *choices, const void *ignored, uint32_t line,
                    int32_t column, AcDeclEntity **out);
int acExcptnObjectDecl(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out);
int acAttribute(ALDatabase *al, const char *name, AcDeclEntity **out);  // owned by the attribute list
// name is taken over (freed when nothing is made).
int acUnknownEntity(ALDatabase *al, AcDeclEntity *parent, char *name, int qualified, AcDeclEntity **out);
int acUnknownLibUnit(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out);  // A.B.C: C

// Changes to an existing declaration.
int acSubprogDecl(ALDatabase *al, AcDeclEntity *d, int isAbstract);  // a body kind becomes a spec
int acBodyStub(ALDatabase *al, AcDeclEntity *d);  // body -> stub; the parent gets flag 14
int acSubunit(ALDatabase *al, const void *ignored, AcDeclEntity *d, AcDeclEntity *parentUnit, uint32_t line,
              int32_t column, AcDeclEntity *stub);
int acChildLibUnit(ALDatabase *al, const void *ignored, AcDeclEntity *d, AcDeclEntity *parent, uint32_t line,
                   int32_t column);
int acBodySpecLink(ALDatabase *al, AcDeclEntity *spec, AcDeclEntity *body);
void acFormalPartClose(ALDatabase *al, AcDeclEntity *d);
// Form 2 and 3 (box) give the default-form kinds, any other the plain formal kind.
int acFormalSubprog(ALDatabase *al, AcDeclEntity *d, int defaultForm, AcDeclEntity *defaultName);
int acPrivatePartSet(ALDatabase *al, AcDeclEntity *d, int open);
void acSubprogFlagSet(ALDatabase *al, AcDeclEntity *d);
void acExternalSet(ALDatabase *al, AcDeclEntity *d);
void acUnresolvedExternalSet(ALDatabase *al, AcDeclEntity *d);
int acException(ALDatabase *al, AcDeclEntity *d);
int acOverride(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *overridden, uint32_t line, int32_t column);
int acOperatorOperands(ALDatabase *al, AcDeclEntity *op, AcDeclEntity *left, AcDeclEntity *right);

// Renamings of R by D; none is recorded when R's rename chain leads back to D (or D's spec).
int acSubprogRenaming(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *r, int asBody, const char *text,
                      uint32_t line, int32_t column);
int acPackageRenaming(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *r, uint32_t line, int32_t column);
int acExceptionRename(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *r, uint32_t line, int32_t column);
int acObjectRename(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *type, uint32_t typeLine, int32_t typeColumn,
                   AcDeclEntity *r, uint32_t line, int32_t column, const char *text);
int ac_RenameCycle(AcDeclEntity *d, AcDeclEntity *r);  // 1 when the chain from r reaches d
