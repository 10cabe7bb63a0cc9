// A user tool's icon. An icon text naming a ".ico" file is read with the
// toolkit's ICO reader; "source,index" texts name icons inside Windows
// programs, which nothing here can read, so they take the built-in icon, as
// does a file that cannot be read.
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

#include "gui/icons.h"
#include "gui/user_tools.h"

wxIcon UserToolManager::toolIcon(const char *name) const {
  UserToolIconText split = toolIconText(name);
  if (!split.builtIn && split.iconFile && wxFileExists(split.source)) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
    wxLogNull quiet;  // a file that is no icon is not reported
    wxImage image;
    if (image.LoadFile(split.source, wxBITMAP_TYPE_ICO) && image.IsOk()) {
      wxIcon icon;
      icon.CopyFromBitmap(wxBitmap(image));
      if (icon.IsOk()) return icon;
    }
  }
  return guiIcon("USERTOOL_ICON");
}
