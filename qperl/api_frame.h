// The frame of the Qorvex::Api functions: what every function of the script
// API does before and after its own work. Each function is a Perl function
// of ours (a static void f(pTHX_ CV *) reading its arguments with dXSARGS);
// its row of the registration table travels with its Perl function, so that
// the frame checks the cancel request and the argument count from the table,
// the one source of names, counts and usage texts. A Perl error raised here
// unwinds past C++ destructors: the functions read their arguments first and
// build nothing with a destructor before the last check.
#pragma once

#include "qdb/index/entity.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV
struct sv;           // Perl's SV
class ScriptGui;     // the GUI host, which comes with the GUI functions

typedef void (*ApiXs)(interpreter *perl, cv *function);

// A row of the registration table: the name below Qorvex::Api::, the argument counts accepted
// (maxArgs -1: no upper limit), the usage text (null: no count check) and the function (null: to come).
struct ApiFunction {
  const char *name;
  int minArgs, maxArgs;
  const char *usage;
  ApiXs xs;
};

// Registers a row's function as Qorvex::Api::<name> with its row attached.
void apiRegister(interpreter *perl, const ApiFunction *row);

// The start of every function: the cancel check, then the count check (dies with the usage text).
void apiBegin(interpreter *perl, cv *function, int items);
void apiCheckCount(interpreter *perl, cv *function, int items);  // the count check alone
// The count check of the plug-in packages, whose functions carry no row: dies with the usage text.
void apiCheckItems(interpreter *perl, int items, int least, int most, const char *usage);
void ScriptCheckCancel(interpreter *perl);  // dies "Canceled by user\n" once per context (see the .cpp)
void ScriptYield(interpreter *perl);        // the host handles its events, then the cancel check

ScriptGui *SetScriptGui(ScriptGui *gui);  // the previous one
ScriptGui *GetScriptGui();

// Arguments. An integer is Perl's numeric value; an entity id outside the ids is no entity; a text
// lives as long as the call; an undefined value is the empty text.
long long apiInt(interpreter *perl, sv *value);
const char *apiText(interpreter *perl, sv *value);
QdbEntity *apiEntity(interpreter *perl, sv *value);
// A kind filter: 1 and its kind list (drop it with qdbKindListFree), or 0 when it names no kind.
int apiKinds(interpreter *perl, sv *value, QdbKindList **kinds);
// A reference handle the registry knows, else dies "<full name>: invalid reference handle".
QdbReference *apiReference(interpreter *perl, sv *value, const char *fullName);

// Results, once every argument is read: they replace the arguments on Perl's stack.
void apiResults(interpreter *perl, int ax);
void apiPushText(interpreter *perl, const char *text);  // none: undef
void apiPushInt(interpreter *perl, long long value);
void apiPushReal(interpreter *perl, double value);
void apiPushUndef(interpreter *perl);
void apiPushEntity(interpreter *perl, QdbEntity *entity);  // its id, 0 for none
void apiPushValue(interpreter *perl, sv *value);           // the value itself (made mortal)
sv *apiDbObject(interpreter *perl);  // a new mortal Qorvex::Db holding the open database
// A new registered copy of the reference as its handle.
void apiPushReference(interpreter *perl, QdbReference *reference);

// Frees a reference copy the registry knows and forgets it; anything else is passed over.
void apiReferenceDestroy(const void *handle);
