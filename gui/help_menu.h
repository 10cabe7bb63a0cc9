// The main window's Help menu.
#pragma once

class wxMenu;

enum {
  GUI_MENU_EXIT = 101, GUI_MENU_SELECT_PROJECT = 102, GUI_MENU_PREFERENCES = 201,
  GUI_MENU_HELP_CONTENTS = 301, GUI_MENU_PERL_API = 302, GUI_MENU_PDF_HELP = 303, GUI_MENU_DOWNLOAD_PDF = 304,
  GUI_MENU_HOME_PAGE = 306, GUI_MENU_ABOUT = 307
};

wxMenu *guiHelpMenuCreate();  // 301, 303, 304, 302, a separator, 306, 307
