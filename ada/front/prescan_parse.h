// The dependency pre-scan of Ada source files: each file parsed with the Ada
// grammar under the pre-scan's own actions (prescan_actions.y), giving the unit
// keys it declares, the keys it depends on and its package renamings
// (prescan_units). The actions' helpers are declared here too.
#pragma once

#include "ada/front/prescan_lexer.h"
#include "base/list.h"

// Clears the scanner's name and text and the parser's pending values; Ada 95 reserved words when
// isAda95 (else "protected", "tagged" and the other later words are names).
void adadeclScanInit(int isAda95);
// Scans one file; the three lists (owned texts) are made by the call, empty when the file cannot
// be opened (code 1, "Unable to open file %s."; only regular files, never blocking). fraction
// goes with the messages. Returns 0.
int adadeclScanFile(const char *path, LsList **declares, LsList **depends, LsList **renamings,
                    float fraction = 0.0f);
void adadeclScanEnd();

int yyadaparse();

// The grammar actions' helpers.
void prescanDrop(PrescanValue &value);
char *prescanJoin(char *left, char *right);  // "left.right"; takes both
void prescanContextStart();
void prescanWithStart();
void prescanMoreName(char *name);  // a further name of a with clause (kept) or a use clause (freed)
void prescanWithEnd(char *first);
// Adds the unit named by value (its text is taken) with the pending with list and parent.
void prescanUnit(PrescanValue &value, int spec, char *renames);
void prescanPackageHead(PrescanValue &value);  // "package N is": a unit unless a formal package's
void prescanFormalPackageStart();
void prescanParentSet(char *name);
