// Icons drawn for this program as small XPM images: a window for the frames,
// a wrench for user tools, the file tree's folders and check boxes, and the general tree's folders and
// the check list's locked boxes.
#include "gui/icons.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstring>

namespace {

// Keeps every picture as XPM text compiled into the program and turns one into an icon when
// guiIcon is asked for its name. The table kIcons ties names to pictures, and a picture may serve
// under two names, once as drawn and once greyed. In each array the first string gives width,
// height, number of colours and characters per pixel; the colour lines and then the pixel rows
// follow. No array length is passed on, so those numbers must match the strings: this one has 1 +
// 4 + 16 = 21.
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

// Three colours make this 1 + 3 + 16 = 20 strings. The colour None leaves the background visible.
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

// Fills the same rows, 3 to 13, as the open folder, so the picture does not jump when a folder is
// toggled.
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

// Colour letters hold for one picture only: x is #808080 here but #404040 in the frame icon.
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

// The box takes columns 2 to 12 and rows 3 to 13, counted from 0. The other file tree boxes keep
// that position, so a change of state does not move it.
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

// The checked box without its check; the green is dropped from the colour lines too, hence 3 in
// the first string and not 4.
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

// The lock covers the box's lower right corner, columns 11 to 15, and leaves the check visible.
// This picture is also used greyed for the check list, so an edit here changes both icons.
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

// Carries both marks, which do not overlap: the flag stands at the top right from row 0, the lock
// at the bottom right. Six colours make 23 strings.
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

// The flag sits exactly where the picture with both marks has it, so gaining or losing the lock
// leaves it in place.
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

// The general tree's folders as boxed minus and plus signs, and the check list's locked box without a
// check, greyed; its checked one is the file tree's, greyed.
const char *const kTreeGenericOpened[] = {
    "16 16 3 1",
    "  c None",
    ". c #808080",
    "x c #000000",
    "                ",
    "                ",
    "                ",
    "   .........    ",
    "   .       .    ",
    "   .       .    ",
    "   .       .    ",
    "   . xxxxx .    ",
    "   .       .    ",
    "   .       .    ",
    "   .       .    ",
    "   .........    ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// The opened picture's bar in row 7 with a vertical stroke added through column 7. The inside of
// the box is blank and so transparent.
const char *const kTreeGenericClosed[] = {
    "16 16 3 1",
    "  c None",
    ". c #808080",
    "x c #000000",
    "                ",
    "                ",
    "                ",
    "   .........    ",
    "   .       .    ",
    "   .   x   .    ",
    "   .   x   .    ",
    "   . xxxxx .    ",
    "   .   x   .    ",
    "   .   x   .    ",
    "   .       .    ",
    "   .........    ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// Drawn in pale colours from the start and therefore not marked greyed in the table; greying would
// also take the yellow out of the lock.
const char *const kTreeCheckOffLock[] = {
    "16 16 4 1",
    "  c None",
    ". c #808080",
    "k c #A0A000",
    "w c #E0E0E0",
    "                ",
    "                ",
    "                ",
    "  ...........   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww.   ",
    "  .wwwwwwwww..  ",
    "  .wwwwwwwww. . ",
    "  .wwwwwwwww. . ",
    "  .wwwwwwww.....",
    "  .wwwwwwww.kkk.",
    "  .wwwwwwww.kkk.",
    "  .wwwwwwww.kkk.",
    "  ..........kkk.",
    "           .....",
    "                ",
};

// The image points to one of the static arrays above and is never freed. Since greyed defaults to
// false, a row names it only when it is wanted.
struct Entry {
  const char *name;
  const char *const *image;
  bool greyed = false;
};

// A new icon needs a row here besides its picture. Names should stay unique, because the search
// stops at the first match.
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
    {"TREE_GENERIC_OPENED", kTreeGenericOpened},
    {"TREE_GENERIC_CLOSED", kTreeGenericClosed},
    {"TREE_CHECK_ON_LOCK", kTreeFileOnLock, true},
    {"TREE_CHECK_OFF_LOCK", kTreeCheckOffLock},
};

}  // namespace

// Searches the table in order by exact, case-sensitive name and builds a new icon on each call,
// with nothing cached.
wxIcon guiIcon(const char *name) {
  for (const Entry &entry : kIcons) {
    // A null name skips every row before strcmp could read it, and so ends like an unknown name.
    if (!name || std::strcmp(name, entry.name) != 0) continue;
    wxIcon icon;
    const wxBitmap bitmap(entry.image);
    // Greying works on a wxImage, so the bitmap is converted there and back; the shared picture
    // data stays unchanged.
    icon.CopyFromBitmap(entry.greyed ? wxBitmap(bitmap.ConvertToImage().ConvertToGreyscale()) : bitmap);
    return icon;
  }
  // An unknown name gives an empty icon, whose IsOk is false, and no error message.
  return wxIcon();
}
