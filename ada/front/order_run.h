// The compilation-unit ordering of an Ada analysis: the project's Ada source
// files pre-scanned where their stored unit lists are missing or out of date,
// linked through the units they need and returned in dependency order (all of
// them on a rebuild; on an update the changed ones, those depending on them and
// those these depend on). The pre-scan's lists are stored back in the project
// settings. Runs in the analysis's set-up phase and reports through the Ada host
// messages (codes 1, 4 to 9 and 14).
#pragma once

#include "ada/front/host_messages.h"

// The result arrays belong to the module and stay until the next ordering: file names (absolute)
// and their states (1 unchanged, 2 changed, 3 unchanged but depending on a changed file, 4 new).
// states may be null. Returns the count (also in *count); 0 after a cycle, a missing package
// Standard or a stop.
int ordOrderRebuild(const char *const **names, const int **states, int *count);
// neededOnly 0: every file in file-name order, without levels.
int ordOrderUpdate(const char *const **names, const int **states, int *count, int neededOnly);
// The free-unneeded program units mode (Ada_FreeUnneededProgUnits): an update then visits every file.
void ordFreeUnneededSet(int on);
// The order alone, for a host that does not analyse: the callback registered in the set-up phase
// for the ordering, the stop flags cleared before it. 0, or 32 when stopped or no order was made.
int qoradaOrderFiles(const char *const **names, const int **states, int *count, int neededOnly,
                     QoradaMsgFunc callback);
// Frees the result arrays.
void ordResultFree();
