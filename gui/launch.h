// Opening a document or web address in another program: the program named
// (a path, or a name looked up on PATH) gets the document as its one
// argument; without a program the desktop opener ("xdg-open") does. Nothing
// goes through a shell. Started programs are reaped, never waited for.
#pragma once

// 1 when the program or the opener was started and the opener reported no failure within its wait
// (2 seconds, serving window events meanwhile); 0 otherwise. A program of blanks counts as none.
int guiLaunch(const char *program, const char *document);
