// The .ali reader: the U, W, D and X records, and the entity lines of the X sections
// ("line type column [*] name [suffixes] references", continued on lines beginning ". ").
#include "tests/ada/gnat_xref.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/base/test_support.h"

// Reads gcc's .ali text into units and cross-reference entities, and runs gcc to produce that
// text. GnatXref::add walks a text line by line and passes entity and continuation lines to a
// Reader, which holds what carries over between lines: the D files, the section, the current
// entity and the file of the last reference. Entities from several texts merge by position.
// gnatCheck must have filled a folder before gnatReadFolder can load it.
extern char **environ;

namespace {

std::string lower(std::string s) {
  for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> words(const std::string &line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A unit name of a U, W or D record without its "%s" or "%b".
std::string bareUnit(const std::string &name) {
  const size_t percent = name.find('%');
  return lower(percent == std::string::npos ? name : name.substr(0, percent));
}

// Leaves at on the first character after the digits, so callers can test the separator there.
// Without a digit it returns false, with value 0 and at unmoved.
bool readNumber(const std::string &s, size_t &at, int &value) {
  const size_t start = at;
  value = 0;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) value = value * 10 + (s[at++] - '0');
  return at > start;
}

struct Reader {
  GnatXref &xref;
  std::vector<std::string> dFiles;  // the D records' files, numbered from 1
  std::string section;              // the X section's file
  // Points into the corpus's map, whose nodes stay in place when others are inserted. It is null
  // from an X line until an entity is read, and references met then are dropped.
  GnatEntity *current = nullptr;    // the entity whose references a continuation line adds to
  std::string refFile;              // the file of the references that name none

  std::string fileNumbered(int n) const {
    // A number outside the D list still gives a distinct name, such as "#7", so the reference is
    // kept.
    return n >= 1 && size_t(n) <= dFiles.size() ? dFiles[size_t(n) - 1] : std::string("#") + std::to_string(n);
  }

  void references(const std::vector<std::string> &tokens, size_t from) {
    for (size_t i = from; i < tokens.size(); i++) {
      const std::string &t = tokens[i];
      size_t at = 0;
      int first = 0, line = 0, column = 0;
      if (!readNumber(t, at, first)) continue;
      if (at < t.size() && t[at] == '|') {
        refFile = fileNumbered(first);
        at++;
        if (!readNumber(t, at, line)) continue;
      } else {
        line = first;
      }
      if (at >= t.size()) continue;
      const char type = t[at++];
      if (!readNumber(t, at, column)) continue;
      GnatRef ref{refFile, line, column, type, 0};
      // "[18]" gives instance 18; "[2|5]" gives 5, the file number being dropped.
      if (at < t.size() && t[at] == '[') {  // [line] or [file|line] of the instantiation
        at++;
        int a = 0, b = 0;
        if (readNumber(t, at, a)) {
          ref.instance = a;
          if (at < t.size() && t[at] == '|' && (at++, readNumber(t, at, b))) ref.instance = b;
        }
      }
      if (current) current->refs.insert(ref);
    }
  }

  void entityLine(const std::string &line) {
    const std::vector<std::string> tokens = words(line);
    if (tokens.empty()) return;
    GnatEntity e;
    e.file = section;
    size_t at = 0;
    if (!readNumber(line, at, e.line) || at >= line.size()) return;
    e.type = line[at++];
    if (!readNumber(line, at, e.column) || at >= line.size()) return;
    e.library = line[at] == '*';
    // Star or blank, the mark is one character wide, so the name starts right after it.
    at++;
    const size_t nameStart = at;
    // A quoted operator name is read up to its closing quote, because names such as "=" or "<"
    // contain characters that end a plain name.
    if (at < line.size() && line[at] == '"') {
      const size_t close = line.find('"', at + 1);
      at = close == std::string::npos ? line.size() : close + 1;
    } else {
      while (at < line.size() && !std::strchr(" \t[={<(", line[at])) at++;
    }
    e.name = line.substr(nameStart, at - nameStart);
    const size_t headEnd = line.find_first_of(" \t", at);
    const std::string suffix = line.substr(at, headEnd == std::string::npos ? std::string::npos : headEnd - at);
    if (!suffix.empty() && suffix[0] == '=') {
      size_t s = 1;
      int l = 0, c = 0;
      if (readNumber(suffix, s, l) && s < suffix.size() && suffix[s] == ':' && (s++, readNumber(suffix, s, c))) {
        e.renamesLine = l;
        e.renamesColumn = c;
      }
    }
    // When an earlier text already declared this position, current is that entity, and the new
    // references join the old ones.
    current = &xref.declare(e);
    // References that name no file lie in the declaring file until a "file|" prefix changes it.
    refFile = section;
    if (headEnd != std::string::npos) references(words(line.substr(headEnd)), 0);
  }
};

}  // namespace

bool GnatRef::operator<(const GnatRef &o) const {
  // Compares every field, so the reference set drops only exact repeats.
  return std::tie(file, line, column, type, instance) < std::tie(o.file, o.line, o.column, o.type, o.instance);
}

// strchr also finds the terminating null, so an unset type needs the second test.
bool GnatEntity::isSubprogram() const { return std::strchr("UVuvxy", type) != nullptr && type != 0; }

std::string gnatKey(const std::string &file, int line, int column) {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

bool GnatXref::add(const std::string &aliText) {
  if (aliText.rfind("V \"GNAT Lib", 0) != 0) return false;
  // A fresh Reader for each text, as D records are numbered anew in each one.
  Reader r{*this};
  std::istringstream in(aliText);
  GnatUnit *unit = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const char kind = line[0];
    if (kind == 'U' && line.size() > 1 && line[1] == ' ') {
      const std::vector<std::string> w = words(line);
      if (w.size() < 3) continue;
      GnatUnit u;
      u.name = bareUnit(w[1]);
      u.body = w[1].size() > 2 && w[1].substr(w[1].size() - 2) == "%b";
      u.file = w[2];
      // Words 0 to 3 are the tag, unit name, file and a field not kept here; the attributes
      // follow.
      for (size_t i = 4; i < w.size(); i++) u.attributes.insert(w[i]);
      units_.push_back(u);
      // Taken again after each push_back, which may move the vector's elements; the W lines that
      // follow are added through it.
      unit = &units_.back();
    } else if (kind == 'W' && line.size() > 1 && line[1] == ' ') {
      const std::vector<std::string> w = words(line);
      if (unit && w.size() > 1) unit->withs.push_back(bareUnit(w[1]));
    } else if (kind == 'D' && line.size() > 1 && line[1] == ' ') {
      const std::vector<std::string> w = words(line);
      if (w.size() < 2) continue;
      // Added whether or not a unit name follows, because references count D records by position.
      r.dFiles.push_back(w[1]);
      if (w.size() > 4 && w[4].find('%') != std::string::npos) fileUnits_[w[1]] = bareUnit(w[4]);
    } else if (kind == 'X' && line.size() > 1 && line[1] == ' ') {
      const std::vector<std::string> w = words(line);
      r.section = w.size() > 2 ? w[2] : "";
      r.current = nullptr;
    } else if (kind == '.' && line.size() > 1 && line[1] == ' ') {
      r.references(words(line.substr(2)), 0);
    } else if (std::isdigit(static_cast<unsigned char>(kind)) && !r.section.empty()) {
      r.entityLine(line);
    }
  }
  return true;
}

GnatEntity &GnatXref::declare(const GnatEntity &e) {
  // try_emplace leaves an existing entity as first read, so the first description of a position
  // wins.
  return entities_.try_emplace(gnatKey(e.file, e.line, e.column), e).first->second;
}

const GnatEntity *GnatXref::at(const std::string &file, int line, int column) const {
  const auto it = entities_.find(gnatKey(file, line, column));
  return it == entities_.end() ? nullptr : &it->second;
}

const GnatEntity *GnatXref::find(const std::string &file, int line, const std::string &name) const {
  const std::string wanted = lower(name);
  // Keys sharing the prefix "shop.ads:4:" stand together in the map, so the scan starts at the
  // first of them and ends at the first entity of another file or line. Columns sort as text
  // there, 12 before 9.
  for (auto it = entities_.lower_bound(file + ":" + std::to_string(line) + ":"); it != entities_.end(); ++it) {
    if (it->second.file != file || it->second.line != line) break;
    if (lower(it->second.name) == wanted) return &it->second;
  }
  return nullptr;
}

std::string GnatXref::unitOfFile(const std::string &file) const {
  const auto it = fileUnits_.find(file);
  return it == fileUnits_.end() ? "" : it->second;
}

bool gnatAvailable() {
  // The probe runs once per process and its answer is kept. It requires the .ali file as well as a
  // successful exit.
  static const int found = [] {
    TempDir dir;
    const std::string probe = dir.at("probe.adb");
    writeFile(probe, "procedure Probe is begin null; end Probe;\n");
    return gnatCheck({probe}, dir.path(), {}).empty() && std::filesystem::exists(dir.at("probe.ali")) ? 1 : 0;
  }();
  return found == 1;
}

// Runs the compilers one after another, waiting for each. A relative path in files is resolved
// against folder, because the child changes directory before gcc starts.
std::vector<std::string> gnatCheck(const std::vector<std::string> &files, const std::string &folder,
                                   const std::vector<std::string> &flags) {
  std::vector<std::string> refused;
  for (const std::string &file : files) {
    std::vector<std::string> argvWords = {"gcc", "-c", "-gnatc"};
    argvWords.insert(argvWords.end(), flags.begin(), flags.end());
    argvWords.push_back(file);
    std::vector<char *> argv;
    // The pointers refer to the strings in argvWords, so that vector must be complete before this
    // loop and outlive the spawn.
    for (std::string &w : argvWords) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Changes the directory of the child only; the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, "gcc", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // waitpid is reached only when the spawn succeeded, as pid means nothing otherwise. A compiler
    // ended by a signal counts as a refusal too.
    const bool ok = started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) refused.push_back(file);
  }
  return refused;
}

// A subunit begins, after its context clause (pragmas among it), with "separate (".
bool gnatIsSubunit(const std::string &path) {
  std::string text;
  for (std::istringstream in(readFile(path)); in;) {
    std::string line;
    std::getline(in, line);
    // Comments are cut off and lines joined with blanks, so the pattern can match a clause spread
    // over several lines; lower case makes the keywords match however they are spelt.
    text += lower(line.substr(0, line.find("--"))) + " ";
  }
  static const std::regex subunit("^\\s*((with|use|pragma)\\s[^;]*;\\s*)*separate\\s*\\(");
  return std::regex_search(text, subunit);
}

std::vector<std::string> gnatCompiledFiles(const std::vector<std::string> &files) {
  std::set<std::string> names;
  for (const std::string &f : files) names.insert(std::filesystem::path(f).filename().string());
  std::vector<std::string> compiled;
  for (const std::string &f : files) {
    const std::filesystem::path p(f);
    // With calc.ads and calc.adb both given, only calc.adb is kept. Bodies are looked up by base
    // name, whatever folder they lie in.
    if (p.extension() == ".adb" ? !gnatIsSubunit(f) : !names.count(p.stem().string() + ".adb")) compiled.push_back(f);
  }
  return compiled;
}

GnatXref gnatReadFolder(const std::string &folder) {
  std::vector<std::string> alis;
  std::error_code error;
  // With the error code passed, a folder that cannot be opened gives an empty corpus instead of an
  // exception.
  for (const auto &entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".ali") alis.push_back(entry.path().string());
  // Directory order is unspecified; sorting keeps the order of units, and which text describes an
  // entity first, the same on each run.
  std::sort(alis.begin(), alis.end());
  GnatXref xref;
  for (const std::string &ali : alis) xref.add(readFile(ali));
  return xref;
}
