// User tools: outside programs a project lists with their command, parameters,
// working directory and where they appear (main menu, toolbar, pop-up menu),
// kept as settings-file text in the project. The manager converts tools of the
// old numbered format when it is built, and offers changing, querying,
// exporting and importing tools and their three display orders.
//
// Tool names are non-empty, unique and compared exactly. Flags are the texts
// "YES" and "NO". Values are read into buffers of 555 bytes, so a value keeps
// at most 554 characters.
#pragma once

#include <string>
#include <vector>

class SettingsFile;
class wxIcon;

// An icon text split: "DEFAULT" is the built-in icon; a text matching "*.ico" (any case) is an
// icon file; any other is the icon of that index (after the last comma, else 0) in its source.
struct UserToolIconText {
  int builtIn;   // the text is "DEFAULT"
  int iconFile;  // load source as an icon file
  std::string source;
  int index;
};
UserToolIconText userToolSplitIconText(const char *iconText);

class UserToolManager {
 public:
  // Converts old-format tools and saves them in the current format, else loads the current one.
  explicit UserToolManager(SettingsFile *settings);  // borrowed; may be null (no tools)
  ~UserToolManager();
  UserToolManager(const UserToolManager &) = delete;
  UserToolManager &operator=(const UserToolManager &) = delete;

  void load();             // the current format, every list emptied first
  int migrateOldTools();   // 1 when old sections were converted and deleted
  void save();             // the current format into the settings file (in memory)

  int addTool(const char *name, const char *command, const char *parameters, const char *directory,
              int capture, int isScript);  // 0 for an empty or known name
  int removeTool(const char *name);        // also out of the three orders; 0 when absent
  void removeToolsOf(const UserToolManager &other);
  int setToolCommand(const char *name, const char *command, const char *parameters, const char *directory);
  void setCapture(const char *name, int flag);
  void setIsScript(const char *name, int flag);
  void setInMainMenu(const char *name, int flag);
  void setOnToolbar(const char *name, int flag);
  void setInPopupMenu(const char *name, int flag);
  void setToolIcon(const char *name, const char *iconText);  // empty or null stores "DEFAULT"

  void setPopupOrder(std::vector<std::string> order);
  void setMainMenuOrder(std::vector<std::string> order);
  void setToolbarOrder(std::vector<std::string> order);
  // Appends an absent name when flag is set, removes a present one when it is 0.
  void placeInPopupOrder(const char *name, int flag);
  void placeInMainMenuOrder(const char *name, int flag);
  void placeInToolbarOrder(const char *name, int flag);
  std::vector<std::string> popupOrder() const { return popupOrder_; }
  std::vector<std::string> mainMenuOrder() const { return mainMenuOrder_; }
  std::vector<std::string> toolbarOrder() const { return toolbarOrder_; }
  const char *popupOrderAt(int index) const;  // null outside the list
  const char *mainMenuOrderAt(int index) const;
  const char *toolbarOrderAt(int index) const;

  const char *command(const char *name) const;  // null for an absent tool
  const char *parameters(const char *name) const;
  const char *directory(const char *name) const;
  char *commandLine(const char *name) const;  // "<command> <parameters>", a new text (memFree); null when absent
  int captures(const char *name) const;       // 1 when the flag is "YES"
  int isScript(const char *name) const;
  int inMainMenu(const char *name) const;
  int onToolbar(const char *name) const;
  int inPopupMenu(const char *name) const;
  const char *captureText(const char *name) const;  // "NO" for an absent tool
  const char *isScriptText(const char *name) const;
  const char *mainMenuText(const char *name) const;
  const char *toolbarText(const char *name) const;
  const char *popupMenuText(const char *name) const;
  const char *iconText(const char *name) const;  // "DEFAULT" for an absent tool
  UserToolIconText toolIconText(const char *name) const { return userToolSplitIconText(iconText(name)); }
  // The icon of an icon file, else the registry's "USERTOOL_ICON" (icons inside programs are not read).
  wxIcon toolIcon(const char *name) const;
  int hasDPlaceholder(const char *name) const;  // parameters hold "$D" or "$d"
  int hasCPlaceholder(const char *name) const;  // "$C" or "$c"

  int hasTool(const char *name) const;
  int indexOf(const char *name) const;  // -1 when absent
  const char *nameAt(int row) const;    // null past the last row
  const std::vector<std::string> &toolNames() const;  // valid until the next change

  void exportTools(const std::vector<std::string> *selection, const char *path) const;
  void importTools(SettingsFile &other);

 private:
  struct Tool {
    std::string name, command, parameters, isScript, capture, directory, mainMenu, toolbar, icon, popup;
  };
  Tool *find(const char *name);
  const Tool *find(const char *name) const;
  const char *field(const char *name, std::string Tool::*member, const char *absent) const;
  void setFlag(const char *name, std::string Tool::*member, int flag);
  void readTools(SettingsFile &file, const std::vector<std::string> &names, bool configured,
                 const std::vector<std::string> &mainMenu);
  static void readOrders(SettingsFile &file, bool configured, std::vector<std::string> orders[3]);
  static void writeTool(SettingsFile &file, int number, const Tool &tool);

  SettingsFile *settings_;
  std::vector<Tool> tools_;
  std::vector<std::string> popupOrder_, mainMenuOrder_, toolbarOrder_;
  mutable std::vector<std::string> names_;
};
