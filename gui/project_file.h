// The project file as the GUI asks for it and reports on it: the text shown
// for a database status code, and the file of a new project.
#pragma once

class wxWindow;

// The message for a database status code (0, 2 to 11, 29 to 32); null for any other.
const char *guiDatabaseStatusMessage(int status);
// Asks for the file of a new project ("New Project"): the name with ".qdc" unless it ends in it (any
// case); an existing file is deleted after the user agreed. A new text (memFree), null when cancelled,
// refused or not deletable.
char *guiNewProjectFile(wxWindow *parent);
