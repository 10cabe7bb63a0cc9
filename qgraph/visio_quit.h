// Quitting the Visio application that the script API drew into: attaches to a
// running instance without starting one and asks it to quit, only when this
// process started it (one the user had opened keeps its unsaved work).
#pragma once

#include "qgraph/visio_automation.h"

void VisioQuit();
int visioQuitCalls();  // how often VisioQuit was called in this process
void visioStartedRecord(VisioHandle application);  // an application this process started
