// The settings file: reading the two line styles, the bracket rule, look-ups
// that start where the last one ended, and the rewrite at destruction.
//
// The rewrite never touches the old file until the new text is whole on disk:
// it goes into a temporary file made beside the file (beside a symbolic link's
// target, so the link stays), gets the old file's mode bits, is synced and then
// renamed over the old name. Any failure removes the temporary file and leaves
// the old one as it was, without a message, as a file that cannot be rewritten
// is left. A file without a write bit in its mode is read-only, also to root,
// and is never replaced.
#include "gui/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file.h"
#include "base/mem.h"

namespace {

// The line end characters make a blank line count as a comment, so it is kept and written back.
bool isCommentStart(char c) { return c == ';' || c == ' ' || c == '\n' || c == '\r'; }

// Keys that count as entries for countEntries and the walk.
bool isCounted(const std::string &key) { return key.empty() || !(isCommentStart(key[0]) || key[0] == '#'); }

// The line without its line end ("\n", or "\r\n" as a file written on Windows has it).
std::string withoutLineEnd(const std::string &line) {
  // The '\n' must go first, as the '\r' of a Windows line end stands before it.
  size_t end = line.size();
  if (end > 0 && line[end - 1] == '\n') end--;
  if (end > 0 && line[end - 1] == '\r') end--;
  return line.substr(0, end);
}

// Declared apart from its definition to carry the attribute that lets the compiler check the
// arguments against the format. The buffer holds 63 characters and the closing null; longer text
// is cut.
std::string formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char *format, ...) {
  char buffer[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The mask can be read only by setting it, so it is set to 0 and put straight back. It belongs to
// the whole process.
mode_t currentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

std::string readWhole(const std::string &path) {
  struct stat st;
  // Directories are ruled out by stat, as fopen may open one for reading. Failure gives the same
  // empty text as an empty file, which is why the constructor asks fileReadable first.
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
  FILE *in = std::fopen(path.c_str(), "r");
  if (!in) return {};
  std::string text;
  char chunk[8192];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
  std::fclose(in);
  return text;
}

bool fileReadable(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  FILE *in = std::fopen(path.c_str(), "r");
  if (!in) return false;
  std::fclose(in);
  return true;
}

}  // namespace

SettingsFile::SettingsFile() = default;

SettingsFile::SettingsFile(const char *name, const char *directory, int style) : style_(style) {
  if (!name || !directory) return;
  std::string base = name;
  std::string extension = ".ini";
  // The name is cut at its first dot: "tool.cfg" in "dir" becomes "dir/tool.cfg" in Windows style
  // and "dir/.tool" in X style, where the extension is dropped. Without a dot the extension is
  // ".ini".
  if (size_t dot = base.find('.'); dot != std::string::npos) {
    extension = base.substr(dot);
    base.resize(dot);
  }
  std::string folder = directory;
  if (!folder.empty()) folder += filSeparator();
  path_ = style_ == SETTINGS_STYLE_X ? folder + "." + base : folder + base + extension;
  hasPath_ = true;
  if (fileReadable(path_)) {
    loaded_ = 1;
    readText(readWhole(path_));
  }
  // Reading in X style goes through setString, which marks the object as modified. Without this
  // reset, merely loading a file would rewrite it at destruction.
  modified_ = 0;
}

SettingsFile::~SettingsFile() {
  if (modified_ && hasPath_) writeBack();
}

void SettingsFile::initFromLines(const char *const *lines, int count, int style) {
  style_ = style;
  hasPath_ = false;
  path_.clear();
  sections_.clear();
  // The remembered positions are indexes into the list just emptied, so they are reset with it.
  lastSection_ = cursorSection_ = -1;
  readSection_ = -1;
  for (int i = 0; lines && i < count; i++) {
    if (!lines[i]) continue;
    loaded_ = 1;
    readText(lines[i]);
  }
  // The object counts as changed when a section has entries, so the lines are written at
  // destruction if setPath has given it a path by then.
  modified_ = 0;
  for (const SettingsSection &section : sections_)
    if (!section.entries.empty()) modified_ = 1;
}

// Splits a text into lines; a last piece without a line end is ignored in Windows style.
void SettingsFile::readText(const std::string &text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      readLine(text.substr(start), false);
      break;
    }
    // The line is passed with its '\n', so readLine can look at its first character and keep
    // comments word for word.
    readLine(text.substr(start, end + 1 - start), true);
    start = end + 1;
  }
}

void SettingsFile::readLine(const std::string &line, bool ended) {
  if (style_ == SETTINGS_STYLE_X) {
    std::string body = withoutLineEnd(line);
    // The section ends at the first dot and the key at the first colon after it: "app.size: 10"
    // gives "app", "size" and "10". The value may hold more colons, and a repeated key replaces
    // the earlier value.
    size_t dot = body.find('.');
    if (dot == std::string::npos) return;
    size_t colon = body.find(':', dot + 1);
    if (colon == std::string::npos) return;
    std::string value = body.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    setString(body.substr(0, dot).c_str(), body.substr(dot + 1, colon - dot - 1).c_str(), value.c_str());
    return;
  }
  if (!ended) return;
  if (line[0] == '[') {
    size_t close = line.find(']');
    if (close == std::string::npos) {
      // A header that isn't closed turns reading off until the next good one, so its lines don't
      // land in the section before.
      readSection_ = -1;
      return;
    }
    // The name is stored with its brackets, and text after them is dropped. A header that appears
    // again continues the existing section, whose index sectionFor leaves in lastSection_.
    sectionFor(line.substr(0, close + 1));
    readSection_ = lastSection_;
    return;
  }
  if (readSection_ < 0) return;
  std::vector<SettingsEntry> &entries = sections_[size_t(readSection_)].entries;
  if (isCommentStart(line[0])) {
    // The whole line with its line end becomes the key, which toText writes back unchanged.
    entries.push_back({line, "", true});
    return;
  }
  std::string body = withoutLineEnd(line);
  size_t equals = body.find('=');
  // The first '=' divides the line, so the value may hold others. One blank is removed on each
  // side: "size = 10" gives "size" and "10". "k=" is kept with an empty value.
  if (equals == std::string::npos) return;
  if (equals + 2 == body.size() && body[equals + 1] == ' ') return;  // "k = " with nothing after
  std::string key = body.substr(0, equals);
  if (!key.empty() && key.back() == ' ') key.pop_back();
  std::string value = body.substr(equals + 1);
  if (!value.empty() && value[0] == ' ') value.erase(0, 1);
  entries.push_back({key, value});
}

char *SettingsFile::toText() const {
  std::string text;
  for (const SettingsSection &section : sections_) {
    // The bracket in the stored name decides the format for each section, not style_. The text
    // comes from memString and the caller frees it with memFree.
    if (!section.name.empty() && section.name[0] == '[') {
      text += section.name + "\n";
      for (const SettingsEntry &entry : section.entries) {
        text += entry.comment ? entry.key : entry.key + " = " + entry.value + "\n";
      }
    } else {
      for (const SettingsEntry &entry : section.entries)
        text += section.name + "." + entry.key + ": " + entry.value + "\n";
    }
  }
  return memString(text.c_str(), "SettingsFile::toText");
}

void SettingsFile::writeBack() const {
  std::string target = path_;
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char *real = fiMakeRealFile(target.c_str(), nullptr);
    if (!real) return;
    target = real;
    memFree(real, "SettingsFile::writeBack");
  }
  mode_t mode;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return;
    // Opened without truncation just to test the right to write. Renaming needs rights on the
    // directory, not on the file, so it alone would replace a file this user may not write.
    int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return;  // another's file: cannot be opened for writing
    close(probe);
    mode = st.st_mode & 07777;
  } else if (errno == ENOENT) {
    // mkstemp makes a private file, so a new one gets the mode an ordinary create would give: with
    // a mask of 022 that is 0644.
    mode = 0666 & ~currentUmask();
  } else {
    return;
  }
  char *text = toText();
  // Kept in the target's directory because rename can't move a file to another file system.
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  bool ok = fd >= 0;
  if (ok) {
    size_t length = std::strlen(text);
    ok = length < size_t(INT32_MAX) && filWrite(fd, text, int32_t(length)) == FIL_OK && fchmod(fd, mode) == 0 &&
         fsync(fd) == 0;
    // close stands first so that the descriptor is closed even after a failed write; an error from
    // close counts as a failure too.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
  }
  memFree(text, "SettingsFile::writeBack");
}

// Setters accept both "Main" and "[Main]" for the same section in Windows style. getterName adds
// brackets regardless, so look-ups need the bare name.
std::string SettingsFile::setterName(const char *section) const {
  if (style_ == SETTINGS_STYLE_X || section[0] == '[') return section;
  return std::string("[") + section + "]";
}

std::string SettingsFile::getterName(const char *section) const {
  if (style_ == SETTINGS_STYLE_X) return section;
  return std::string("[") + section + "]";
}

// From the last section found, forward, wrapping round.
SettingsSection *SettingsFile::findSection(const std::string &name) {
  int count = int(sections_.size());
  // With five sections and the last hit at 3, the order is 3, 4, 0, 1, 2. A hit moves
  // lastSection_, which removeSection and firstEntry then use as the index; a miss leaves it
  // alone.
  int start = lastSection_ >= 0 && lastSection_ < count ? lastSection_ : 0;
  for (int i = 0; i < count; i++) {
    int at = (start + i) % count;
    if (sections_[size_t(at)].name == name) {
      lastSection_ = at;
      return &sections_[size_t(at)];
    }
  }
  return nullptr;
}

SettingsSection &SettingsFile::sectionFor(const std::string &name) {
  if (SettingsSection *found = findSection(name)) return *found;
  // Adding may move the whole list in memory, so pointers and references to sections taken earlier
  // must not be used afterwards.
  sections_.push_back({name, {}, -1});
  lastSection_ = int(sections_.size()) - 1;
  return sections_.back();
}

SettingsEntry *SettingsFile::findEntry(SettingsSection &section, const std::string &key) {
  int count = int(section.entries.size());
  int start = section.lastEntry >= 0 && section.lastEntry < count ? section.lastEntry : 0;
  for (int i = 0; i < count; i++) {
    int at = (start + i) % count;
    // Comments share the list with real entries and are skipped, so a key can't match the text of
    // a comment. The hit is kept in lastEntry, on which removeKey depends.
    if (!section.entries[size_t(at)].comment && section.entries[size_t(at)].key == key) {
      section.lastEntry = at;
      return &section.entries[size_t(at)];
    }
  }
  return nullptr;
}

const char *SettingsFile::lookUp(const char *section, const char *key) {
  if (!section || !key) return nullptr;
  SettingsSection *found = findSection(getterName(section));
  if (!found) return nullptr;
  SettingsEntry *entry = findEntry(*found, key);
  // Points into the stored entry, so it holds only until that value is changed or removed.
  return entry ? entry->value.c_str() : nullptr;
}

int SettingsFile::getString(const char *section, const char *key, char *buffer, int size) {
  const char *value = lookUp(section, key);
  if (!value) return 0;
  // At most size - 1 characters are copied and then closed: "abcdef" with size 4 gives "abc" and
  // still returns 1. Without a buffer the call just tells whether the key exists.
  if (buffer && size > 0) {
    size_t n = std::min(std::strlen(value), size_t(size - 1));
    std::memcpy(buffer, value, n);
    buffer[n] = '\0';
  }
  return 1;
}

int SettingsFile::getText(const char *section, const char *key, std::string *value) {
  const char *stored = lookUp(section, key);
  if (!stored) return 0;
  if (value) *value = stored;
  return 1;
}

int SettingsFile::setString(const char *section, const char *key, const char *value) {
  if (!section || !key) return 0;
  SettingsSection &target = sectionFor(setterName(section));
  if (SettingsEntry *entry = findEntry(target, key)) {
    // A null value is stored as an empty one; it does not remove the key.
    entry->value = value ? value : "";
  } else {
    target.entries.push_back({key, value ? value : ""});
    target.lastEntry = int(target.entries.size()) - 1;
  }
  modified_ = 1;
  return 1;
}

int SettingsFile::getInt(const char *section, const char *key, int &value) {
  const char *stored = lookUp(section, key);
  if (!stored) return 0;
  long number = std::strtol(stored, nullptr, 10);
  // Clamped, as a plain cast could turn a large number into an unrelated one. Text that doesn't
  // start with a number gives 0 with a return of 1, and "12px" gives 12.
  value = int(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
  return 1;
}

int SettingsFile::setInt(const char *section, const char *key, int value) {
  return setString(section, key, formatted("%d", value).c_str());
}

int SettingsFile::getLong(const char *section, const char *key, long &value) {
  const char *stored = lookUp(section, key);
  if (!stored) return 0;
  value = std::strtol(stored, nullptr, 10);
  return 1;
}

int SettingsFile::setLong(const char *section, const char *key, long value) {
  return setString(section, key, formatted("%ld", value).c_str());
}

int SettingsFile::getFloat(const char *section, const char *key, double &value) {
  const char *stored = lookUp(section, key);
  if (!stored) {
    // The caller's default is rounded as if it had been stored and read back, so 0.12345 becomes
    // 0.123 and both paths give the same precision.
    if (section && key) value = std::strtod(formatted("%.3f", value).c_str(), nullptr);
    return 0;
  }
  value = std::strtod(stored, nullptr);
  return 1;
}

int SettingsFile::setFloat(const char *section, const char *key, double value) {
  return setString(section, key, formatted("%.3f", value).c_str());
}

int SettingsFile::removeKey(const char *section, const char *key) {
  if (!section || !key) return 0;
  SettingsSection *found = findSection(setterName(section));
  if (!found || !findEntry(*found, key)) return 0;
  // findEntry has just set lastEntry to the key's index. Later entries move down by one, so that
  // index is dropped and a running walk is ended.
  found->entries.erase(found->entries.begin() + found->lastEntry);
  found->lastEntry = -1;
  cursorSection_ = -1;
  modified_ = 1;
  return 1;
}

int SettingsFile::removeSection(const char *section) {
  if (!section) return 0;
  if (!findSection(setterName(section))) return 0;
  // findSection left the index in lastSection_. The sections behind it shift, so both remembered
  // positions are reset.
  sections_.erase(sections_.begin() + lastSection_);
  lastSection_ = -1;
  cursorSection_ = -1;
  modified_ = 1;
  return 1;
}

int SettingsFile::countEntries(const char *section) {
  if (!section) return 0;
  SettingsSection *found = findSection(getterName(section));
  // A missing section gives -1, while one that has nothing but comments gives 0.
  if (!found) return -1;
  int count = 0;
  for (const SettingsEntry &entry : found->entries) count += isCounted(entry.key);
  return count;
}

const SettingsEntry *SettingsFile::firstEntry(const char *section) {
  cursorSection_ = -1;
  if (!section || !findSection(getterName(section))) return nullptr;
  cursorSection_ = lastSection_;
  // Stands before the first entry because nextEntry moves on before it looks.
  cursorEntry_ = -1;
  return nextEntry();
}

const SettingsEntry *SettingsFile::nextEntry() {
  if (cursorSection_ < 0 || cursorSection_ >= int(sections_.size())) return nullptr;
  const std::vector<SettingsEntry> &entries = sections_[size_t(cursorSection_)].entries;
  while (++cursorEntry_ < int(entries.size()))
    if (isCounted(entries[size_t(cursorEntry_)].key)) return &entries[size_t(cursorEntry_)];
  // Ends the walk, so further calls give null until firstEntry starts again. There is one walk per
  // object, and starting another replaces it.
  cursorSection_ = -1;
  return nullptr;
}

void SettingsFile::setPath(const char *path) {
  // Sets just where the destructor writes, reading nothing; null means the settings are not
  // written at all.
  hasPath_ = path != nullptr;
  path_ = path ? path : "";
}
