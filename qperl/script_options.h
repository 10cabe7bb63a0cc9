// Script options: the program side of a script's $option object. A script
// declares its options (check boxes, radio buttons, choices, integers, texts)
// and reads their values; the values are kept per script package in the open
// project's ScriptOptions setting, so they survive between runs. The
// declaring operations are hooks for a host that builds a dialog; no program
// makes an Option yet.
#pragma once

#include <string>
#include <vector>

#include "qperl/object_bridge.h"

class Option : public ScriptObject {
 public:
  explicit Option(const char *package);  // the package is the scope of every option (none: "")
  ~Option() override;

  int Dispatch(const char *first, const char *second, int count, Arg **args, const char ***results) override;

  // Hooks, in their fixed order: an error of a call, then one declaring operation per kind.
  virtual void OptionError(const char *) {}
  virtual void CheckBox(const char *, const char *) {}
  virtual void CheckBoxesHorizontal(const char *, const char *, int, const char *const *) {}
  virtual void CheckBoxesVertical(const char *, const char *, int, const char *const *) {}
  virtual void Choice(const char *, const char *, int, const char *const *) {}
  virtual void Integer(const char *, const char *) {}
  virtual void RadioHorizontal(const char *, const char *, int, const char *const *) {}
  virtual void RadioVertical(const char *, const char *, int, const char *const *) {}
  virtual void Text(const char *, const char *) {}

  // The values of an option of this scope (null-terminated, kept until the next call); -1 and an
  // empty array when it has none.
  int GetOption(const char *name, const char *const **values);
  // Stores the values; with keep an existing entry stays: 0, or 101 when the option was there.
  int SetOption(const char *name, int count, const char *const *values, int keep);
  int LookupFlag(const char *name, int *flag);          // 1, or -1 (flag 0) without values
  int LookupText(const char *name, const char **text);  // 1, or -1 (none)
  void SetInt(const char *name, int value);
  void SetText(const char *name, const char *value);
  void SetList(const char *name, int count, const char *const *values);

 private:
  std::string scope_;
  std::vector<std::string> values_;
  std::vector<const char *> valuePointers_;
};
