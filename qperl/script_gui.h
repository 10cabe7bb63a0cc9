// The GUI host of the script API: what an interactive host knows (the
// editor position, the selection, the open files) and the commands it runs.
// The base answers 0 or none to every question and runs nothing. An object
// installs itself as the GUI host when made and puts the previous host back
// when it goes, so hosts nest by lifetime. No program installs one yet.
#pragma once

#include "qdb/index/entity.h"

class ScriptGui {
 public:
  ScriptGui();
  virtual ~ScriptGui();                                  // 0
  virtual int Column() { return 0; }                     // 1
  virtual QdbEntity *Entity() { return nullptr; }        // 2
  virtual QdbEntity *File() { return nullptr; }          // 3
  virtual const char *FileName() { return nullptr; }     // 4
  virtual int Line() { return 0; }                       // 5
  virtual const char *Selection() { return nullptr; }    // 6
  virtual const char *Word() { return nullptr; }         // 7
  virtual void DoCommand(const char *, QdbEntity *) {}   // 8
  virtual int OpenFiles(const char ***files) {           // 9: the count; the names stay the host's
    *files = nullptr;
    return 0;
  }

  ScriptGui(const ScriptGui &) = delete;
  ScriptGui &operator=(const ScriptGui &) = delete;

 private:
  ScriptGui *previous_;
};
