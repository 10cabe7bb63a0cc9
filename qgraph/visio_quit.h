// Quitting the Visio application that the script API drew into: attaches to a
// running instance without starting one and asks it to quit.
#pragma once

void VisioQuit();
int visioQuitCalls();  // how often VisioQuit was called in this process
