// The C/C++ project settings the GUI reaches through its project object, as
// one constant table: each key with its stored type, the value it has when
// unset, its group of keys shown together, and the settings accessor it
// forwards to. The project object's getters and setters are made from it;
// the accessors themselves apply the defaults and special rules.
#pragma once

#include <string>
#include <vector>

#include "gui/project_keys.h"

enum GuiSettingType { GUI_SETTING_BYTE, GUI_SETTING_INT, GUI_SETTING_STRING, GUI_SETTING_LIST };

struct GuiSettingRow {
  GuiKey key;
  const char *name;  // the stored key
  int type;
  const char *unset;  // the value when unset, as text; null for none, "" for an empty list
  int rule;           // 1: the unset value is a rule of the accessor, not the text
  GuiGroup group;
  int (*getValue)();  // bytes and ints
  void (*setValue)(int);
  const char *(*getText)();  // strings; the accessor's text, valid until its next call
  void (*setText)(const char *);
  std::vector<std::string> (*getList)();
  void (*setList)(const std::vector<std::string> &);
};

int guiSettingRows(const GuiSettingRow **rows);  // the count
const GuiSettingRow &guiSettingRow(GuiKey key);
