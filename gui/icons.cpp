// Icons drawn for this program as small XPM images: a window for the frames,
// a wrench for user tools, and the file tree's folders and check boxes.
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

// The file tree's folders, page and check boxes (with lock and flag marks).
const char *const kTreeFileOpen[] = {
    "16 16 4 1",
    "  c None",
    ". c #000000",
    "o c #FFF0A0",
    "y c #F0D060",
    "                ",
    "                ",
    "                ",
    " ......         ",
    " .yyyy.         ",
    " .............. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .y.............",
    " .y.ooooooooooo.",
    " .y.ooooooooooo.",
    " .y.ooooooooooo.",
    " .y.ooooooooooo.",
    " ...............",
    "                ",
    "                ",
};

const char *const kTreeFileClosed[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "y c #F0D060",
    "                ",
    "                ",
    "                ",
    " ......         ",
    " .yyyy.         ",
    " .............. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .............. ",
    "                ",
    "                ",
};

const char *const kTreeFileFile[] = {
    "16 16 4 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "x c #808080",
    "                ",
    "   ..........   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wxxxxxxw.   ",
    "   .wwwwwwww.   ",
    "   .wxxxxxxw.   ",
    "   .wwwwwwww.   ",
    "   .wxxxxxxw.   ",
    "   .wwwwwwww.   ",
    "   .wxxxxxxw.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   ..........   ",
    "                ",
};

const char *const kTreeFileOn[] = {
    "16 16 4 1",
    "  c None",
    ". c #000000",
    "g c #008000",
    "w c #FFFFFF",
    "                ",
    "                ",
    "                ",
    "  ...........   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwgw.   ",
    "  .wwwwwwggw.   ",
    "  .wwwwwggww.   ",
    "  .wggwggwww.   ",
    "  .wwgggwwww.   ",
    "  .wwwgwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  ...........   ",
    "                ",
    "                ",
};

const char *const kTreeFileOff[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "                ",
    "                ",
    "                ",
    "  ...........   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  ...........   ",
    "                ",
    "                ",
};

const char *const kTreeFileOnLock[] = {
    "16 16 5 1",
    "  c None",
    ". c #000000",
    "g c #008000",
    "k c #C0C000",
    "w c #FFFFFF",
    "                ",
    "                ",
    "                ",
    "  ...........   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwgw.   ",
    "  .wwwwwwggw..  ",
    "  .wwwwwggww. . ",
    "  .wggwggwww. . ",
    "  .wwgggwww.....",
    "  .wwwgwwww.kkk.",
    "  .wwwwwwww.kkk.",
    "  .wwwwwwww.kkk.",
    "  ..........kkk.",
    "           .....",
    "                ",
};

const char *const kTreeFileOnLockFlag[] = {
    "16 16 6 1",
    "  c None",
    ". c #000000",
    "g c #008000",
    "k c #C0C000",
    "r c #E00000",
    "w c #FFFFFF",
    "         rrrr.  ",
    "         rrrr.  ",
    "         rrrr.  ",
    "  .......rrrr.  ",
    "  .wwwwwwwww..  ",
    "  .wwwwwwwgw..  ",
    "  .wwwwwwggw..  ",
    "  .wwwwwggww. . ",
    "  .wggwggwww. . ",
    "  .wwgggwww.....",
    "  .wwwgwwww.kkk.",
    "  .wwwwwwww.kkk.",
    "  .wwwwwwww.kkk.",
    "  ..........kkk.",
    "           .....",
    "                ",
};

const char *const kTreeFileOnFlag[] = {
    "16 16 5 1",
    "  c None",
    ". c #000000",
    "g c #008000",
    "r c #E00000",
    "w c #FFFFFF",
    "         rrrr.  ",
    "         rrrr.  ",
    "         rrrr.  ",
    "  .......rrrr.  ",
    "  .wwwwwwwww..  ",
    "  .wwwwwwwgw..  ",
    "  .wwwwwwggw..  ",
    "  .wwwwwggww.   ",
    "  .wggwggwww.   ",
    "  .wwgggwwww.   ",
    "  .wwwgwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  ...........   ",
    "                ",
    "                ",
};

struct Entry {
  const char *name;
  const char *const *image;
};

const Entry kIcons[] = {
    {"wxSTD_FRAME", kFrameIcon},
    {"USERTOOL_ICON", kUserToolIcon},
    {"TREE_FILE_OPEN", kTreeFileOpen},
    {"TREE_FILE_CLOSED", kTreeFileClosed},
    {"TREE_FILE_FILE", kTreeFileFile},
    {"TREE_FILE_ON", kTreeFileOn},
    {"TREE_FILE_ON_LOCK", kTreeFileOnLock},
    {"TREE_FILE_ON_LOCK_FLAG", kTreeFileOnLockFlag},
    {"TREE_FILE_ON_FLAG", kTreeFileOnFlag},
    {"TREE_FILE_OFF", kTreeFileOff},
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
