// The Help menu's items in their order.
#include "gui/help_menu.h"

#include <wx/menu.h>

// Builds a new menu that the caller owns until a menu bar takes it; choosing an item only sends
// its id, with no handler bound here.
wxMenu *guiHelpMenuCreate() {
  auto *menu = new wxMenu;
  menu->Append(GUI_MENU_HELP_CONTENTS, "&Help Contents");
  menu->Append(GUI_MENU_PDF_HELP, "&PDF Help Document");
  menu->Append(GUI_MENU_DOWNLOAD_PDF, "&Download PDF Help Document");
  menu->Append(GUI_MENU_PERL_API, "PE&RL API Documentation...");
  menu->AppendSeparator();
  menu->Append(GUI_MENU_HOME_PAGE, "&ZOT Web Site");
  menu->Append(GUI_MENU_ABOUT, "&About");
  return menu;
}
