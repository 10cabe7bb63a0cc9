// The table lives for one main file; definitions made before any file is
// read wait in the pending list and seed every table. Each file being read
// has a record; with include caching on, an include's record keeps the
// definitions it made so a later main file can replay them without reading
// the file again.
#include "analyse_c/pp/macro.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <unordered_map>

#include "analyse_c/host_messages.h"
#include "base/datetime.h"
#include "base/debug.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/text_index.h"
#include "qdb/index/open_database.h"
#include "qdb/lex/token_classes.h"

namespace {

void noPosition(const char **fileName, int *line) {
  if (fileName) *fileName = nullptr;
  if (line) *line = 0;
}

// Until the preprocessor hands over its own: no file open, no operator answers.
MacroReaderOps reader = {noPosition, [](const char *, const char *) { return 0; },
                         [](const char *) { return 1; }, [](const char *) { return 0; }};

using Defn = std::shared_ptr<MacroDefn>;

struct MacroFile;

// Every name the table, a reading's steps or the include cache met, once: a macro's slot in the table of the
// main file being read, its latest change and a trial's overlay are fields of its record, so that following
// a kept reading's steps costs no hashing of names.
struct Name {
  std::string text;
  Defn definition;          // in the table (null: not defined)
  uint64_t lastChange = 0;  // the change count of its latest define, undefine or replay, 0: none
  bool touched = false;     // listed in the table's names
  bool overlaid = false;    // a trial's overlay holds it (overlay null: removed)
  Defn overlay;
  std::vector<MacroFile *> readings;  // as a path: the include cache's records of it, oldest first
};

// The pool: records at fixed places (the table, the steps and the cache point at them), found by text.
std::deque<Name> names;
TextIndex nameIndex;

Name *known(std::string_view text, uint32_t textHash) {
  int32_t at = nameIndex.find(text, textHash, [](uint32_t n) -> const std::string & { return names[n].text; });
  return at < 0 ? nullptr : &names[size_t(at)];
}

Name *known(std::string_view text) { return known(text, TextIndex::hash(text)); }

Name *intern(std::string_view text) {
  uint32_t textHash = TextIndex::hash(text);
  if (Name *found = known(text, textHash)) return found;
  nameIndex.add(textHash, uint32_t(names.size()));
  names.emplace_back().text = text;
  return &names.back();
}

void namesClear() {
  names.clear();
  nameIndex.clear();
}

// One step of an included file's reading, in the order it happened: a definition, a removal, a macro its
// conditionals looked up with the definition found (null: undefined), or an include (by path: the include
// cache chooses its reading afresh each time the includer is taken, under the macros in force then).
struct Step {
  enum Kind : uint8_t { DEFINE, UNDEFINE, TESTED, INCLUDE } kind;
  Name *name;  // the macro, or the included path
  Defn definition;
};

struct MacroFile {
  uint64_t variant = 0;  // handle of a record the include cache keeps, else 0
  int generation = 0;    // the main file that read or last took it
  Name *path = nullptr;  // the file's name
  int cplusplus = 0;
  std::shared_ptr<MacroFile> parent;
  // With caching: the file's own steps. A later include may take them only while each lookup finds what it
  // found then, and each nested include finds a reading of its own that holds.
  std::vector<Step> steps;
  std::unordered_map<const Name *, uint64_t> testedAt;  // the change count at each name's last lookup step
  // The lookups of names nothing had set since the file began, as found then: checked first, against the
  // macros where the include is, they turn most readings that cannot hold away before their steps are tried.
  std::vector<std::pair<Name *, Defn>> fromOutside;
  uint64_t began = 0;
};

struct Switches {
  int check = 0, define = 0, expandLine = 0, expand = 0, expand2 = 0, expand3 = 0, file = 0, ref = 0;
};

// Definitions given before a main file is read; a language other than 0 limits one to the units of that
// language (1 C, 2 C++), as a compiler configuration's two sides are.
struct Pending {
  Defn defn;
  int language = 0;
};
std::vector<Pending> pending;
int pendingLanguage = 0;  // the language of the definitions being entered
// The definitions that seed a main file's table, made once from the pending list for each language of unit
// (C, C++): every main file's table starts from the same definitions, their tokens made once for the run.
struct Seed {
  bool made = false;
  std::vector<std::pair<Name *, Defn>> entries;
};
Seed seeds[2];

void seedsDrop() {
  for (Seed &seed : seeds) seed = Seed();
}
// The table of the main file being read: the names' definitions, and the names whose definition or latest
// change is set, cleared when the main file ends.
bool tableOpen = false;
std::vector<Name *> tableNames;
std::shared_ptr<MacroFile> current;
int generation = 0;
// With caching: the records the include cache keeps, by handle (a file read several ways has several), and
// each path's records (Name::readings). A record let go is dropped: nothing refers to it.
bool caching = false;
std::unordered_map<uint64_t, std::shared_ptr<MacroFile>> kept;
uint64_t lastVariant = 0;
std::set<std::string> definitionFilesOpen;  // against a file that names itself
Switches trace;
bool debugRead = false;
// Conditionals' lookups are steps of the included file being read; every define, undefine and replayed
// definition counts one change, and the table's names keep the count of their latest.
bool conditionLookups = false;
uint64_t changes = 0;

// The names ever given a definition in this run, by a sketch of their text: most identifiers read are no
// macro, and a clear bit says so without hashing the whole name. Bits are never cleared; a set bit only
// sends the name on to the table.
class DefinedSketch {
 public:
  void add(std::string_view name) {
    uint32_t at = slot(name);
    bits_[at >> 6] |= uint64_t(1) << (at & 63);
  }
  bool mayHave(std::string_view name) const {
    uint32_t at = slot(name);
    return (bits_[at >> 6] >> (at & 63)) & 1;
  }

 private:
  static constexpr uint32_t kBits = 1u << 17;
  static uint32_t slot(std::string_view name) { return TextIndex::quickHash(name.data(), name.size()) & (kBits - 1); }
  std::array<uint64_t, kBits / 64> bits_{};
};

DefinedSketch definedSketch;

void touch(Name *name) {
  if (name->touched) return;
  name->touched = true;
  tableNames.push_back(name);
}

void setDefinition(Name *name, const Defn &definition) {
  if (definition) definedSketch.add(name->text);
  name->definition = definition;
  touch(name);
}

void changed(Name *name) {
  if (!caching) return;
  name->lastChange = ++changes;
  touch(name);
}

uint64_t changeOf(const Name *name) { return name->lastChange; }

void tableClose() {
  for (Name *name : tableNames) {
    name->definition.reset();
    name->lastChange = 0;
    name->touched = false;
  }
  tableNames.clear();
  tableOpen = false;
}

void forgetChanges() {
  for (Name *name : tableNames) name->lastChange = 0;
}

// Steps are kept for included files only: a main file is never taken from the cache.
MacroFile *recording() { return caching && current && current->parent ? current.get() : nullptr; }

// A lookup is a step unless the file looked the name up before and nothing changed it since.
void noteTested(Name *name, const Defn &found) {
  MacroFile *file = recording();
  if (!file) return;
  auto [at, first] = file->testedAt.try_emplace(name, changes);
  if (!first) {
    if (changeOf(name) <= at->second) return;
    at->second = changes;
  }
  file->steps.push_back({Step::TESTED, name, found});
  if (changeOf(name) < file->began) file->fromOutside.emplace_back(name, found);
}

bool sameDefinition(const Defn &a, const Defn &b) { return a == b || (a && b && a->text == b->text); }


// The characters normalising looks at: blanks, line ends, backslashes and quotes; the rest is copied in runs.
struct NormalisingChars {
  bool stops[256] = {};
  NormalisingChars() {
    for (unsigned char c : {' ', '\t', '\n', '\\', '"', '\'', '\0'}) stops[c] = true;
  }
};

// Blank runs become one blank (none at a line start), a backslash-newline a newline, strings unchanged.
std::string normalised(const char *text) {
  static const NormalisingChars chars;
  std::string out;
  out.reserve(strlen(text));
  bool lineEmpty = true;
  for (const char *p = text; *p;) {
    const char *run = p;
    while (!chars.stops[static_cast<unsigned char>(*p)]) p++;
    if (p != run) {
      out.append(run, size_t(p - run));
      lineEmpty = false;
      continue;
    }
    char c = *p;
    if (c == ' ' || c == '\t') {
      while (*p == ' ' || *p == '\t') p++;
      if (!lineEmpty) out += ' ';
      continue;
    }
    if (c == '\\' && (p[1] == '\n' || (p[1] == '\r' && p[2] == '\n'))) {
      p += p[1] == '\r' ? 3 : 2;
      if (!lineEmpty) out += '\n';
      lineEmpty = true;
      continue;
    }
    if (c == '\n') {
      if (!lineEmpty) out += '\n';
      lineEmpty = true;
      p++;
      continue;
    }
    if (c == '"' || c == '\'') {
      const char *start = p++;
      while (*p && *p != c) {
        if (*p == '\\' && p[1]) p++;
        p++;
      }
      if (*p) p++;
      out.append(start, size_t(p - start));
      lineEmpty = false;
      continue;
    }
    out += c;  // a backslash that continues no line
    lineEmpty = false;
    p++;
  }
  return out;
}

Defn parseDefinition(const char *text, int equalsForm, int project) {
  auto d = std::make_shared<MacroDefn>();
  d->text = normalised(text);
  d->project = project;
  size_t at = 0;
  const std::string &t = d->text;
  if (at < t.size() && t[at] == ' ') at++;
  size_t nameStart = at;
  if (at < t.size()) at++;
  while (at < t.size() && lexerIsIdentPart(t[at])) at++;
  d->name = t.substr(nameStart, at - nameStart);
  size_t valueAt = at;
  if (at < t.size() && t[at] == '(') {
    size_t close = t.find(')', at);
    d->functionLike = true;
    std::string list = t.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
    for (char c : list)
      if (c != ' ' && c != '\n') d->paramList += c;
    size_t start = 0;
    for (;;) {
      size_t comma = d->paramList.find(',', start);
      d->params.push_back(d->paramList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    std::string &last = d->params.back();
    if (last.size() >= 3 && last.compare(last.size() - 3, 3, "...") == 0) {
      d->variadic = true;
      last = last.size() == 3 ? "__VA_ARGS__" : last.substr(0, last.size() - 3);
    }
    if (close == std::string::npos) return d;  // no value
    valueAt = close + 1;
  }
  at = valueAt;
  if (at < t.size() && t[at] == ' ') at++;
  if (equalsForm && at < t.size() && t[at] == '=') {
    d->text[at] = ' ';
    at++;
    if (at < t.size() && t[at] == ' ') at++;
  }
  d->value = t.substr(std::min(at, t.size()));
  d->hasValue = at < t.size();
  return d;
}

void enter(const Defn &d) {
  if (tableOpen) {
    Name *name = intern(d->name);
    setDefinition(name, d);
    changed(name);
    if (MacroFile *file = recording()) file->steps.push_back({Step::DEFINE, name, d});
  } else {
    pending.push_back({d, pendingLanguage});
    seedsDrop();
  }
}

void traceDefine(const MacroDefn &d) {
  if (!trace.define) return;
  debugPrint(stdout, "Macro: Define '%s'", d.name.c_str());
  if (d.functionLike) debugPrint(stdout, " (%s)", d.paramList.c_str());
  debugPrint(stdout, " = '%s'\n", d.value.c_str());
}

// Reads a definition or undefinition file: one entry per line.
void readDefinitionFile(const char *fileName, int project, bool undefine) {
  if (!fileName) return;
  const char *absolute = qdb_pAbsoluteName(fileName);
  std::string name = absolute ? absolute : fileName;
  if (definitionFilesOpen.count(name)) {
    qorcMsgMacroFileError(name.c_str());
    return;
  }
  char *content = filLoad(name.c_str());
  if (!content) {
    qorcMsgMacroFileError(name.c_str());
    return;
  }
  std::string text = content;
  memFree(content, "filLoad");
  definitionFilesOpen.insert(name);
  std::string clean;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
      i++;
      continue;
    }
    clean += text[i];
  }
  if (clean.empty() || clean.back() != '\n') clean += '\n';
  const char *word = undefine ? "#undef" : "#define";
  size_t start = 0;
  while (start < clean.size()) {
    size_t end = clean.find('\n', start);
    std::string line = clean.substr(start, end - start);
    start = end + 1;
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos) continue;
    size_t wordLength = strlen(word);
    if (line.compare(at, wordLength, word) == 0 && (at + wordLength == line.size() || line[at + wordLength] == ' ' ||
                                                    line[at + wordLength] == '\t')) {
      at = line.find_first_not_of(" \t", at + wordLength);
      if (at == std::string::npos) continue;
    }
    std::string entry = line.substr(at);
    if (undefine)
      macroUndefine(entry.c_str());
    else
      macroDefine(entry.c_str(), 1, project);
  }
  definitionFilesOpen.erase(name);
}

bool predefinedValue(std::string_view name, std::string *value) {
  if (!current || name.size() < 2 || name[0] != '_' || name[1] != '_') return false;
  if (name == "__QORC__") {
    if (value) *value = "1";
    return true;
  }
  if (name == "__LINE__") {
    int line = 0;
    reader.currentPosition(nullptr, &line);
    if (value) *value = std::to_string(line);
    return true;
  }
  if (name == "__FILE__") {
    const char *file = nullptr;
    reader.currentPosition(&file, nullptr);
    if (value) *value = std::string("\"") + (file ? file : "") + "\"";
    return true;
  }
  if (name == "__DATE__" || name == "__TIME__") {
    if (value) {
      TimeDate now;
      timeNow(&now);
      char *text = name == "__DATE__" ? timeStrFixed3(&now) : timeStrFixed4(&now);
      *value = std::string("\"") + (text ? text : "") + "\"";
      memFree(text, "time");
    }
    return true;
  }
  if (name == "__STDC__" && !current->cplusplus) {
    if (value) *value = "1";
    return true;
  }
  if (name == "__cplusplus" && current->cplusplus) {
    if (value) *value = "1";
    return true;
  }
  return false;
}

// The #if operators that take an unexpanded operand, compared as views: most names asked differ in length.
bool lineOperatorName(std::string_view name) {
  static constexpr std::string_view names[] = {"__has_include",   "__has_include_next", "__has_attribute",
                                               "__has_builtin",   "__has_c_attribute",  "__has_cpp_attribute"};
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// Defined without a definition in the table: a predefined name or an #if operator.
bool definedBeyondTable(std::string_view name) { return predefinedValue(name, nullptr) || lineOperatorName(name); }

class TableLookup : public MacroLookup {
 public:
  const MacroDefn *find(std::string_view name) override {
    if (!tableOpen) return nullptr;
    bool noted = conditionLookups && recording();
    if (!noted && !definedSketch.mayHave(name)) return nullptr;
    Name *entry = known(name);
    MacroDefn *found = entry ? entry->definition.get() : nullptr;
    if (noted) noteTested(entry ? entry : intern(name), entry ? entry->definition : nullptr);
    return found;
  }
  bool predefined(std::string_view name, std::string *value) override { return predefinedValue(name, value); }
  bool defined(std::string_view name) override {
    return find(name) || definedBeyondTable(name);
  }
  bool isLineOperator(std::string_view name) override {
    return lineOperatorName(name);
  }
  int lineOperator(std::string_view name, const std::string &operand) override {
    return reader.lineOperator(std::string(name).c_str(), operand.c_str());
  }
};

TableLookup lookup;

// Whether a kept reading of a path can be taken now, without reading the file: its steps are followed over
// the table without changing it (the changes go into an overlay), each lookup must find what it found then,
// and each nested include must find a reading of its own that holds (or be skipped as the preprocessor
// skips it: a file still open, or marked to be read once). The readings taken, outermost first, are the plan.
class Trial {
 public:
  Trial() = default;
  Trial(const Trial &) = delete;
  Trial &operator=(const Trial &) = delete;
  ~Trial() {
    for (Name *name : overlaid_) {
      name->overlaid = false;
      name->overlay.reset();
    }
  }
  bool include(Name *path) {
    // A reading that reaches its own path again (a wrapper header whose #include_next finds the wrapper
    // itself) is skipped there, as the preprocessor skips a file still open: trying the path's readings
    // again would only nest the same trial deeper, once for every reading at every level.
    if (std::find(open_.begin(), open_.end(), path) != open_.end()) return true;
    // The readings taken in this main file first: a file included again mostly reads as it did.
    for (int pass = 0; pass < 2; pass++)
      for (MacroFile *file : path->readings) {
        // A reading still open (its file includes itself) is not complete.
        if (file->parent || (file->generation >= generation) != (pass == 0)) continue;
        // A header reads differently in C and C++ (__cplusplus, keywords): only a reading of the
        // unit's language is taken.
        if (current && file->cplusplus != current->cplusplus) continue;
        if (!outsideHolds(*file)) continue;
        size_t undoMark = undo_.size(), planMark = plan_.size();
        plan_.push_back(file);
        if (holds(*file)) return true;
        rollBack(undoMark);
        plan_.resize(planMark);
      }
    return isOpen(path) || reader.onceCheck(path->text.c_str());
  }
  // The table as the plan leaves it.
  void apply() {
    if (!tableOpen) return;
    for (Name *name : overlaid_) {
      if (!name->overlaid) continue;  // set, then rolled back
      name->overlaid = false;
      setDefinition(name, name->overlay);
      name->overlay.reset();
      changed(name);
    }
  }
  const std::vector<MacroFile *> &plan() const { return plan_; }

 private:
  // Nesting as deep as the preprocessor allows files to be open.
  static constexpr size_t kDepth = 200;

  bool outsideHolds(const MacroFile &file) const {
    for (const auto &[name, found] : file.fromOutside)
      if (!sameDefinition(now(name), found)) return false;
    return true;
  }
  bool holds(const MacroFile &file) {
    if (open_.size() >= kDepth) return false;
    open_.push_back(file.path);
    for (const Step &step : file.steps) {
      bool ok = true;
      switch (step.kind) {
        case Step::TESTED: ok = sameDefinition(now(step.name), step.definition); break;
        case Step::DEFINE: set(step.name, step.definition); break;
        case Step::UNDEFINE: set(step.name, nullptr); break;
        case Step::INCLUDE: ok = include(step.name); break;
      }
      if (!ok) {
        open_.pop_back();
        return false;
      }
    }
    open_.pop_back();
    return true;
  }
  bool isOpen(const Name *path) const {
    for (const Name *name : open_)
      if (name == path) return true;
    return !reader.notOpen(path->text.c_str());
  }
  static const Defn &now(const Name *name) {
    static const Defn none;
    if (name->overlaid) return name->overlay;
    return tableOpen ? name->definition : none;  // no main file open: nothing defined
  }
  void set(Name *name, const Defn &definition) {
    undo_.push_back({name, name->overlaid, name->overlay});
    if (!name->overlaid) overlaid_.push_back(name);
    name->overlaid = true;
    name->overlay = definition;
  }
  void rollBack(size_t mark) {
    while (undo_.size() > mark) {
      Undo &u = undo_.back();
      u.name->overlaid = u.had;
      u.name->overlay = std::move(u.before);
      undo_.pop_back();
    }
  }

  struct Undo {
    Name *name;
    bool had;
    Defn before;
  };
  std::vector<Name *> overlaid_;  // every name set in the overlay, in the order first set
  std::vector<Undo> undo_;
  std::vector<MacroFile *> plan_;
  std::vector<const Name *> open_;
};

}  // namespace

void macro_debugInit() {
  if (debugRead) return;
  debugRead = true;
  debugSwitch("macro", "check", DEBUG_BOOL, &trace.check);
  debugSwitch("macro", "define", DEBUG_BOOL, &trace.define);
  debugSwitch("macro", "expandline", DEBUG_BOOL, &trace.expandLine);
  debugSwitch("macro", "expand", DEBUG_BOOL, &trace.expand);
  debugSwitch("macro", "expand2", DEBUG_BOOL, &trace.expand2);
  debugSwitch("macro", "expand3", DEBUG_BOOL, &trace.expand3);
  debugSwitch("macro", "file", DEBUG_BOOL, &trace.file);
  debugSwitch("macro", "ref", DEBUG_BOOL, &trace.ref);
  if (trace.expand3) trace.expand2 = 1;
  if (trace.expand2) trace.expand = 1;
}

void macroInit() {
  pending.clear();
  seedsDrop();
  generation = 0;
}

void macroFinish() {
  while (current) macroFileEnd();
  pending.clear();
  seedsDrop();
  tableClose();
  macroSetCacheInclude(0);
  if (kept.empty()) namesClear();
}

void macroDefine(const char *text, int equalsForm, int project) {
  if (!text || !*text) return;
  if (text[0] == '#') {
    macroAssert(text, project);
    return;
  }
  if (text[0] == '@') {
    std::string name = text + 1;
    if (!name.empty() && name.back() == '=') name.pop_back();
    macroDefineFile(name.c_str(), project);
    return;
  }
  Defn d = parseDefinition(text, equalsForm, project);
  if (d->name.empty()) return;
  enter(d);
  traceDefine(*d);
}

void macroDefineLanguage(const char *text, int language) {
  pendingLanguage = language;
  macroDefine(text, 1, 1);
  pendingLanguage = 0;
}

void macroAssert(const char *text, int project) {
  if (!text || !*text) return;
  auto d = std::make_shared<MacroDefn>();
  d->name = text;
  if (!d->name.empty() && d->name.back() == '=') d->name.pop_back();
  d->text = d->name;
  d->value = "1";
  d->hasValue = true;
  d->project = project;
  enter(d);
  traceDefine(*d);
}

void macroDefineFile(const char *fileName, int project) { readDefinitionFile(fileName, project, false); }
void macroUndefineFile(const char *fileName) { readDefinitionFile(fileName, 0, true); }

void macroUndefine(const char *text) {
  if (!text) return;
  const char *p = text;
  while (*p == ' ' || *p == '\t') p++;
  const char *end = p;
  while (*end && *end != ' ' && *end != '\t') end++;
  std::string name(p, size_t(end - p));
  if (name.empty()) return;
  if (name[0] == '@') {
    macroUndefineFile(name.c_str() + 1);
    return;
  }
  if (trace.define) debugPrint(stdout, "Macro: Undefine '%s'\n", name.c_str());
  if (tableOpen) {
    Name *entry = intern(name);
    setDefinition(entry, nullptr);
    changed(entry);
    if (MacroFile *file = recording()) file->steps.push_back({Step::UNDEFINE, entry, nullptr});
    return;
  }
  std::erase_if(pending, [&](const Pending &p) { return p.defn->name == name; });
  seedsDrop();
}

void macroSetCacheInclude(int on) {
  if (!on && caching) {
    for (auto &[variant, file] : kept) file->path->readings.clear();
    kept.clear();
    forgetChanges();
  }
  caching = on != 0;
}

int macroCheckDefined(const char *name) {
  int yes = name && lookup.defined(name) ? 1 : 0;
  if (trace.check) debugPrint(stdout, "Macro: CheckDefined '%s' -> %s\n", name ? name : "", yes ? "True" : "False");
  return yes;
}

int macroCheckUndefined(const char *name) {
  int yes = name && lookup.defined(name) ? 0 : 1;
  if (trace.check) debugPrint(stdout, "Macro: CheckUndefined '%s' -> %s\n", name ? name : "", yes ? "True" : "False");
  return yes;
}

int macroCheckDefinedProj(const char *name, const char **value) {
  const MacroDefn *d = name ? lookup.find(name) : nullptr;
  int yes = d && d->project ? 1 : 0;
  if (value) *value = yes ? d->value.c_str() : nullptr;
  if (trace.check) debugPrint(stdout, "Macro: CheckDefinedProj '%s' -> %s\n", name ? name : "", yes ? "True" : "False");
  return yes;
}

int macroCheckDefinedAndProj(const char *name, int *project, const char **value) {
  const MacroDefn *d = name ? lookup.find(name) : nullptr;
  int yes = name && (d || definedBeyondTable(name)) ? 1 : 0;
  if (trace.check) debugPrint(stdout, "Macro: CheckDefined '%s' -> %s\n", name ? name : "", yes ? "True" : "False");
  if (!yes) return 0;
  *project = d && d->project ? 1 : 0;
  *value = *project ? d->value.c_str() : nullptr;
  if (trace.check)
    debugPrint(stdout, "Macro: CheckDefinedProj '%s' -> %s\n", name ? name : "", *project ? "True" : "False");
  return 1;
}

int macro_lookupSystem(const char *name, char **value) {
  std::string v;
  if (!name || !predefinedValue(name, value ? &v : nullptr)) {
    if (value) *value = nullptr;
    return 0;
  }
  if (value) *value = memString(v.c_str(), "macro");
  return 1;
}

void macroFileBegin(const char *fileName, int cplusplus) {
  if (!current) generation++;
  auto file = std::make_shared<MacroFile>();
  file->generation = generation;
  file->path = intern(fileName ? fileName : "");
  file->cplusplus = cplusplus;
  file->parent = current;
  file->began = ++changes;
  if (trace.file) debugPrint(stdout, "Mem: FileAlloc '%s'\n", file->path->text.c_str());
  current = file;
  if (!tableOpen) {
    tableOpen = true;
    Seed &seed = seeds[cplusplus ? 1 : 0];
    if (!seed.made) {
      for (const Pending &p : pending) {
        if (p.language && p.language != (cplusplus ? 2 : 1)) continue;
        Defn again = parseDefinition(p.defn->text.c_str(), 0, 1);
        if (again->name.empty()) continue;
        seed.entries.emplace_back(intern(again->name), again);
        definedSketch.add(again->name);
      }
      seed.made = true;
    }
    // The seeds' names went into the sketch when the seed was made.
    for (const auto &[name, definition] : seed.entries) {
      name->definition = definition;
      touch(name);
    }
  }
}

void macroFileEnd() {
  if (!current) return;
  std::shared_ptr<MacroFile> done = current;
  current = done->parent;
  done->parent.reset();
  done->testedAt.clear();
  if (trace.file) debugPrint(stdout, "Mem: FileFree '%s' [ref #%ld]\n", done->path->text.c_str(), long(done.use_count() - 1));
  if (!current) tableClose();
}

void macroConditionLookups(int on) { conditionLookups = on != 0; }

void macroIncludeStep(const char *path) {
  if (MacroFile *file = recording()) file->steps.push_back({Step::INCLUDE, intern(path ? path : ""), nullptr});
}

uint64_t macroFileKeep() {
  if (!caching || !current || !current->parent) return 0;
  if (!current->variant) {
    current->variant = ++lastVariant;
    kept[current->variant] = current;
    current->path->readings.push_back(current.get());
  }
  return current->variant;
}

void macroFileLetGo(uint64_t variant) {
  auto found = kept.find(variant);
  if (found == kept.end()) return;
  std::erase(found->second->path->readings, found->second.get());
  kept.erase(found);
}

int macroFileTake(const char *path, std::vector<uint64_t> *taken) {
  if (taken) taken->clear();
  if (!caching || !path) return 0;
  Name *name = known(path);
  if (!name || name->readings.empty()) return 0;
  Trial trial;
  if (!trial.include(name) || trial.plan().empty()) return 0;
  trial.apply();
  for (MacroFile *file : trial.plan()) {
    file->generation = generation;
    if (taken) taken->push_back(file->variant);
  }
  return 1;
}

bool macroExpandAt(const char **cursor, MacroRefSink *sink, std::string *out) {
  const char *start = *cursor;
  bool done = macroEngineExpand(lookup, cursor, sink, out);
  if (trace.expand && done)
    debugPrint(stdout, "Macro: Expand '%.*s' -> '%s'\n", int(*cursor - start), start, out->c_str());
  return done;
}

bool macroIsDefinedName(const char *name, size_t length) {
  std::string_view n(name, length);
  return lookup.find(n) || predefinedValue(n, nullptr);
}

char *macroExpand(const char **cursor, MacroRefSink *sink) {
  std::string out;
  if (!cursor || !*cursor || !macroExpandAt(cursor, sink, &out)) return nullptr;
  return memString(out.c_str(), "macro");
}

char *macroExpandLine(const char *text, MacroRefSink *sink, int assertTests) {
  bool changed = false;
  std::string out = macroEngineExpandLine(lookup, text ? text : "", sink, assertTests != 0, &changed);
  if (trace.expandLine) {
    if (changed)
      debugPrint(stdout, "Macro: ExpandLine '%s' -> '%s'\n", text ? text : "", out.c_str());
    else
      debugPrint(stdout, "Macro: ExpandLine '%s' [NONE]\n", text ? text : "");
  }
  return memString(out.c_str(), "macro");
}

void macroRefLine(const char *text, MacroRefSink *sink, int assertTests) {
  memFree(macroExpandLine(text, sink, assertTests), "macro");
}

void macroReaderOpsSet(const MacroReaderOps &ops) { reader = ops; }

int pp_lineOperatorDefined(const char *name) { return name && lineOperatorName(name) ? 1 : 0; }
