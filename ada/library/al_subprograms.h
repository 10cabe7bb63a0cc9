// AL subprogram and generic queries: parameter modes and lists, result types,
// operands, primitive-operation relations, generic formal parts, formal kinds
// and instances. Conventions of al_store.h; text answers are new texts.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// alParamModeOf: 1 default, 2 in, 3 in out, 4 out, 5 not a parameter (and null).
enum : int16_t { AL_MODE_DEFAULT = 1, AL_MODE_IN = 2, AL_MODE_IN_OUT = 3, AL_MODE_OUT = 4, AL_MODE_NONE = 5 };
int16_t alParamModeOf(ALDatabase *al, AcDeclEntity *d);
int alParamModeText(ALDatabase *al, int mode, char **out);  // "in", "in out", "out" or "": a new text
// Declared items that are parameters, in order; generic formals only when asked for.
int alParamList(ALDatabase *al, AcDeclEntity *d, int withFormals, LsList **out);
int alParamType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);   // its type mark (148)
int alReturnType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // functions and access-to-function
int alOperands(ALDatabase *al, AcDeclEntity *op, AcDeclEntity **left, AcDeclEntity **right);  // 124, 125
// Profile texts, as "(integer,boolean)integer": parameter type names and the result type's,
// lower-cased, without a leading "standard."; a new text, "" for what is no subprogram, entry or accept.
int alParamProfile(ALDatabase *al, AcDeclEntity *d, char **out);  // named by base declarations
// Named by the type marks themselves; "" for an accept statement; built once per declaration
// (the profile cache of profile_cache.h) and answered as a new copy.
int al_ParamProfileSave(ALDatabase *al, AcDeclEntity *d, char **out);
// 1 when subprogram s of derived type t overrides o of t's parent type p: the same name, o from
// the source, and o's profile with p's long name as a whole type name replaced by t's equals s's.
int alIsOperationOverride(ALDatabase *al, AcDeclEntity *s, AcDeclEntity *t, AcDeclEntity *o, AcDeclEntity *p);
int alIsPrimitiveOf(ALDatabase *al, AcDeclEntity *subprogram, AcDeclEntity *type);  // 135, or a class-wide's specific
int alOperationFor(ALDatabase *al, AcDeclEntity *d, LsList **out);  // 135 targets
int alOperations(ALDatabase *al, AcDeclEntity *d, LsList **out);    // 134 targets

int alGenericOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // d when a generic unit
// Declared items of a generic unit while they are declared in its formal part (flag 17);
// Formals keeps those that are generic formals (flag 6).
int alFormalPartDecls(ALDatabase *al, AcDeclEntity *d, LsList **out);
int alGenericFormals(ALDatabase *al, AcDeclEntity *d, LsList **out);
// 1 subprogram, 2 object, 3 private, 4 (<>), 5 range <>, 6 digits <>, 7 delta <>, 8 array,
// 9 access, 10 derived type, 11 package, 12 other.
int16_t alGenericFormalKind(ALDatabase *al, AcDeclEntity *d);
int alFormalTypeKind(ALDatabase *al, AcDeclEntity *d);     // 1 (<>), 2 range, 3 delta, 4 digits
int alFormalSubpDefault(ALDatabase *al, AcDeclEntity *d);  // 3 box, 2, 1 none or named
int alIsInstance(ALDatabase *al, AcDeclEntity *d);
int alInstanceOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // 118
AcDeclEntity *alInstanceCopyOf(ALDatabase *al, AcDeclEntity *d);       // 116
int alDeclGenericTable(ALDatabase *al, AcDeclEntity *d, LsList **out);  // the replacement list

using ALGenericIterateFunction = void (*)(AcDeclEntity *handle);
int alFormalPartIterate(ALDatabase *al, AcDeclEntity *d, ALGenericIterateFunction function);
int alGenericFormalsIterate(ALDatabase *al, AcDeclEntity *d, ALGenericIterateFunction function);
