// The stamp of what every graph image of a run is drawn from, short of the
// images' own diagrams: the painting code, the project's settings (views
// chosen, their options and preference string, graphic filters, limits and
// file type), the view files and fonts of the installation, and the
// analysed database (each file record by name, file time, analysis time and
// sizes; each entity by its number, kind, name and record). Two runs with
// the same stamp draw the same image for the same file name, so a run with
// the stamp of the index's run trusts every image the index knows as it is.
#pragma once

#include <string>

std::string siteImageStamp(const std::string &version);  // 32 hex digits; version: qgr_DigestVersion()
