// Sectioned key/value text: the per-user preferences file and the project's
// user-tool list. The text keeps its order and comment lines, so a file edited
// by hand survives being read and written again. Getters keep the caller's
// value when a key is missing; the file is written back only by the
// destructor, and only when something was set or removed.
//
// Windows style (1): "[SECTION]" heads, then "key = value" lines; section names
// are stored with their brackets. X style (0): "section.key: value" lines.
// Setters and removals take a name that begins with "[" as it is and bracket
// any other; getters always bracket. A null section or key does nothing.
#pragma once

#include <string>
#include <vector>

enum { SETTINGS_STYLE_X = 0, SETTINGS_STYLE_WINDOWS = 1 };

struct SettingsEntry {
  std::string key;    // a comment entry's key is its whole line, line end included
  std::string value;  // empty for a comment entry
  bool comment = false;  // a line kept as read: ";...", a blank first, or an empty line
};

struct SettingsSection {
  std::string name;  // as stored: "[S]" in Windows style
  std::vector<SettingsEntry> entries;
  int lastEntry = -1;  // where the next key look-up starts
};

class SettingsFile {
 public:
  SettingsFile();  // empty, no path, Windows style; fill with initFromLines
  // Reads "<directory>/<name>[.ini]" (Windows) or "<directory>/.<name>" (X); a null name or
  // directory gives no path.
  SettingsFile(const char *name, const char *directory, int style);
  ~SettingsFile();  // rewrites the file when modified and it has a path
  SettingsFile(const SettingsFile &) = delete;
  SettingsFile &operator=(const SettingsFile &) = delete;

  // Each line ends in its line end; a piece without one is ignored, null elements skipped.
  void initFromLines(const char *const *lines, int count, int style);
  char *toText() const;  // the whole content in file form; the caller frees it (memFree)

  // The value into buffer (cut at size - 1 characters); 1 when found, else 0 and buffer unchanged.
  int getString(const char *section, const char *key, char *buffer, int size);
  int getText(const char *section, const char *key, std::string *value);  // the whole value; 0 when missing
  int setString(const char *section, const char *key, const char *value);  // null value stores ""
  int getInt(const char *section, const char *key, int &value);  // missing: value kept
  int setInt(const char *section, const char *key, int value);
  int getLong(const char *section, const char *key, long &value);
  int setLong(const char *section, const char *key, long value);
  int getFloat(const char *section, const char *key, double &value);  // missing: rounded to 3 places
  int setFloat(const char *section, const char *key, double value);
  int removeKey(const char *section, const char *key);  // 1 when it existed
  int removeSection(const char *section);
  // Entries whose key begins with none of ";", blank, line end, "#"; -1 for a missing section (0 for null).
  int countEntries(const char *section);
  // A walk over the same entries; null at the end. Valid until the content changes.
  const SettingsEntry *firstEntry(const char *section);
  const SettingsEntry *nextEntry();

  void setPath(const char *path);  // null clears it
  const char *path() const { return hasPath_ ? path_.c_str() : nullptr; }
  int isLoaded() const { return loaded_; }
  int isModified() const { return modified_; }
  int style() const { return style_; }

 private:
  SettingsSection *findSection(const std::string &name);
  SettingsSection &sectionFor(const std::string &name);
  SettingsEntry *findEntry(SettingsSection &section, const std::string &key);
  std::string setterName(const char *section) const;
  std::string getterName(const char *section) const;
  const char *lookUp(const char *section, const char *key);
  void readText(const std::string &text);
  void readLine(const std::string &line, bool ended);
  void writeBack() const;

  std::string path_;
  bool hasPath_ = false;
  int style_ = SETTINGS_STYLE_WINDOWS;
  int loaded_ = 0;
  std::vector<SettingsSection> sections_;
  int modified_ = 0;
  int cursorSection_ = -1;  // firstEntry / nextEntry
  int cursorEntry_ = -1;
  int lastSection_ = -1;   // where the next section look-up starts
  int readSection_ = -1;   // the section being read; -1 before the first valid head
};
