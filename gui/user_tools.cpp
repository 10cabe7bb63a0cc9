// The user-tool manager: one row per tool and three order lists in memory,
// read from and written to the project's settings-file text. Empty values are
// never stored as such (the settings file drops "key = " on reading), which is
// why every field has a default that an empty value would mean anyway.
#include "gui/user_tools.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/mem.h"
#include "base/wildcard.h"
#include "gui/settings_file.h"

namespace {

// Keeps a project's tools as rows in memory and translates them to and from settings sections. One
// section numbers the tool names; each other field has its own section with the tool name as key.
// The constructor first tries to convert the old numbered format and saves the result, else it
// loads the current one. Later changes touch memory alone until save is called. The three order
// lists are separate from the tools' YES/NO flags, so showing a tool somewhere takes both a flag
// call and an order call.
enum { VALUE_BUFFER = 555 };  // a value keeps at most 554 characters

const char kMenu[] = "USERTOOL_MENU";
const char kCommand[] = "USERTOOL_COMMAND";
const char kParameter[] = "USERTOOL_PARAMETER";
const char kDir[] = "USERTOOL_DIR";
const char kCapture[] = "USERTOOL_CAPTURE";
const char kIsScript[] = "USERTOOL_IS_SCRIPT";
const char kMainMenu[] = "USERTOOL_MAIN_MENU";
const char kToolbar[] = "USERTOOL_TOOLBAR";
const char kToolbarIcon[] = "USERTOOL_TOOLBARICON";
const char kPopupMenu[] = "USERTOOL_POPUP_MENU";
const char kConfigured[] = "configured_version";
// Popup, main menu and toolbar, the order of the manager's three lists.
const char *const kOrderSections[3] = {"USERTOOL_POPUP_MENU_ORDER", "USERTOOL_MAIN_MENU_ORDER",
                                       "USERTOOL_TOOLBAR_ORDER"};
const char *const kOldSections[] = {"TOOL_MENU",      "TOOL_COMMAND", "TOOL_PARAMETER", "TOOL_DIR",
                                    "TOOL_CAPTURE",   "TOOL_IS_SCRIPT", "MAIN_TOOL_MENU", "POPUP_TOOL_MENU"};

const char *yesNo(bool flag) { return flag ? "YES" : "NO"; }

// The result tells whether the key exists; when it does not, *value keeps what it held.
bool read(SettingsFile &file, const char *section, const std::string &key, std::string *value) {
  char buffer[VALUE_BUFFER];
  if (!file.getString(section, key.c_str(), buffer, sizeof buffer)) return false;
  *value = buffer;
  return true;
}

std::string readOr(SettingsFile &file, const char *section, const std::string &key, const char *otherwise) {
  std::string value;
  return read(file, section, key, &value) ? value : otherwise;
}

// Keys "0", "1", ... up to the first missing number; empty values are passed over.
std::vector<std::string> numbered(SettingsFile &file, const char *section) {
  std::vector<std::string> values;
  std::string value;
  for (int n = 0; read(file, section, std::to_string(n), &value); n++)
    if (!value.empty()) values.push_back(value);
  return values;
}

// Writes keys from 0 up without removing higher ones. The section should be empty beforehand:
// after 5 values, writing 3 would leave keys 3 and 4 for numbered to read.
void writeNumbered(SettingsFile &file, const char *section, const std::vector<std::string> &values) {
  for (size_t n = 0; n < values.size(); n++) file.setString(section, std::to_string(n).c_str(), values[n].c_str());
}

bool contains(const std::vector<std::string> &list, const std::string &name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Adding a name that is already listed leaves it at its old position, and removing an absent one
// does nothing.
void place(std::vector<std::string> &order, const char *name, int flag) {
  if (!name || !*name) return;
  auto at = std::find(order.begin(), order.end(), name);
  if (flag && at == order.end()) order.push_back(name);
  if (!flag && at != order.end()) order.erase(at);
}

// The returned text belongs to the list and is valid until the list changes.
const char *orderAt(const std::vector<std::string> &order, int index) {
  return index >= 0 && size_t(index) < order.size() ? order[size_t(index)].c_str() : nullptr;
}

// The letter must be a capital, since the small one is derived from it: 'D' also looks for "$d".
// Null parameters, as an absent tool gives, count as empty.
bool hasPlaceholder(const char *parameters, char letter) {
  std::string text = parameters ? parameters : "";
  return text.find(std::string("$") + letter) != std::string::npos ||
         text.find(std::string("$") + char(letter - 'A' + 'a')) != std::string::npos;
}

}  // namespace

// Splits at the last comma, so commas inside a path survive: "a,b.exe,3" gives the source
// "a,b.exe" and index 3. Null is treated as an empty text, and "DEFAULT" returns before any
// splitting.
UserToolIconText userToolSplitIconText(const char *iconText) {
  std::string text = iconText ? iconText : "";
  UserToolIconText split{text == "DEFAULT", 0, text, 0};
  if (split.builtIn) return split;
  if (size_t comma = text.rfind(','); comma != std::string::npos) {
    split.source = text.substr(0, comma);
    // atoi gives 0 when no number follows the comma.
    split.index = std::atoi(text.c_str() + comma + 1);
  }
  split.iconFile = simple_regex_test(text.c_str(), "*.ico", 0);
  return split;
}

// After a conversion the rows and orders are already in memory and need saving; otherwise memory
// is still empty and is filled from the file.
UserToolManager::UserToolManager(SettingsFile *settings) : settings_(settings) {
  if (migrateOldTools())
    save();
  else
    load();
}

UserToolManager::~UserToolManager() = default;

// Fills popup, main menu and toolbar order at indexes 0, 1 and 2, matching kOrderSections. Without
// the configured marker the main menu's names go ahead of the toolbar's: main menu A, B and
// toolbar C give the toolbar A, B, C.
void UserToolManager::readOrders(SettingsFile &file, bool configured, std::vector<std::string> orders[3]) {
  for (int i = 0; i < 3; i++) orders[i] = numbered(file, kOrderSections[i]);
  // Before the toolbar had its own settings, a main-menu tool stood on the toolbar too.
  if (!configured) orders[2].insert(orders[2].begin(), orders[1].begin(), orders[1].end());
}

// Appends a row for each name not yet known. Rows already in memory win over the file, which is
// why importTools removes same-named tools before calling this.
void UserToolManager::readTools(SettingsFile &file, const std::vector<std::string> &names, bool configured,
                                const std::vector<std::string> &mainMenu) {
  for (const std::string &name : names) {
    if (name.empty() || find(name.c_str())) continue;
    Tool tool;
    tool.name = name;
    // Whether the command key exists matters below: the command is the icon's default when
    // present, "DEFAULT" when not.
    bool hasCommand = read(file, kCommand, name, &tool.command);
    tool.parameters = readOr(file, kParameter, name, "");
    tool.directory = readOr(file, kDir, name, "");
    tool.capture = readOr(file, kCapture, name, "NO");
    tool.isScript = readOr(file, kIsScript, name, "NO");
    tool.mainMenu = readOr(file, kMainMenu, name, "NO");
    // Without the marker the toolbar flag defaults to whether the name stands in the main-menu
    // order passed in, in step with what readOrders does to the toolbar order.
    tool.toolbar = readOr(file, kToolbar, name, configured ? "NO" : yesNo(contains(mainMenu, name)));
    tool.icon = readOr(file, kToolbarIcon, name, hasCommand ? tool.command.c_str() : "DEFAULT");
    tool.popup = readOr(file, kPopupMenu, name, "NO");
    tools_.push_back(tool);
  }
}

// Everything is cleared before the null test, so a manager without settings ends up empty rather
// than keeping old rows.
void UserToolManager::load() {
  tools_.clear();
  popupOrder_.clear();
  mainMenuOrder_.clear();
  toolbarOrder_.clear();
  if (!settings_) return;
  std::string ignored;
  // The key's presence is what counts; its value is not looked at.
  bool configured = read(*settings_, kToolbar, kConfigured, &ignored);
  std::vector<std::string> orders[3];
  readOrders(*settings_, configured, orders);
  popupOrder_ = orders[0];
  mainMenuOrder_ = orders[1];
  toolbarOrder_ = orders[2];
  // Runs after the orders are set, because the main-menu order decides the default of the toolbar
  // flag.
  readTools(*settings_, numbered(*settings_, kMenu), configured, mainMenuOrder_);
}

// Reads the old sections, whose keys are tool numbers counted from 1, not names, and stops at the
// first missing number. Rows and orders are built in that numbering's sequence. Nothing is written
// in the current format here; the constructor does that by calling save.
int UserToolManager::migrateOldTools() {
  if (!settings_) return 0;
  SettingsFile &file = *settings_;
  std::string name;
  bool any = false;
  for (int n = 1; read(file, "TOOL_MENU", std::to_string(n), &name); n++) {
    // Set before the name is checked, so the old sections are removed even when their names were
    // empty or repeated.
    any = true;
    if (name.empty() || find(name.c_str())) continue;
    const std::string key = std::to_string(n);
    Tool tool;
    tool.name = name;
    bool hasCommand = read(file, "TOOL_COMMAND", key, &tool.command);
    tool.icon = hasCommand ? tool.command : "DEFAULT";
    tool.parameters = readOr(file, "TOOL_PARAMETER", key, "");
    tool.directory = readOr(file, "TOOL_DIR", key, "");
    // Starting at 0 makes a flag come out as "NO" when getInt sets nothing.
    int capture = 0, script = 0, mainMenu = 0, popup = 0;
    file.getInt("TOOL_CAPTURE", key.c_str(), capture);
    file.getInt("TOOL_IS_SCRIPT", key.c_str(), script);
    file.getInt("MAIN_TOOL_MENU", key.c_str(), mainMenu);
    file.getInt("POPUP_TOOL_MENU", key.c_str(), popup);
    tool.capture = yesNo(capture != 0);
    tool.isScript = yesNo(script != 0);
    // The old sections have no toolbar flag, so the toolbar follows the main menu, both here and
    // in the order lists below.
    tool.mainMenu = tool.toolbar = yesNo(mainMenu != 0);
    tool.popup = yesNo(popup != 0);
    if (mainMenu) {
      mainMenuOrder_.push_back(name);
      toolbarOrder_.push_back(name);
    }
    if (popup) popupOrder_.push_back(name);
    tools_.push_back(tool);
  }
  if (!any) return 0;
  // Without this the next manager built on these settings would find the old tools and convert
  // them again.
  for (const char *section : kOldSections) file.removeSection(section);
  return 1;
}

// The number is used for the name's key in the menu section alone; the other sections are keyed by
// the tool's name, which therefore has to be unique.
void UserToolManager::writeTool(SettingsFile &file, int number, const Tool &tool) {
  const char *name = tool.name.c_str();
  file.setString(kMenu, std::to_string(number).c_str(), name);
  file.setString(kCommand, name, tool.command.c_str());
  file.setString(kParameter, name, tool.parameters.c_str());
  file.setString(kDir, name, tool.directory.c_str());
  file.setString(kCapture, name, tool.capture.c_str());
  file.setString(kIsScript, name, tool.isScript.c_str());
  file.setString(kMainMenu, name, tool.mainMenu.c_str());
  file.setString(kToolbar, name, tool.toolbar.c_str());
  file.setString(kToolbarIcon, name, tool.icon.c_str());
  file.setString(kPopupMenu, name, tool.popup.c_str());
}

void UserToolManager::save() {
  if (!settings_) return;
  SettingsFile &file = *settings_;
  // Clearing first drops the keys of removed tools and the tail of order lists that became
  // shorter.
  for (const char *section : {kMenu, kOrderSections[0], kOrderSections[1], kOrderSections[2], kCommand,
                              kParameter, kDir, kCapture, kIsScript, kMainMenu, kToolbar, kPopupMenu, kToolbarIcon})
    file.removeSection(section);
  // Has to follow the removal, since the marker lives in the toolbar section. Without it the next
  // load would add the main-menu tools to the toolbar order.
  file.setString(kToolbar, kConfigured, "YES");
  for (size_t n = 0; n < tools_.size(); n++) writeTool(file, int(n), tools_[n]);
  writeNumbered(file, kOrderSections[0], popupOrder_);
  writeNumbered(file, kOrderSections[1], mainMenuOrder_);
  writeNumbered(file, kOrderSections[2], toolbarOrder_);
}

UserToolManager::Tool *UserToolManager::find(const char *name) {
  // Shares the const search; casting const away is sound because this object is not const here.
  return const_cast<Tool *>(static_cast<const UserToolManager *>(this)->find(name));
}

// The pointer leads into tools_, so adding or removing a tool can invalidate it.
const UserToolManager::Tool *UserToolManager::find(const char *name) const {
  if (!name || !*name) return nullptr;
  for (const Tool &tool : tools_)
    if (tool.name == name) return &tool;
  return nullptr;
}

// A new tool has all three display flags set but stands in none of the order lists; those are
// filled through the placeIn and set order methods. Its icon text starts as the command.
int UserToolManager::addTool(const char *name, const char *command, const char *parameters,
                             const char *directory, int capture, int isScript) {
  if (!name || !*name || find(name)) return 0;
  Tool tool;
  tool.name = name;
  tool.command = command ? command : "";
  tool.icon = command ? command : "DEFAULT";
  tool.parameters = parameters ? parameters : "";
  tool.directory = directory ? directory : "";
  tool.capture = yesNo(capture);
  tool.isScript = yesNo(isScript);
  tool.mainMenu = tool.toolbar = tool.popup = "YES";
  tools_.push_back(tool);
  return 1;
}

int UserToolManager::removeTool(const char *name) {
  const Tool *tool = find(name);
  if (!tool) return 0;
  // The difference to the first element is the row's index, which turns the found pointer into an
  // iterator.
  tools_.erase(tools_.begin() + (tool - tools_.data()));
  for (auto *order : {&popupOrder_, &mainMenuOrder_, &toolbarOrder_}) place(*order, name, 0);
  return 1;
}

// Removes the tools that other also has, by name. Names unknown here are passed over.
void UserToolManager::removeToolsOf(const UserToolManager &other) {
  // Removing from the list being walked would invalidate the loop below, so the same manager is
  // simply emptied.
  if (&other == this) {
    tools_.clear();
    popupOrder_.clear();
    mainMenuOrder_.clear();
    toolbarOrder_.clear();
    return;
  }
  for (const Tool &tool : other.tools_) removeTool(tool.name.c_str());
}

// Replaces the three texts, null counting as empty. The icon keeps its value, even if addTool once
// took it from the old command.
int UserToolManager::setToolCommand(const char *name, const char *command, const char *parameters,
                                    const char *directory) {
  Tool *tool = find(name);
  if (!tool) return 0;
  tool->command = command ? command : "";
  tool->parameters = parameters ? parameters : "";
  tool->directory = directory ? directory : "";
  return 1;
}

// The member pointer picks the field, so one search and one conversion to "YES" or "NO" serve all
// five flag setters. An unknown name is ignored.
void UserToolManager::setFlag(const char *name, std::string Tool::*member, int flag) {
  if (Tool *tool = find(name)) tool->*member = yesNo(flag);
}

void UserToolManager::setCapture(const char *name, int flag) { setFlag(name, &Tool::capture, flag); }
void UserToolManager::setIsScript(const char *name, int flag) { setFlag(name, &Tool::isScript, flag); }
void UserToolManager::setInMainMenu(const char *name, int flag) { setFlag(name, &Tool::mainMenu, flag); }
void UserToolManager::setOnToolbar(const char *name, int flag) { setFlag(name, &Tool::toolbar, flag); }
void UserToolManager::setInPopupMenu(const char *name, int flag) { setFlag(name, &Tool::popup, flag); }
void UserToolManager::setToolIcon(const char *name, const char *iconText) {
  if (Tool *tool = find(name)) tool->icon = iconText && *iconText ? iconText : "DEFAULT";
}

void UserToolManager::setPopupOrder(std::vector<std::string> order) { popupOrder_ = std::move(order); }
void UserToolManager::setMainMenuOrder(std::vector<std::string> order) { mainMenuOrder_ = std::move(order); }
void UserToolManager::setToolbarOrder(std::vector<std::string> order) { toolbarOrder_ = std::move(order); }
void UserToolManager::placeInPopupOrder(const char *name, int flag) { place(popupOrder_, name, flag); }
void UserToolManager::placeInMainMenuOrder(const char *name, int flag) { place(mainMenuOrder_, name, flag); }
void UserToolManager::placeInToolbarOrder(const char *name, int flag) { place(toolbarOrder_, name, flag); }
const char *UserToolManager::popupOrderAt(int index) const { return orderAt(popupOrder_, index); }
const char *UserToolManager::mainMenuOrderAt(int index) const { return orderAt(mainMenuOrder_, index); }
const char *UserToolManager::toolbarOrderAt(int index) const { return orderAt(toolbarOrder_, index); }

// Returns the tool's own text, which is valid until that tool or the list changes; absent is
// handed back as it is for an unknown name.
const char *UserToolManager::field(const char *name, std::string Tool::*member, const char *absent) const {
  const Tool *tool = find(name);
  return tool ? (tool->*member).c_str() : absent;
}

const char *UserToolManager::command(const char *name) const { return field(name, &Tool::command, nullptr); }
const char *UserToolManager::parameters(const char *name) const { return field(name, &Tool::parameters, nullptr); }
const char *UserToolManager::directory(const char *name) const { return field(name, &Tool::directory, nullptr); }

char *UserToolManager::commandLine(const char *name) const {
  const Tool *tool = find(name);
  if (!tool) return nullptr;
  // The space is added even without parameters: "make" with none gives "make ".
  return memString((tool->command + " " + tool->parameters).c_str(), "UserToolManager::commandLine");
}

// Goes through the text getter, so an absent tool reads "NO" and gives 0. The std::string makes
// this a comparison of text, not of pointers; it is exact, so a stored "yes" also gives 0.
int UserToolManager::captures(const char *name) const { return std::string(captureText(name)) == "YES"; }
int UserToolManager::isScript(const char *name) const { return std::string(isScriptText(name)) == "YES"; }
int UserToolManager::inMainMenu(const char *name) const { return std::string(mainMenuText(name)) == "YES"; }
int UserToolManager::onToolbar(const char *name) const { return std::string(toolbarText(name)) == "YES"; }
int UserToolManager::inPopupMenu(const char *name) const { return std::string(popupMenuText(name)) == "YES"; }
const char *UserToolManager::captureText(const char *name) const { return field(name, &Tool::capture, "NO"); }
const char *UserToolManager::isScriptText(const char *name) const { return field(name, &Tool::isScript, "NO"); }
const char *UserToolManager::mainMenuText(const char *name) const { return field(name, &Tool::mainMenu, "NO"); }
const char *UserToolManager::toolbarText(const char *name) const { return field(name, &Tool::toolbar, "NO"); }
const char *UserToolManager::popupMenuText(const char *name) const { return field(name, &Tool::popup, "NO"); }
const char *UserToolManager::iconText(const char *name) const { return field(name, &Tool::icon, "DEFAULT"); }

int UserToolManager::hasDPlaceholder(const char *name) const { return hasPlaceholder(parameters(name), 'D'); }
int UserToolManager::hasCPlaceholder(const char *name) const { return hasPlaceholder(parameters(name), 'C'); }

int UserToolManager::hasTool(const char *name) const { return find(name) != nullptr; }

// The row number is the found element's distance from the start of tools_, and fits nameAt until a
// tool is added or removed.
int UserToolManager::indexOf(const char *name) const {
  const Tool *tool = find(name);
  return tool ? int(tool - tools_.data()) : -1;
}

const char *UserToolManager::nameAt(int row) const {
  return row >= 0 && size_t(row) < tools_.size() ? tools_[size_t(row)].name.c_str() : nullptr;
}

// Rebuilds the cached list on each call, so a reference from an earlier call sees the new
// contents.
const std::vector<std::string> &UserToolManager::toolNames() const {
  names_.clear();
  for (const Tool &tool : tools_) names_.push_back(tool.name);
  return names_;
}

// Writes the selected tools in this manager's row order, not the selection's, and cuts the three
// order lists down to the selected names.
void UserToolManager::exportTools(const std::vector<std::string> *selection, const char *path) const {
  if (!selection || !path) return;
  SettingsFile file;
  file.setPath(path);
  // Marks the file as current, so an import does not copy its main-menu order onto the toolbar.
  file.setString(kToolbar, kConfigured, "YES");
  int number = 0;
  for (const Tool &tool : tools_)
    if (contains(*selection, tool.name)) writeTool(file, number++, tool);
  const std::vector<std::string> *orders[3] = {&popupOrder_, &mainMenuOrder_, &toolbarOrder_};
  for (int i = 0; i < 3; i++) {
    std::vector<std::string> selected;
    for (const std::string &name : *orders[i])
      if (contains(*selection, name)) selected.push_back(name);
    writeNumbered(file, kOrderSections[i], selected);
  }
}  // the file is written as it goes

// Merges another file's tools into memory, replacing those of the same name. Imported rows and
// order entries go to the end; save has to be called to store them.
void UserToolManager::importTools(SettingsFile &other) {
  std::vector<std::string> names = numbered(other, kMenu);
  // Also takes these names out of the orders, so that appending the imported orders does not list
  // them twice.
  for (const std::string &name : names) removeTool(name.c_str());
  std::string ignored;
  bool configured = read(other, kToolbar, kConfigured, &ignored);
  std::vector<std::string> orders[3];
  readOrders(other, configured, orders);
  popupOrder_.insert(popupOrder_.end(), orders[0].begin(), orders[0].end());
  mainMenuOrder_.insert(mainMenuOrder_.end(), orders[1].begin(), orders[1].end());
  toolbarOrder_.insert(toolbarOrder_.end(), orders[2].begin(), orders[2].end());
  // Passes the imported main-menu order, not the merged one, so the toolbar default depends on the
  // other file alone.
  readTools(other, names, configured, orders[1]);
}
