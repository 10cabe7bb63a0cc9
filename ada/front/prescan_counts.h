// Free-unneeded program units: per library unit, how many later analysis steps
// still need it, so that the Ada library can release a unit's model as soon as
// no later file needs it. Built from the pre-scan's declares and depends lists;
// counted up for each file of the analysis order and down as units are
// analysed or skipped. Off unless the mode is on.
#pragma once

#include "ada/library/asym.h"
#include "base/list.h"

// Creates (adadeclInit) and destroys (adadeclTerm) the file and unit tables and the release list.
void adadeclInit();
void adadeclTerm();
void adadeclFreeModeSet(int on);
// Enters a file with copies of its lists; a file already entered keeps its record.
void adadeclFile(const char *file, const LsList *declares, const LsList *depends);
void adadeclLinkUnits();
void adadeclCountFile(const char *file);
// A unit of a file that will not be analysed: counted down with the null handle.
void adadeclUnitSkipped(const char *key);
// A unit whose analysis begins: its handle is kept and it is counted down.
void adadecrParseCount(const char *name, const char *parent, int keyType, ASYMHandle handle);
// The units now releasable (owned ASYMHandle copies, element-freeing); an empty list takes its
// place. Null before adadeclInit.
LsList *adadeclDeleteListTake();
// Prints "key count" per unit record on standard output.
void adadeclDump();
