// The plug-in script catalog: the ".qpl" files of the script folders, each
// loaded into the embedded interpreter and asked for its name, base, kind,
// description and default activity, one entry per file for the life of the
// process. Every question walks the folders again: new files are loaded,
// changed ones loaded again, and entries whose file has gone are dropped.
// Folders: those of ZOT_SCRIPT_DIR (split at ':'), then conf/scripts/local and
// conf/scripts/system below the install home (and src/qperl when it exists).
#pragma once

#include <string>

class ScriptEntry {
 public:
  explicit ScriptEntry(const char *path);  // loads the script; one hold, the maker's
  ScriptEntry(const ScriptEntry &) = delete;
  ScriptEntry &operator=(const ScriptEntry &) = delete;

  const char *Path() const { return path_.c_str(); }
  const char *Error() const { return text(error_); }  // none when loading and answering went well
  const char *Package() const { return text(package_); }
  const char *Name() const { return text(name_); }
  const char *Base() const { return text(base_); }
  const char *Kind() const { return text(kind_); }
  const char *Description() const { return text(description_); }
  const char *LocalDir();  // <home>/conf/scripts/local, made on first request
  int Active() const { return active_; }
  int Duplicate() const { return duplicate_; }
  void SetActive(int active);  // nothing for an entry with an error

 private:
  friend void ScriptRelease(ScriptEntry *entry);
  friend ScriptEntry **ScriptCatalog(const char *, int, int, int *);
  struct Text {
    bool set = false;
    std::string value;
  };
  static const char *text(const Text &t) { return t.set ? t.value.c_str() : nullptr; }
  ~ScriptEntry() = default;

  std::string path_;
  Text error_, package_, name_, base_, kind_, description_, localDir_;
  int uses_ = 1;
  int active_ = 0;
  int duplicate_ = 0;
  long long modified_ = 0;
};

// A hold on an entry with its accessors; the hold goes with the object.
class ScriptRef {
 public:
  explicit ScriptRef(ScriptEntry *entry);  // takes over one hold the caller has
  ~ScriptRef();
  ScriptRef(const ScriptRef &) = delete;
  ScriptRef &operator=(const ScriptRef &) = delete;
  ScriptEntry *Entry() const { return entry_; }
  const char *Path() const { return entry_->Path(); }
  const char *Error() const { return entry_->Error(); }
  const char *Package() const { return entry_->Package(); }
  const char *Name() const { return entry_->Name(); }
  const char *Base() const { return entry_->Base(); }
  const char *Kind() const { return entry_->Kind(); }
  const char *Description() const { return entry_->Description(); }
  const char *LocalDir() { return entry_->LocalDir(); }
  int Active() const { return entry_->Active(); }
  int Duplicate() const { return entry_->Duplicate(); }
  void SetActive(int active) { entry_->SetActive(active); }

 private:
  ScriptEntry *entry_;
};

void ScriptRelease(ScriptEntry *entry);  // one hold less; the last frees it (none: nothing)

// The entries of a kind or base (none: all), in walk order, null-terminated; the caller frees the array
// (delete[]) and releases each entry.
ScriptEntry **ScriptCatalog(const char *kindOrBase, int inactive, int duplicates, int *count);
const char *const *ScriptDirsEnv(int *count);       // ZOT_SCRIPT_DIR's folders, empty pieces dropped
const char *const *ScriptDirsStandard(int *count);  // below the install home
const char *const *ScriptDirsSet(int count, const char *const *dirs);  // replaces ZOT_SCRIPT_DIR's list
ScriptEntry *ScriptFindByPath(const char *path);    // one hold for the caller, or none
ScriptEntry *ScriptFindByName(const char *kindOrBase, const char *name);  // active, not duplicate
// Sorted by name, kind, duplicates last; valid until the next call.
ScriptRef *const *ScriptList(const char *kindOrBase, int inactive, int duplicates, int *count);
ScriptRef *ScriptRefByPath(const char *path);  // each valid until the next call of the same function
ScriptRef *ScriptRefByName(const char *kindOrBase, const char *name);
ScriptRef *ScriptRefByFile(const char *path);  // a new entry loaded outside the catalog
ScriptEntry *ScriptEntryNew(const char *path);  // loaded, not in the catalog; the caller's hold
const char *const *ScriptBaseList(int which, int *count);  // 0: all three bases, 1: Graph and Interactive Report
