// Reading Visual C++ projects into the model, and the synchronisation. Every
// read trusts nothing: a missing piece of the expected text ends that part of
// the reading, never the program. The synchronisation refuses to act on a
// project it could not read completely, since acting would remove every
// imported file and setting from the analysis project.
#include "analyse_c/msvc_import.h"

#include <algorithm>
#include <functional>
#include <set>

#include "analyse_c/host_messages.h"
#include "analyse_c/include_search.h"
#include "analyse_c/msvc_xml.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/index/open_database.h"

namespace {

using Texts = std::vector<std::string>;

// Takes over a text from the base library: copies it, frees it and returns the copy. Null becomes
// an empty string, so callers that must tell failure from empty have to test the pointer first.
std::string owned(char *text) {
  std::string s = text ? text : "";
  memFree(text, "msvc");
  return s;
}

std::string toSlash(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// True for a drive path such as "C:\inc" and for a "\\server" path. Such paths are neither joined
// to a folder nor have their backslashes turned, so both callers test this before they rewrite
// anything.
bool keptAsWritten(const std::string &path) {
  return (path.size() >= 2 && path[1] == ':') || path.rfind("\\\\", 0) == 0;
}

std::string normalised(const std::string &path) { return owned(filNameStd(path.c_str(), 1, nullptr)); }

// Falls back to the path as given when no form in the case on disk is found, so a file that does
// not exist still has a name.
std::string onDisk(const std::string &path) {
  char *real = filMakeRealCase(path.c_str(), nullptr);
  return real ? owned(real) : path;
}

// envExpand consumes its argument, hence the memString copy; the text it returns is freed by
// owned.
std::string expanded(const std::string &text) { return owned(envExpand(memString(text.c_str(), "msvc"))); }

// Looks for '/' only, so a path with backslashes must go through toSlash first. A name without a
// slash has an empty folder.
std::string folderOf(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string baseName(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Expects a base name: given a whole path, a dot in a folder's name could be taken for the
// extension's. "a.b.c" gives "a.b".
std::string withoutExtension(const std::string &name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string extensionOf(const std::string &name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool equalNoCase(const std::string &a, const std::string &b) { return strICmp(a.c_str(), b.c_str()) == 0; }

// Cuts at ';' and drops empty pieces: "a;;b;" gives "a" and "b". The loop runs while at equals the
// size, and the step to end + 1 then carries it past the end.
Texts split(const std::string &text) {
  Texts parts;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The search goes on after the inserted text, so a replacement that contains the sought text is
// not replaced again. The sought text must not be empty, or the loop would not end.
void replaceAll(std::string &s, const std::string &from, const std::string &to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// Gives an empty text for an empty file and for one that cannot be loaded; the parsers ask
// filIsFile to tell the two apart.
std::string fileText(const std::string &path) { return owned(filLoad(path.c_str())); }

// A name from a workspace or the settings: references expanded, relative to the database's folder.
std::string msvc_ConvertProjectName(const std::string &name) {
  std::string path = toSlash(expanded(name));
  if (!filNameIsAbs(path.c_str())) {
    const char *absolute = qdb_pAbsoluteName(path.c_str());
    // Without an absolute name from the database the path stays relative and is only normalised.
    if (absolute) path = absolute;
  }
  return normalised(path);
}

// "... "$(CFG)" == "project - configuration"": the configuration, or "" when the text there is no condition.
bool conditionAt(const std::string &text, size_t at, size_t *end, std::string *configuration) {
  // The match is eight characters with both quotes, so at + 7 is its closing quote; the loop below
  // steps over that quote and the blanks after it.
  size_t p = at + 7;  // "$(CFG)" with its opening quote
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '"')) p++;
  if (text.compare(p, 2, "==") != 0) return false;
  p += 2;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) p++;
  if (p >= text.size() || text[p] != '"') return false;
  size_t close = text.find('"', p + 1);
  if (close == std::string::npos) return false;
  std::string name = text.substr(p + 1, close - p - 1);
  // Drops the project's part of the name: "app - Win32 Debug" leaves "Win32 Debug", the same form
  // Msvc6::ConfigurationName gives, so options, exclusions and targets meet under one key.
  size_t dash = name.find(" - ");
  *configuration = dash == std::string::npos ? name : name.substr(dash + 3);
  *end = close + 1;
  return true;
}

// One condition found in a text. The offset is that of its opening quote and means something only
// in the text that was searched.
struct Condition {
  size_t at;
  std::string configuration;
};

// The conditions come out in ascending order of position, which the exclusion search in
// ParseProject6 relies on. A "$(CFG)" that is not followed by == and a quoted name is passed over.
std::vector<Condition> conditions(const std::string &text) {
  std::vector<Condition> found;
  for (size_t at = text.find("\"$(CFG)\""); at != std::string::npos; at = text.find("\"$(CFG)\"", at + 1)) {
    size_t end;
    std::string configuration;
    if (conditionAt(text, at, &end, &configuration)) found.push_back({at, configuration});
  }
  return found;
}

// The options of every "# ADD" line of one part: /FI forced includes, /D definitions, /I include directories.
void readOptions(MsvcProject &project, const std::string &part, const std::string &configuration, const char *file) {
  // The search text also matches lines that go on with more words, such as "# ADD BASE"; lines
  // that begin with another keyword, such as "# SUBTRACT", are not read.
  for (size_t at = part.find("# ADD"); at != std::string::npos; at = part.find("# ADD", at + 1)) {
    size_t end = part.find('\n', at);
    std::string line = part.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Each '/' may start an option: its letters, optional blanks, then a quoted value. In /nologo
    // /I "..\inc" /D "WIN32" the first has no quote after it and is passed over; the other two
    // give an include directory and a definition.
    for (size_t p = line.find('/'); p != std::string::npos; p = line.find('/', p + 1)) {
      size_t q = p + 1;
      while (q < line.size() && isalpha((unsigned char)line[q])) q++;
      std::string option = line.substr(p + 1, q - p - 1);
      while (q < line.size() && (line[q] == ' ' || line[q] == '\t')) q++;
      if (q >= line.size() || line[q] != '"') continue;  // an unquoted value is skipped
      size_t close = line.find('"', q + 1);
      // A quote that is never closed ends the reading of this line only; the next "# ADD" line is
      // still read.
      if (close == std::string::npos) break;
      std::string value = line.substr(q + 1, close - q - 1);
      if (equalNoCase(option, "FI"))
        project.AddAutoInclude(project.AbsolutePath(value), configuration, file);
      else if (option == "D" || option == "d")
        project.AddDefine(value, configuration, file);
      else if (option == "I" || option == "i")
        project.AddInclude(project.AbsolutePath(value), configuration, file);
      // Continues after the closing quote, so a slash inside a value is not taken for an option.
      // In /Fo"Debug/" the option is not one of those wanted, but its value must still be stepped
      // over.
      p = close;
    }
  }
}

// A region cut into parts at each configuration condition, each ending at the next !ELSEIF or !ENDIF.
void readRegion(MsvcProject &project, const std::string &region, const char *file) {
  // With no condition the whole region counts for the default configuration, so that must be known
  // before this is called. With at least one, only the conditional parts are read and text outside
  // them is left out.
  std::vector<Condition> parts = conditions(region);
  if (parts.empty()) {
    readOptions(project, region, project.defaultConfiguration, file);
    return;
  }
  for (const Condition &c : parts) {
    size_t elseIf = region.find("!ELSEIF", c.at), endIf = region.find("!ENDIF", c.at);
    // A keyword that is not found gives npos, the largest value, so the minimum is whichever
    // keyword comes first, and npos only when neither follows.
    size_t end = std::min(elseIf, endIf);
    readOptions(project, region.substr(c.at, end == std::string::npos ? std::string::npos : end - c.at),
                c.configuration, file);
  }
}

// A quoted text starting at p; p moves past it. Empty when there is none.
bool quotedAt(const std::string &text, size_t &p, std::string *value) {
  // When there is no complete quoted text, neither p nor the value is changed. On success p may
  // equal the text's size, so callers must check before they index with it.
  if (p >= text.size() || text[p] != '"') return false;
  size_t close = text.find('"', p + 1);
  if (close == std::string::npos) return false;
  *value = text.substr(p + 1, close - p - 1);
  p = close + 1;
  return true;
}

// The first spelling of a value wins and the order stays, which matters for include directories
// because they are searched in turn.
Texts uniqueNoCaseInOrder(const Texts &values) {
  Texts out;
  std::set<std::string, NoCaseLess> seen;
  for (const std::string &v : values)
    if (seen.insert(v).second) out.push_back(v);
  return out;
}

}  // namespace

// The order for the tables and sets of names: two names that differ only in letter case are one
// key, and the spelling stored first remains.
bool NoCaseLess::operator()(const std::string &a, const std::string &b) const {
  return strICmp(a.c_str(), b.c_str()) < 0;
}

std::string CleanFilename(const std::string &name, const char *base) {
  // Expanded before the test, so that a variable whose value is a drive path is recognised as one.
  std::string path = expanded(name);
  if (keptAsWritten(path)) return path;
  path = toSlash(path);
  if (!filNameIsAbs(path.c_str())) {
    std::string folder;
    // The base is a file, not a folder: "..\src\a.c" with base "/p/app/app.dsp" is joined to
    // "/p/app/../src/a.c" and then normalised. Without a base, names are relative to the current
    // directory.
    if (base) {
      std::string b = toSlash(base);
      // A relative base is itself placed under the current directory, so the joined name becomes
      // absolute.
      if (!filNameIsAbs(b.c_str())) b = std::string(filCwd()) + "/" + b;
      folder = folderOf(b);
    } else {
      folder = filCwd();
    }
    path = folder + "/" + path;
  }
  return onDisk(normalised(path));
}

// --- the model ---

MsvcProject::MsvcProject(const std::string &fileName) : name(fileName), directory(folderOf(fileName)) {}

// Settings are kept per configuration and file: "Debug@" is the project's own level,
// "Debug@/p/a.c" one file's. A lookup finds exactly one level; nothing is inherited here, and
// syncFile joins the two.
std::string MsvcProject::key(const std::string &configuration, const char *file) const {
  return configuration + "@" + (file ? file : "");
}

std::string MsvcProject::AbsolutePath(const std::string &value) const {
  std::string path = value;
  size_t first = path.find_first_not_of(" \t");
  path = first == std::string::npos ? std::string() : path.substr(first);
  // A value that starts with a macro is left alone, since its expansion may already be absolute
  // and must not be put behind the project's folder.
  if (path.empty() || path.rfind("$(", 0) == 0 || keptAsWritten(path)) return path;
  path = toSlash(path);
  // With directory "/p/app" the value "../inc" becomes "/p/app/../inc" before it is normalised. A
  // value that is absolute already keeps its place, so paths may apply this again to entries
  // readOptions has converted.
  if (path[0] != '/') path = directory + "/" + path;
  return normalised(path);
}

// Returns the stored name, or null when the extension is not a C or C++ one; the readers then skip
// the file's settings as well. Adding a file twice gives the entry that is already there. The
// pointer belongs to the table and lives as long as its entry.
const char *MsvcProject::AddFile(const std::string &fileName) {
  static const char *const kinds[] = {"c", "cpp", "h", "hpp", "hxx", "cc", "cxx", "inl"};
  // The extension is taken from the base name, so that "src.v2\makefile" has none instead of one
  // found in its folder's name.
  std::string extension = extensionOf(baseName(toSlash(fileName)));
  bool known = false;
  for (const char *k : kinds) known = known || equalNoCase(extension, k);
  if (!known) return nullptr;
  auto stored = files.emplace(CleanFilename(fileName, name.c_str()), 0).first;
  return stored->first.c_str();
}

// Returns the stored name, owned by the table. The first configuration becomes the default unless
// one was set before, as ParseProject6 does from the CFG line.
const char *MsvcProject::AddConfiguration(const std::string &configurationName) {
  auto stored = configurations.emplace(ConfigurationName(configurationName), 0).first;
  if (defaultConfiguration.empty()) defaultConfiguration = stored->first;
  return stored->first.c_str();
}

namespace {
template <typename Table>
void appendEntry(Table &table, const std::string &key, const std::string &value) {
  // Creates the entry when the key is new. The comparison below is by whole entry and by letter
  // case, so "WIN" is still added to a text that holds "WIN32".
  std::string &text = table[key];
  for (const std::string &entry : split(text))
    if (entry == value) return;
  text += text.empty() ? value : ";" + value;
}
}  // namespace

void MsvcProject::AddDefine(const std::string &value, const std::string &configuration, const char *file) {
  appendEntry(defines, key(configuration, file), value);
}
void MsvcProject::AddInclude(const std::string &value, const std::string &configuration, const char *file) {
  appendEntry(includes, key(configuration, file), value);
}
void MsvcProject::AddAutoInclude(const std::string &value, const std::string &configuration, const char *file) {
  appendEntry(autoIncludes, key(configuration, file), value);
}
// Replaces the whole text of the key where AddDefine appends to it. Commas become ';' because
// split knows no other separator: "WIN32,_DEBUG" is stored as "WIN32;_DEBUG".
void MsvcProject::SetDefines(const std::string &text, const std::string &configuration, const char *file) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', ';');
  defines[key(configuration, file)] = t;
}
void MsvcProject::SetIncludes(const std::string &text, const std::string &configuration, const char *file) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', ';');
  includes[key(configuration, file)] = t;
}
void MsvcProject::SetExclude(const std::string &configuration, const std::string &file) {
  // The key's presence is the mark; the value stored with it is never read by CheckExclude.
  exclusions.emplace(key(configuration, file.c_str()), 0);
}
int MsvcProject::CheckExclude(const std::string &configuration, const std::string &file) const {
  return exclusions.count(key(configuration, file.c_str())) ? 1 : 0;
}
void MsvcProject::SetDefaultConfiguration(const char *configurationName) {
  // Null leaves the default as it is. The name need not be among the configurations:
  // HasConfiguration then answers no for the default.
  if (configurationName) defaultConfiguration = ConfigurationName(configurationName);
}

bool MsvcProject::HasConfiguration(const char *configuration) const {
  // Null asks for the project's own default. A project without configurations has an empty
  // default, which is not in the table, and so answers no.
  return configurations.count(configuration ? ConfigurationName(configuration) : defaultConfiguration) > 0;
}

Texts MsvcProject::Files(const char *configuration) const {
  std::string c = configuration ? ConfigurationName(configuration) : defaultConfiguration;
  Texts out;
  // An unknown configuration has no files, as opposed to all of them, because its exclusions are
  // unknown as well.
  if (!configurations.count(c)) return out;
  for (const auto &[file, unused] : files)
    if (!CheckExclude(c, file)) out.push_back(file);
  return out;
}

Texts MsvcProject::Defines(const char *configuration, const char *file) const {
  std::string c = configuration ? ConfigurationName(configuration) : defaultConfiguration;
  auto found = defines.find(key(c, file));
  return found == defines.end() ? Texts() : split(found->second);
}

// Entries are made absolute on reading, since SetIncludes stores them as the project wrote them. A
// trailing slash is cut so that "inc/" and "inc" compare equal later; a lone "/" stays.
Texts MsvcProject::paths(const std::map<std::string, std::string, NoCaseLess> &table, const std::string &configuration,
                         const char *file) const {
  Texts out;
  auto found = table.find(key(configuration, file));
  if (found == table.end()) return out;
  for (const std::string &entry : split(found->second)) {
    std::string path = AbsolutePath(entry);
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    if (!path.empty()) out.push_back(path);
  }
  return out;
}

Texts MsvcProject::Includes(const char *configuration, const char *file) const {
  return paths(includes, configuration ? ConfigurationName(configuration) : defaultConfiguration, file);
}

Texts MsvcProject::AutoIncludes(const char *configuration, const char *file) const {
  return paths(autoIncludes, configuration ? std::string(configuration) : defaultConfiguration, file);
}

// "app - Win32 Debug" becomes "Win32 Debug", so one target name selects the configuration in each
// project of a workspace. A name without " - " is returned as it is.
std::string Msvc6::ConfigurationName(const std::string &configurationName) const {
  size_t dash = configurationName.find(" - ");
  return dash == std::string::npos ? configurationName : configurationName.substr(dash + 3);
}

std::string Msvc7::Expand(const std::string &value, const std::string &configuration, const char *file) const {
  if (value.find("$(") == std::string::npos) return value;
  // The input macros speak of the file whose settings are read, or of the project file at the
  // project's own level.
  std::string input = file ? file : name;
  // The folder macros end with a separator, so that "$(ProjectDir)inc" needs none of its own.
  std::string sep(1, filSeparator());
  // A configuration such as "Debug|Win32" is cut at its last bar into the name "Debug" and the
  // platform "Win32"; without a bar the platform is empty.
  size_t bar = configuration.find_last_of('|');
  std::string result = value;
  const std::pair<const char *, std::string> macros[] = {
      {"$(InputDir)", folderOf(input) + sep},
      {"$(InputName)", withoutExtension(baseName(input))},
      {"$(InputPath)", input},
      {"$(InputFileName)", baseName(input)},
      {"$(InputExt)", extensionOf(baseName(input))},
      {"$(ProjectDir)", directory + sep},
      {"$(ProjectName)", withoutExtension(baseName(name))},
      {"$(ProjectExt)", extensionOf(baseName(name))},
      {"$(ConfigurationName)", bar == std::string::npos ? configuration : configuration.substr(0, bar)},
      {"$(PlatformName)", bar == std::string::npos ? std::string() : configuration.substr(bar + 1)},
      {"$(SolutionDir)", folderOf(solution) + sep},
      {"$(SolutionName)", withoutExtension(baseName(solution))},
      {"$(SolutionPath)", solution},
      {"$(SolutionFileName)", baseName(solution)},
      {"$(SolutionExt)", extensionOf(baseName(solution))},
  };
  // Only the macros of the table are replaced; any other stays in the text, where AbsolutePath
  // leaves a value that begins with it as it is.
  for (const auto &[macro, replacement] : macros) replaceAll(result, macro, replacement);
  result.erase(std::remove(result.begin(), result.end(), '"'), result.end());
  return result;
}

// --- reading ---

Msvc::Msvc(const char *fileName) {
  // No name means no projects, which qorcSyncMsvc takes as a project it could not read.
  if (!fileName || !*fileName) return;
  // The name is tried relative to the current directory first and, when that is no file, relative
  // to the database's folder.
  std::string path = CleanFilename(fileName, nullptr);
  if (!filIsFile(path.c_str())) path = msvc_ConvertProjectName(fileName);
  Parse(path, "");
}

// Chooses the reader by extension, without regard to letter case. Workspaces and solutions call
// this again for each project they name; an unknown extension is ignored and not noted as
// unreadable.
void Msvc::Parse(const std::string &fileName, const std::string &solution) {
  std::string extension = extensionOf(baseName(fileName));
  if (equalNoCase(extension, "sln"))
    ParseSolution(fileName);
  else if (equalNoCase(extension, "vcproj"))
    ParseProject7(fileName, solution);
  else if (equalNoCase(extension, "dsw") || equalNoCase(extension, "vcw"))
    ParseWorkspace(fileName);
  else if (equalNoCase(extension, "dsp") || equalNoCase(extension, "vcp"))
    ParseProject6(fileName);
}

void Msvc::ParseWorkspace(const std::string &fileName) {
  std::string path = msvc_ConvertProjectName(fileName);
  std::string text = fileText(path);
  // An empty file that exists is a workspace without projects, not a failure. Only the first name
  // that cannot be read is kept, for the message to the host.
  if (text.empty() && !filIsFile(path.c_str())) {
    if (unreadable.empty()) unreadable = path;
    return;
  }
  // An entry reads Project: "app"=.\app.dsp - Package Owner=<4>. After the quoted name p stands on
  // '=', and the file is what lies between it and " - Package Owner=", here ".\app.dsp". An entry
  // of another shape is skipped.
  for (size_t at = text.find("Project:"); at != std::string::npos; at = text.find("Project:", at + 1)) {
    size_t p = at + 8;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) p++;
    std::string projectName;
    if (!quotedAt(text, p, &projectName) || p >= text.size() || text[p] != '=') continue;
    size_t end = text.find(" - Package Owner=", p);
    if (end == std::string::npos) continue;
    std::string file = text.substr(p + 1, end - p - 1);
    // Takes off the opening quote, and the closing one when there is one.
    if (!file.empty() && file[0] == '"') file = file.substr(1, file.size() >= 2 && file.back() == '"' ? file.size() - 2 : std::string::npos);
    file = toSlash(expanded(file));
    // A project's file is relative to the workspace's folder, not to the current directory.
    if (!filNameIsAbs(file.c_str())) file = folderOf(path) + "/" + file;
    Parse(normalised(file), "");
  }
}

void Msvc::ParseSolution(const std::string &fileName) {
  std::string text = fileText(fileName);
  if (text.empty() && !filIsFile(fileName.c_str())) {
    if (unreadable.empty()) unreadable = fileName;
    return;
  }
  // An entry reads Project("...") = "app", "app\app.vcproj", and more. An entry that departs from
  // this shape is skipped, and the search goes on behind it.
  for (size_t at = text.find("Project("); at != std::string::npos; at = text.find("Project(", at + 1)) {
    size_t p = text.find(')', at);
    if (p == std::string::npos || text.compare(p + 1, 3, " = ") != 0) continue;
    // Steps over the bracket and the three characters " = " to the opening quote of the name; the
    // 2 added below does the same for the comma and blank before the path.
    p += 4;
    std::string projectName, path;
    if (!quotedAt(text, p, &projectName) || text.compare(p, 2, ", ") != 0) continue;
    p += 2;
    if (!quotedAt(text, p, &path)) continue;
    // The solution's name goes along so that Expand can fill in the solution macros. An entry
    // whose path has no project extension is dropped by Parse.
    Parse(CleanFilename(path, fileName.c_str()), fileName);
  }
}

void Msvc::ParseProject6(const std::string &fileName) {
  std::string path = msvc_ConvertProjectName(fileName);
  auto project = std::make_unique<Msvc6>(path);
  std::string text = fileText(path);
  // The project is still added at the end, without content; the noted name is what keeps the
  // synchronisation from acting on it.
  if (text.empty() && !filIsFile(path.c_str()) && unreadable.empty()) unreadable = path;

  // The line break in the search text makes sure that CFG= starts a line. This must come before
  // the regions are read, since unconditional options are filed under the default configuration.
  size_t cfg = text.find("\nCFG=");
  if (cfg != std::string::npos) {
    size_t end = text.find('\n', cfg + 1);
    // The search text is five characters long, so with cfg at 100 and the next line break at 130
    // the name is the 25 characters from 105 on.
    std::string line = text.substr(cfg + 5, end == std::string::npos ? std::string::npos : end - cfg - 5);
    project->SetDefaultConfiguration(line.c_str());
  }

  for (size_t at = text.find("SOURCE="); at != std::string::npos; at = text.find("SOURCE=", at + 1)) {
    size_t end = text.find('\n', at);
    std::string source = text.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
    if (!source.empty() && source[0] == '"') source.erase(0, 1);
    if (!source.empty() && source.back() == '"') source.pop_back();
    const char *stored = project->AddFile(source);
    // A file of another kind is passed over together with its options and exclusions.
    if (!stored) continue;
    // The block runs to the file's end mark, so that the options in it are filed under this file
    // only.
    size_t blockEnd = text.find("End Source", at);
    std::string block = text.substr(at, blockEnd == std::string::npos ? std::string::npos : blockEnd - at);
    readRegion(*project, block, stored);
    std::vector<Condition> inBlock = conditions(block);
    for (size_t x = block.find("Exclude_From_Build 1"); x != std::string::npos;
         x = block.find("Exclude_From_Build 1", x + 1)) {
      // The exclusion belongs to the nearest condition before it: with Release at 40, the
      // exclusion at 90 and Debug at 150, it is Release that leaves the file out.
      const Condition *last = nullptr;
      for (const Condition &c : inBlock)
        if (c.at < x) last = &c;
      // With no condition before it the exclusion names no configuration, and the search of this
      // block ends.
      if (!last) break;
      project->SetExclude(last->configuration, stored);
    }
  }

  // Configuration names are read only from the target section on, one line at a time; the last
  // line may lack its line break, and npos then ends the loop.
  size_t target = text.find("# Begin Target");
  for (size_t at = target; at != std::string::npos && at < text.size();) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The place of the opening quote in # Name "app - Win32 Debug", where quotedAt has to start.
    size_t p = 7;
    std::string configuration;
    if (line.rfind("# Name \"", 0) == 0 && quotedAt(line, p, &configuration)) project->AddConfiguration(configuration);
    at = end == std::string::npos ? end : end + 1;
  }

  // The project's own options stand before the targets. Cutting the text there keeps the options
  // of single files from being stored at the project level; with neither mark the whole text is
  // read.
  size_t regionEnd = text.find("Begin Target");
  if (regionEnd == std::string::npos) regionEnd = text.find("Begin Source File");
  readRegion(*project, text.substr(0, regionEnd), nullptr);
  projects.push_back(std::move(project));
}

namespace {

// One Tool element of a configuration: the compiler's definitions and include directories.
void readTool(Xml &xml, Msvc7 &project, const char *configuration, const char *file) {
  // Like the readers below, expects that the caller has entered the element and reads up to its
  // end, so that the caller goes on with what follows it.
  for (int event = xml.Next(); event != Xml::End && event != Xml::ElementEnd; event = xml.Next()) {
    if (event != Xml::Attribute) continue;
    const std::string &name = xml.Name();
    // Other tools have attributes of the same names. They are rejected as soon as the tool's name
    // is read, which works as long as Name comes before them; this return leaves before the
    // element's end, hence SkipElement.
    if (name == "Name" && !equalNoCase(xml.Value(), "VCCLCompilerTool")) {
      xml.SkipElement();
      return;
    }
    // Without a configuration name there is no key to store the settings under.
    if (!configuration) continue;
    if (name == "PreprocessorDefinitions")
      project.SetDefines(project.Expand(xml.Value(), configuration, file), configuration, file);
    else if (name == "AdditionalIncludeDirectories")
      project.SetIncludes(project.Expand(xml.Value(), configuration, file), configuration, file);
  }
}

// Serves the project's configurations, with a null file, and the configurations inside a file's
// element. Name has to come before the exclusion and the tools, which are ignored while the
// configuration is unknown.
void readConfiguration(Xml &xml, Msvc7 &project, const char *file) {
  const char *configuration = nullptr;
  for (int event = xml.Next(); event != Xml::End && event != Xml::ElementEnd; event = xml.Next()) {
    if (event == Xml::Attribute) {
      if (xml.Name() == "Name") configuration = project.AddConfiguration(xml.Value());
      else if (xml.Name() == "ExcludedFromBuild" && file && configuration && equalNoCase(xml.Value(), "TRUE"))
        project.SetExclude(configuration, file);
    } else if (event == Xml::ElementStart && xml.Name() == "Tool") {
      xml.Enter();
      readTool(xml, project, configuration, file);
    }
  }
}

// RelativePath has to come first: the file's configurations are entered only once AddFile has
// accepted the name.
void readFile(Xml &xml, Msvc7 &project) {
  const char *stored = nullptr;
  for (int event = xml.Next(); event != Xml::End && event != Xml::ElementEnd; event = xml.Next()) {
    if (event == Xml::Attribute && xml.Name() == "RelativePath") {
      stored = project.AddFile(xml.Value());
    } else if (event == Xml::ElementStart && xml.Name() == "FileConfiguration" && stored) {
      xml.Enter();
      readConfiguration(xml, project, stored);
    }
  }
}

void readFiles(Xml &xml, Msvc7 &project) {
  for (int event = xml.Next(); event != Xml::End && event != Xml::ElementEnd; event = xml.Next()) {
    if (event != Xml::ElementStart) continue;
    // Filters only group files for display, and may be nested; reading them by recursion gives one
    // flat list.
    if (xml.Name() == "Filter") {
      xml.Enter();
      readFiles(xml, project);
    } else if (xml.Name() == "File") {
      xml.Enter();
      readFile(xml, project);
    }
  }
}

void readProject(Xml &xml, Msvc7 &project) {
  for (int event = xml.Next(); event != Xml::End && event != Xml::ElementEnd; event = xml.Next()) {
    if (event != Xml::ElementStart) continue;
    if (xml.Name() == "Configurations") {
      xml.Enter();
      // This loop uses up the end of the Configurations element, so the outer loop does not take
      // it for the project's own end.
      for (int e = xml.Next(); e != Xml::End && e != Xml::ElementEnd; e = xml.Next())
        if (e == Xml::ElementStart && xml.Name() == "Configuration") {
          xml.Enter();
          readConfiguration(xml, project, nullptr);
        }
    } else if (xml.Name() == "Files") {
      xml.Enter();
      readFiles(xml, project);
    }
  }
}

}  // namespace

void Msvc::ParseProject7(const std::string &fileName, const std::string &solution) {
  // A project opened alone names itself where the solution's macros are asked for.
  auto project = std::make_unique<Msvc7>(fileName, solution.empty() ? fileName : solution);
  std::string text = fileText(fileName);
  // As for the older projects, a file that cannot be read still adds an empty project, and the
  // noted name is what stops the synchronisation.
  if (text.empty() && !filIsFile(fileName.c_str()) && unreadable.empty()) unreadable = fileName;
  Xml xml(text);
  for (int event = xml.Next(); event != Xml::End; event = xml.Next()) {
    if (event == Xml::ElementStart && xml.Name() == "VisualStudioProject") {
      xml.Enter();
      readProject(xml, *project);
      break;
    }
  }
  projects.push_back(std::move(project));
}

// --- lists ---

const char **Msvc::Result::Set(Texts values) {
  texts = std::move(values);
  pointers.clear();
  for (const std::string &t : texts) pointers.push_back(t.c_str());
  pointers.push_back(nullptr);
  return pointers.data();
}

// Null chooses every project. The pointers remain owned by projects.
std::vector<MsvcProject *> Msvc::chosen(const char *project) {
  std::vector<MsvcProject *> out;
  for (auto &p : projects)
    if (!project || equalNoCase(p->name, project)) out.push_back(p.get());
  return out;
}

const char **Msvc::ListProjects() {
  Texts names;
  for (auto &p : projects) names.push_back(p->name);
  return projects_.Set(names);
}

// The union over the chosen projects, without regard to letter case; the set also sorts the names.
const char **Msvc::ListConfigurations(const char *project) {
  std::set<std::string, NoCaseLess> all;
  for (MsvcProject *p : chosen(project))
    for (const auto &[name, unused] : p->configurations) all.insert(name);
  return configurations_.Set(Texts(all.begin(), all.end()));
}

const char **Msvc::ListFiles(const char *configuration, const char *project) {
  std::set<std::string, NoCaseLess> all;
  for (MsvcProject *p : chosen(project))
    for (const std::string &f : p->Files(configuration)) all.insert(f);
  return files_.Set(Texts(all.begin(), all.end()));
}

// Definitions are compared by letter case, as macros are: DEBUG and Debug both stay. The set sorts
// them, so the order of the project is not kept.
const char **Msvc::ListDefines(const char *configuration, const char *file, const char *project) {
  std::set<std::string> all;
  for (MsvcProject *p : chosen(project))
    for (const std::string &d : p->Defines(configuration, file)) all.insert(d);
  return defines_.Set(Texts(all.begin(), all.end()));
}

// Keeps the order in which the projects give the directories. They are expanded before duplicates
// are dropped, so two spellings of one folder count once.
const char **Msvc::ListIncludes(const char *configuration, const char *file, const char *project, int expand) {
  Texts all;
  for (MsvcProject *p : chosen(project))
    for (const std::string &i : p->Includes(configuration, file)) all.push_back(expand ? expanded(i) : i);
  return includes_.Set(uniqueNoCaseInOrder(all));
}

const char **Msvc::ListAutoIncludes(const char *configuration, const char *file, const char *project) {
  Texts all;
  for (MsvcProject *p : chosen(project))
    for (const std::string &a : p->AutoIncludes(configuration, file)) all.push_back(a);
  return autoIncludes_.Set(uniqueNoCaseInOrder(all));
}

// --- synchronisation ---

namespace {

// Copies the list, so that a later call of the same List method cannot change what the caller
// holds.
Texts listed(const char **list) {
  Texts out;
  for (int i = 0; list && list[i]; i++) out.push_back(list[i]);
  return out;
}

// A getter that reports a failure or gives no list counts as an empty list.
template <typename Getter>
Texts stored(Getter getter) {
  const char **list = nullptr;
  int count = 0;
  if (getter(&list, &count) != 0 || !list) return {};
  return Texts(list, list + count);
}

// The pointers are valid only while the texts live unchanged. The callers use the result within
// one call expression, to the end of which the temporary vector lasts.
std::vector<const char *> pointers(const Texts &texts) {
  std::vector<const char *> p;
  for (const std::string &t : texts) p.push_back(t.c_str());
  p.push_back(nullptr);
  return p;
}

bool contains(const Texts &list, const std::string &value, bool noCase) {
  for (const std::string &entry : list)
    if (noCase ? equalNoCase(entry, value) : entry == value) return true;
  return false;
}

// Keeps the order, and any duplicates, of the first list.
Texts minus(const Texts &a, const Texts &b, bool noCase) {
  Texts out;
  for (const std::string &v : a)
    if (!contains(b, v, noCase)) out.push_back(v);
  return out;
}

// The Visual C++ list of one kind replaces the previous one; the user's own list loses what
// left and gains what came. True when anything changed.
bool merge(const Texts &fresh, const Texts &before, bool noCase, const std::function<void(const Texts &)> &storeSynced,
           const std::function<Texts()> &own, const std::function<void(const Texts &)> &storeOwn) {
  // With before A, B, fresh B, C and the user's own list A, B, X: C is added and A removed, so the
  // own list becomes B, X, C. X is kept because it was never imported; an imported entry the user
  // has deleted is not put back while the project still has it.
  Texts added = minus(fresh, before, noCase), removed = minus(before, fresh, noCase);
  // Only membership counts: the same entries in another order store nothing.
  if (added.empty() && removed.empty()) return false;
  storeSynced(fresh);
  Texts kept = minus(own(), removed, noCase);
  for (const std::string &a : added)
    if (!contains(kept, a, noCase)) kept.push_back(a);
  storeOwn(kept);
  return true;
}

Texts concat(Texts a, const Texts &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool syncFile(Msvc &msvc, const char *configuration, const std::string &project, const std::string &file,
              const Texts &projectDefines, const Texts &projectIncludes, const Texts &projectAutoIncludes) {
  const char *f = file.c_str();
  bool changed = false;
  const char *library = qdb_pGetFileLibrary(f);
  if (!library || project != library) {
    qdb_pSetFileLibrary(f, project.c_str());
    // Read back after setting, so a file whose library could not be set is not counted as a
    // change.
    changed = qdb_pGetFileLibrary(f) && project == qdb_pGetFileLibrary(f);
  }
  // With the import switched off the fresh list is empty, and merge then takes what was imported
  // earlier out of the user's list again.
  Texts defines = cProjGetMSVCImportDefines()
                      ? concat(listed(msvc.ListDefines(configuration, f, project.c_str())), projectDefines)
                      : Texts();
  // The operator |= always calls merge; a || here would skip the later lists once something had
  // changed.
  changed |= merge(
      defines, stored([f](const char ***l, int *n) { return cProjGetMSVCDefines(f, l, n); }), false,
      [f](const Texts &t) { cProjSetMSVCDefines(f, pointers(t).data(), int(t.size())); },
      [f] { return stored([f](const char ***l, int *n) { return cProjGetDefines(l, n, f, 1); }); },
      [f](const Texts &t) { cProjSetDefines(pointers(t).data(), int(t.size()), f); });
  Texts includes = cProjGetMSVCImportIncludes()
                       ? concat(listed(msvc.ListIncludes(configuration, f, project.c_str(), 0)), projectIncludes)
                       : Texts();
  changed |= merge(
      includes, stored([f](const char ***l, int *n) { return cProjGetMSVCIncludes(f, l, n); }), true,
      [f](const Texts &t) { cProjSetMSVCIncludes(f, pointers(t).data(), int(t.size())); },
      [f] { return stored([f](const char ***l, int *n) { return cProjGetIncludes(l, n, f, 1); }); },
      [f](const Texts &t) { cProjSetIncludes(pointers(t).data(), int(t.size()), f); });
  // Forced includes have no import switch of their own and are always brought up to date.
  Texts autoIncludes = concat(listed(msvc.ListAutoIncludes(configuration, f, project.c_str())), projectAutoIncludes);
  changed |= merge(
      autoIncludes, stored([f](const char ***l, int *n) { return cProjGetMSVCAutoIncludes(f, l, n); }), true,
      [f](const Texts &t) { cProjSetMSVCAutoIncludes(f, pointers(t).data(), int(t.size())); },
      [f] { return stored([f](const char ***l, int *n) { return cProjGetAutoIncludes(l, n, f, 1); }); },
      [f](const Texts &t) { cProjSetAutoIncludes(pointers(t).data(), int(t.size()), f); });
  return changed;
}

}  // namespace

// Returns 1 when anything in the analysis project was changed, otherwise 0, which also covers the
// switch being off, no project being named and a project that was refused.
int qorcSyncMsvc() {
  if (!cProjGetMSVCSync()) return 0;
  const char *setting = nullptr;
  cProjGetMSVCProject(&setting);
  if (!setting || !*setting) return 0;
  std::string projectFile = setting;
  std::string target;
  bool useDefault = cProjGetMSVCUseDefaultTarget();
  if (!useDefault) {
    const char *t = nullptr;
    cProjGetMSVCTarget(&t);
    if (t) target = t;
    else useDefault = true;
  }
  // Null lets each project use its own default configuration, which may differ from one project to
  // the next.
  const char *configuration = useDefault ? nullptr : target.c_str();

  Msvc msvc(projectFile.c_str());
  bool anyHasIt = false;
  // One project with the configuration is enough; those without it contribute no files.
  for (auto &p : msvc.projects) anyHasIt = anyHasIt || p->HasConfiguration(configuration);
  // What could not be read would look like a project without files: acting on it
  // would remove every imported file and setting.
  if (!msvc.unreadable.empty() || msvc.projects.empty() || !anyHasIt) {
    qorcMsgOpenFileError(msvc.unreadable.empty() ? projectFile.c_str() : msvc.unreadable.c_str());
    return 0;
  }

  bool changed = false;
  // With the import of sources switched off the fresh list is empty, so sources imported earlier
  // leave the project.
  Texts fresh = cProjGetMSVCImportSources() ? listed(msvc.ListFiles(configuration, nullptr)) : Texts();
  Texts before = stored(cProjGetMSVCSources);
  Texts added = minus(fresh, before, true), removed = minus(before, fresh, true);
  if (!added.empty() || !removed.empty()) {
    cProjSetMSVCSources(pointers(fresh).data(), int(fresh.size()));
    const char **names = nullptr;
    int count = 0;
    cProjGetSources(&names, &count, 1, 1);
    // The same rule as in merge: sources the user added are in neither list and stay, and only
    // what left the Visual C++ project goes.
    Texts sources = minus(Texts(names, names + count), removed, true);
    for (const std::string &a : added)
      if (!contains(sources, a, true)) sources.push_back(a);
    cProjSetSources(pointers(sources).data(), int(sources.size()));
    changed = true;
  }

  Texts projectNames = listed(msvc.ListProjects());
  Texts allDefines, allIncludes;  // of every project, for the project level
  // A project is known by its file's path, which syncFile also sets as the library of each of its
  // files.
  for (const std::string &project : projectNames) {
    Texts defines = listed(msvc.ListDefines(configuration, nullptr, project.c_str()));
    Texts includes = listed(msvc.ListIncludes(configuration, nullptr, project.c_str(), 0));
    Texts autoIncludes = listed(msvc.ListAutoIncludes(configuration, nullptr, project.c_str()));
    for (const std::string &file : listed(msvc.ListFiles(configuration, project.c_str())))
      changed |= syncFile(msvc, configuration, project, file, defines, includes, autoIncludes);
    // Collects the union over the projects: definitions by letter case, directories without regard
    // to it, as the merges below compare them.
    for (const std::string &d : defines)
      if (!contains(allDefines, d, false)) allDefines.push_back(d);
    for (const std::string &i : includes)
      if (!contains(allIncludes, i, true)) allIncludes.push_back(i);
  }
  // The project level holds what the projects define and include themselves, so that the project's own
  // lists (which the configuration pages show) carry them too, marked as synchronised.
  if (!cProjGetMSVCImportDefines()) allDefines.clear();
  // Cleared instead of skipping the merge, so that switching the import off also removes what was
  // imported before. The files are not affected, since syncFile checks the switches itself.
  if (!cProjGetMSVCImportIncludes()) allIncludes.clear();
  changed |= merge(
      allDefines, stored([](const char ***l, int *n) { return cProjGetMSVCDefines(nullptr, l, n); }), false,
      [](const Texts &t) { cProjSetMSVCDefines(nullptr, pointers(t).data(), int(t.size())); },
      [] { return stored([](const char ***l, int *n) { return cProjGetDefines(l, n, nullptr, 1); }); },
      [](const Texts &t) { cProjSetDefines(pointers(t).data(), int(t.size()), nullptr); });
  changed |= merge(
      allIncludes, stored([](const char ***l, int *n) { return cProjGetMSVCIncludes(nullptr, l, n); }), true,
      [](const Texts &t) { cProjSetMSVCIncludes(nullptr, pointers(t).data(), int(t.size())); },
      [] { return stored([](const char ***l, int *n) { return cProjGetIncludes(l, n, nullptr, 1); }); },
      [](const Texts &t) { cProjSetIncludes(pointers(t).data(), int(t.size()), nullptr); });
  return changed ? 1 : 0;
}

int qorcUnsyncMsvc(int keepFiles) {
  // Copied first, because the stored list is cleared below and is still needed to take the files
  // out of the sources.
  Texts files = stored(cProjGetMSVCSources);
  for (const std::string &file : files) {
    qdb_pSetFileLibrary(file.c_str(), nullptr);
    // Only the lists of imported settings are emptied; the user's own definitions and include
    // directories are not touched here, so entries merged into them remain.
    cProjSetMSVCDefines(file.c_str(), nullptr, 0);
    cProjSetMSVCIncludes(file.c_str(), nullptr, 0);
  }
  cProjSetMSVCSync(0);
  cProjSetMSVCDefines(nullptr, nullptr, 0);
  cProjSetMSVCIncludes(nullptr, nullptr, 0);
  cProjSetMSVCSources(nullptr, 0);
  // When the files are kept they stay in the project as ordinary sources, no longer marked as
  // imported.
  if (!keepFiles) {
    const char **names = nullptr;
    int count = 0;
    cProjGetSources(&names, &count, 1, 1);
    Texts sources = minus(Texts(names, names + count), files, true);
    cProjSetSources(pointers(sources).data(), int(sources.size()));
  }
  return 0;
}
