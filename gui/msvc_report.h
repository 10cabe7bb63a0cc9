// What a Visual C++ workspace, solution or project contributes for one
// configuration, as the MSVC page's pane shows it: definitions, include
// directories, forced includes and files with their own lists, per project
// for a workspace or solution. Texts, tabs and line feeds as the page shows
// them; a file name of another kind gives nothing.
#pragma once

#include <string>

class Msvc;

// configuration null: the file's default configuration.
std::string guiMsvcContents(Msvc &reader, const char *fileName, const char *configuration);
bool guiMsvcIsWorkspace(const std::string &fileName);  // *.dsw, *.vcw, *.sln without regard to case
bool guiMsvcIsProject(const std::string &fileName);    // *.dsp, *.vcp, *.vcproj
