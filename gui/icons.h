// The icon registry: images compiled into the program, looked up by the
// resource names the windows use ("wxSTD_FRAME", "USERTOOL_ICON"; later
// widgets add theirs). An unknown name gives an invalid icon.
#pragma once

#include <wx/icon.h>

wxIcon guiIcon(const char *name);
