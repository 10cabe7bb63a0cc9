// The dependency pre-scan's record of program units: unit keys, the stack of
// units open in the file being scanned, the library-level units of that file,
// and the three lists a scanned file yields (the keys it declares, the keys it
// depends on, its package renamings). The pre-scan's grammar actions drive it.
#pragma once

#include "base/list.h"

enum {
  ADADECL_PROCEDURE = 1,
  ADADECL_FUNCTION = 2,
  ADADECL_TASK = 3,
  ADADECL_PACKAGE = 4,
  ADADECL_PROTECTED = 5,
};

// Key types: the suffix a unit key ends with.
enum {
  ADADECL_KEY_BODY = 1,      // "-body"
  ADADECL_KEY_OPTSPEC = 2,   // "-optspec": the declaration a subprogram body may lack
  ADADECL_KEY_SPEC = 3,      // "-spec"
  ADADECL_KEY_SPECBODY = 4,  // "-specbody": a subprogram body, which may stand alone
};

enum { ADADECL_STACK_SIZE = 100 };

struct AdadeclPe {
  int kind;
  int spec;          // 1 declaration, 0 body
  char *key;
  char *fullName;
  LsList *withList;  // owned names, or null
  char *parent;      // the unit named by "separate (...)", or null
  char *renames;     // the package a package renaming names, or null
};

// "parent.name<suffix>" or "name<suffix>"; any length; owned (memFree).
char *adadecl_UniqueName(const char *name, const char *parent, int keyType);
// "parent.name" or "name"; owned.
char *adadecl_FullName(const char *name, const char *parent);

// Starts the record of one file: an empty unit stack and file unit list. The file
// name and fraction go with the messages of the scan.
void adadeclFileBegin(const char *file, float fraction);
// Begins a unit; takes name, withList, parent and renames. A push onto a full stack
// is reported and the entry dropped.
void add_pe(int kind, char *name, int spec, LsList *withList, char *parent, char *renames);
void adadeclUnitEnd();
void adadeclUnitFlush();
// A handler with a choice parameter: the library-level unit now open needs Ada.Exceptions.
void adadeclExceptDepend();
// Ends the file: flushes the stack and creates the three lists (owned texts) for the caller.
void adadeclFileEnd(LsList **declares, LsList **depends, LsList **renamings);
