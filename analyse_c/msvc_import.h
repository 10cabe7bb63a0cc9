// Visual C++ project import: reading Visual C++ 6 workspaces and projects
// (.dsw, .vcw, .dsp, .vcp) and Visual C++ 7 solutions and projects (.sln,
// .vcproj), and keeping the project's files, definitions and include
// directories in step with the one the project names.
#pragma once

int qorcSyncMsvc();                 // 1 when the project settings changed
int qorcUnsyncMsvc(int keepFiles);  // removes what the synchronisation added; 0
