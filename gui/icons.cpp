// Icons drawn for this program as small XPM images: a window for the frames
// and a wrench for user tools.
#include "gui/icons.h"

#include <wx/bitmap.h>

#include <cstring>

namespace {

const char *const kFrameIcon[] = {
    "16 16 4 1",
    "  c None",
    ". c #000080",
    "o c #FFFFFF",
    "x c #404040",
    "                ",
    " ...............",
    " ...............",
    " .oooooooooooox ",
    " .oooooooooooox ",
    " .oxxxxxxoooox  ",
    " .ooooooooooox  ",
    " .oxxxxoooooox  ",
    " .ooooooooooox  ",
    " .oxxxxxxxooox  ",
    " .ooooooooooox  ",
    " .ooooooooooox  ",
    " .ooooooooooox  ",
    " xxxxxxxxxxxxx  ",
    "                ",
    "                ",
};

const char *const kUserToolIcon[] = {
    "16 16 3 1",
    "  c None",
    ". c #404040",
    "o c #C0C0C0",
    "                ",
    "          ...   ",
    "         .ooo.  ",
    "        .oo. .  ",
    "        .o.     ",
    "        .o.   . ",
    "       .oo....o.",
    "      .oooooooo.",
    "     .ooo.....  ",
    "    .ooo.       ",
    "   .ooo.        ",
    "  .ooo.         ",
    " .ooo.          ",
    " .oo.           ",
    "  ..            ",
    "                ",
};

struct Entry {
  const char *name;
  const char *const *image;
};

const Entry kIcons[] = {
    {"wxSTD_FRAME", kFrameIcon},
    {"USERTOOL_ICON", kUserToolIcon},
};

}  // namespace

wxIcon guiIcon(const char *name) {
  for (const Entry &entry : kIcons) {
    if (!name || std::strcmp(name, entry.name) != 0) continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(entry.image));
    return icon;
  }
  return wxIcon();
}
