// The GUI project object's life: the two ways it is built (a new project,
// whose defaults come from the preferences, and an existing one, whose
// settings come from its database, after a Visual C++ synchronisation when
// the project asks for one), the write back into the project block and the
// database file, and the preference-held defaults of new projects.
// The sources, filters and includes are in gui/project_sources.cpp, the
// settings by key in gui/project_settings.cpp.
#include "gui/project.h"
#include "gui/project_keys.h"
#include "gui/project_lists.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/msvc_import.h"
#include "base/file.h"
#include "base/mem.h"
#include "gui/edition.h"
#include "gui/file_search.h"
#include "gui/graph_defaults.h"
#include "gui/user_tools.h"
#include "project/c_publisher_settings.h"
#include "project/c_report_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "project/java_settings.h"
#include "project/pascal_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_services.h"

namespace {

// One row ties the database layer's language value in bits to the GUI's own number in kind, which
// is what languageKind holds.
struct LanguageRow {
  int bits, kind;
  const char *name;
  const char *patterns;  // the source patterns when the preferences name none
};
// The two numberings differ: C++ is 2 in the database but kind 1, Ada is 1 there but kind 2. Rows
// are matched by equality, not by testing a bit, so a value combining two languages finds no row.
const LanguageRow kLanguages[] = {
    {2, 1, "C++", "*.cpp,*.c,*.h,*.hpp,*.hxx,*.cc, *.cxx"},
    {1, 2, "Ada", "*.a*"},
    {4, 3, "Ftn", "*.f, *.for, *.f77, *.f9?, *.ftn"},
    {8, 4, "Java", "*.java"},
    {16, 5, "Jovial", "*.jov, *.cpl"},
    {32, 6, "Pascal", "*.pas, *.dpr"},
};
// Has static storage, so languageOfKind can return a reference to it, and its empty pattern text
// is a usable filter default.
const LanguageRow kUnknown = {0, 0, "Unknown", ""};

const LanguageRow &languageOfKind(int kind) {
  for (const LanguageRow &row : kLanguages)
    if (row.kind == kind) return row;
  return kUnknown;
}

// The text must be strictly longer than the ending, so a file named just ".qdc" does not match and
// keeps its name instead of becoming empty.
bool endsWithNoCase(const std::string &text, const char *end) {
  const size_t n = std::strlen(end);
  return text.size() > n && strcasecmp(text.c_str() + text.size() - n, end) == 0;
}

// A preferences text; blank-only values count as empty, as the options page stores a blank for "none".
bool preferenceText(SettingsFile *preferences, const char *section, const char *key, std::string *value) {
  // True with an empty value means the user stored "none", while false means nothing is stored.
  // readCompilerForNewProject treats the two differently.
  if (!preferences || !preferences->getText(section, key, value)) return false;
  if (value->find_first_not_of(' ') == std::string::npos) value->clear();
  return true;
}

}  // namespace

// Expects the database to be open, since the language and version are read from it. deriveNames
// must run before readFileTime, which stats the projectFile set there. The other settings are left
// to initNew and initFromFile.
GuiProject::GuiProject(const char *path, SettingsFile *prefs, bool olderExtension) : preferences(prefs) {
  detectLanguage();
  deriveNames(path ? path : "", olderExtension);
  readFileTime();
  const char *stored = nullptr;
  cProjGetVersion(&stored);
  // An absent version becomes the empty string, which syncMsvcDecision counts as current.
  version = stored ? stored : "";
}

// Defaulted here and not in the header, because the unique_ptr members can delete Assembler and
// UserToolManager only where those types are complete.
GuiProject::~GuiProject() = default;

// A value without a row leaves kind 0 and the name "Unknown"; the language-specific steps of both
// builders are then skipped.
void GuiProject::detectLanguage() {
  const int bits = qdbDbLanguage();
  languageKind = 0;
  for (const LanguageRow &row : kLanguages)
    if (row.bits == bits) languageKind = row.kind;
  languageName = languageOfKind(languageKind).name;
}

// With '/' as separator, "/work/app.qdc" gives the folder "/work", the name "app" and the stem
// "/work/app". With olderExtension set, "/work/app.qdr" also gives the name "app", but its stem
// stays "/work/app.qdr", so the default text file is "/work/app.qdr.txt".
void GuiProject::deriveNames(const char *path, bool olderExtension) {
  projectFile = path;
  const std::string whole = path;
  const size_t cut = whole.rfind(filSeparator());
  // A separator at position 0 is kept, so a project in the root folder gets the root and not an
  // empty folder.
  projectDir = cut == std::string::npos ? std::string() : whole.substr(0, cut == 0 ? 1 : cut);
  projectName = cut == std::string::npos ? whole : whole.substr(cut + 1);
  pathWithoutExtension_ = whole;
  const std::string extension = appProjectExtension();  // ".qdc"
  if (projectName.size() > 3 && endsWithNoCase(projectName, extension.c_str())) {
    projectName.resize(projectName.size() - extension.size());
    pathWithoutExtension_.resize(pathWithoutExtension_.size() - extension.size());
  } else if (olderExtension && projectName.size() > 3 && endsWithNoCase(projectName, ".qdr")) {
    projectName.resize(projectName.size() - 4);  // the name alone: the output names keep the older extension
  }
}

// A failed stat leaves -1, which storeSettings turns into its return value 0.
void GuiProject::readFileTime() {
  struct stat st;
  projectFileTime = ::stat(projectFile.c_str(), &st) == 0 ? int64_t(st.st_mtime) : -1;
}

// Needs the results of deriveNames. initFromFile calls it first and then lays the stored names
// over these defaults.
void GuiProject::setDefaultNames() {
  textFile = pathWithoutExtension_ + ".txt";
  sepPrefix = pathWithoutExtension_;
  htmlDir = mainiAppendHtmlDir(projectDir.c_str(), projectName.c_str());
}

// Must run before the stored or preferred values are read, because those reads write over these
// members.
void GuiProject::defaultOutputs() {
  report = 0, text = 1, sep = 0, html = 1;
  htmlOption = 1, htmlSplit = 250, htmlAllowScripts = 1;
  discardChanges = 0;
}

// The language's patterns, or those of the preferences; no excludes unless the preferences name some.
void GuiProject::readDefaultFilters() {
  fileFilters = languageOfKind(languageKind).patterns;
  excludeFilters.clear();
  std::string value;
  // Unlike preferenceText, this takes a blank value as it is, so an empty filter text in the
  // preferences replaces the language's patterns.
  if (preferences && preferences->getText("FILE_FILTERS", "file_filters", &value)) fileFilters = value;
  if (preferences && preferences->getText("FILE_FILTERS", "file_excludefilters", &value)) excludeFilters = value;
}

void GuiProject::readClasspath() {
  const char **list = nullptr;
  int count = 0;
  javaProjGetClasspath(&list, &count);
  classpath = guiTextsOf(list, count);
}

// The lines are parsed into the member userToolSettings before the manager is created on its
// address. That member is declared before userTools, so it is destroyed after the manager.
void GuiProject::readUserTools() {
  const char **lines = nullptr;
  const int count = qdb_pGetUserTools(&lines);
  userToolSettings.initFromLines(lines, count, SETTINGS_STYLE_WINDOWS);
  userTools = std::make_unique<UserToolManager>(&userToolSettings);
}

// The preferred compiler wins; without one, both compiler and include come from the project block.
// The final calls write the choice back, so cache and block agree.
void GuiProject::readCompilerForNewProject() {
  std::string chosen;
  preferenceText(preferences, "COMPILER", "lastselection", &chosen);
  if (!chosen.empty()) {
    compiler = chosen;
    // Set before the include is looked up, so the fallback below asks the block for its include
    // with the chosen compiler already in place.
    cProjSetCompiler(chosen.c_str());
    std::string include;
    // The compiler's own name is the key of its include text. A blank entry means no include and
    // ends as a null in the setter; a missing entry falls back to the block's value.
    if (preferenceText(preferences, "COMPILER", chosen.c_str(), &include)) {
      compilerInclude = include.empty() ? std::nullopt : std::optional<std::string>(include);
    } else {
      const char *stored = nullptr;
      cProjGetCompilerInclude(&stored);
      compilerInclude = stored ? std::optional<std::string>(stored) : std::nullopt;
    }
  } else {
    const char *name = nullptr, *include = nullptr;
    cProjGetCompiler(&name);
    compiler = name ? std::optional<std::string>(name) : std::nullopt;
    cProjGetCompilerInclude(&include);
    compilerInclude = include ? std::optional<std::string>(include) : std::nullopt;
    cProjSetCompiler(compiler ? compiler->c_str() : nullptr);
  }
  cProjSetCompilerInclude(compilerInclude ? compilerInclude->c_str() : nullptr);
}

// Reads dir1, dir2 and so on up to the first missing number, so with dir1 and dir3 stored only
// dir1 is used. With no entry at all, the Pascal layer's own list is taken.
void GuiProject::readStandardDirs() {
  GuiTexts directories;
  std::string directory;
  for (int n = 1; preferences && preferences->getText("STANDARD", ("dir" + std::to_string(n)).c_str(), &directory);
       n++)
    directories.push_back(directory);
  if (directories.empty()) {
    const char **own = nullptr;
    int count = 0;
    pasProjGetBorlandSourceDirs(&own, &count);
    directories = guiTextsOf(own, count);
  }
  // The pointers are built from directories, which therefore has to stay alive until the setter
  // has returned.
  const std::vector<const char *> pointers = guiPointersOf(directories);
  pasProjSetStandardDirs(pointers.data(), int(pointers.size()));
}

// Projects stored before the switch existed synchronise exactly when they name a target.
void GuiProject::syncMsvcDecision() {
  msvcSources.clear(), msvcIncludes.clear(), msvcDefines.clear();
  // An empty version counts as current and one without "Build" as older. "1.4 (Build 109)" itself
  // compares equal, not greater, so it still takes the older branch.
  const bool current = version.empty() ||
                       (version.find("Build") != std::string::npos && version.compare("1.4 (Build 109)") > 0);
  if (current) {
    msvcSync = cProjGetMSVCSync();
  } else {
    const char *target = nullptr;
    msvcSync = cProjGetMSVCTarget(&target) == 0 && target ? 1 : 0;
    if (msvcSync) setMsvcSync(1);  // the synchronisation acts only while the setting is on
  }
  if (msvcSync) qorcSyncMsvc();
}

// The caller owns the returned object. The write flag only decides whether the whole cache is
// stored at the end; several steps, such as the tab size, reach the project block either way.
GuiProject *GuiProject::initNew(const char *path, int write, SettingsFile *prefs) {
  auto *p = new GuiProject(path, prefs, false);
  p->setDefaultNames();
  p->htmlIndex = mainiGetHtmlIndex(p->htmlDir.c_str());
  p->parseTime = -1;

  // storeLocalObjectRefs, storeParameterRefs and cacheInclude keep this 1 for a new project, while
  // lazyInclude and systemAsUserInclude are replaced by the block's values just below.
  p->storeLocalObjectRefs = p->storeParameterRefs = p->cacheInclude = p->lazyInclude = 1;
  p->systemAsUserInclude = p->addFoundInclude = p->addFoundSysInclude = 0;
  p->lazyInclude = cProjGetLazyInclude();
  p->systemAsUserInclude = cProjGetSystemAsUserInclude();
  cProjGetAddFoundInclude(&p->addFoundInclude);
  cProjGetAddFoundSysInclude(&p->addFoundSysInclude);
  p->editorReadonly = 0;
  p->detectAssembler();

  if (p->languageKind == 1) {
    cProjGetWarnMissingInclude(&p->warnMissingInclude);
    p->cLanguage = cProjGetLanguage(nullptr);
    p->extC = cProjGetExtC(), p->extCpp = cProjGetExtCpp(), p->extHeader = cProjGetExtHeader();
    p->readCompilerForNewProject();
  }
  if (p->languageKind == 6) p->readStandardDirs();

  cProjGetReparseAll(&p->reparseAll);
  p->getParseErrorOptions(&p->parseErrorPrompt, &p->parseErrorOption);
  p->tab = qdb_pGetTab();
  p->defaultOutputs();

  p->readDefaultFilters();
  p->setFilters(p->fileFilters.c_str(), p->excludeFilters.c_str());
  p->migrateReportColors();

  // 8 columns stand when there are no preferences to ask.
  int tabspace = 8;
  if (p->preferences) p->preferences->getInt("SOURCEFILE", "tabspace", tabspace);
  cProjSetTabsize(tabspace);
  p->searchSubdirs = 1;
  if (p->preferences) p->preferences->getInt("FILE_FILTERS", "file_searchsubdirs", p->searchSubdirs);
  cProjSetSubdirs(p->searchSubdirs);

  p->defines = p->settingList(GuiKey::Defines);
  p->syncMsvcDecision();

  // The project's folder is added ahead of the library sources; storeSettings later stores the
  // search directories through storeSearchDirs.
  p->addSearchDir(p->projectDir.c_str());
  p->addSearchDir(mainiGetLibrarySrcDir());
  p->readUserTools();

  if (p->languageKind == 4) p->readClasspath();
  // Only Ada and Java projects read their sources here and store them back, with relative 0; for
  // other languages this step leaves the sources cache alone.
  if (p->languageKind == 2 || p->languageKind == 4) {
    p->sources = p->readSources();
    p->setSources(p->sources, 0);
  }

  guiGraphDefaultsApply(p->preferences);
  // The returned string belongs to this method, which frees it once the setter has returned. A
  // null leaves the block's graphics setting as it was.
  if (char *graphics = guiGraphDefaultsPreferenceString(p->preferences)) {
    cProjSetGraphicsPreferenceString(graphics);
    memFree(graphics, "GuiProject::initNew");
  }
  // Must come after defaultOutputs and before storeSettings. The latter saves the HTML options to
  // the preferences, so without this read the built-in 1, 250 and 1 would overwrite the user's
  // defaults.
  p->readHtmlDefaults();
  if (write) p->storeSettings();
  return p;
}

// The caller owns the result. Values are layered from weak to strong: built-in defaults, then
// preferences, then what the project stored. Storing waits until the caches are filled.
GuiProject *GuiProject::initFromFile(const char *path, SettingsFile *prefs) {
  auto *p = new GuiProject(path, prefs, true);
  p->defaultOutputs();
  // Runs before the sources, includes and defines are read, so the caches pick up what the
  // synchronisation changed in the project.
  p->syncMsvcDecision();

  p->setDefaultNames();
  if (const char *stored = cProjGetTextFile()) p->textFile = stored;
  if (const char *stored = projText(cProjGetHtmlDir)) p->htmlDir = stored;
  if (const char *stored = projText(cProjGetSepPrefix)) p->sepPrefix = stored;
  // Computed only now, because a stored HTML folder may just have replaced the default one.
  p->htmlIndex = mainiGetHtmlIndex(p->htmlDir.c_str());
  p->parseTime = int64_t(qdbDbParsetime());

  cProjGetReport(&p->report), cProjGetHtml(&p->html), cProjGetText(&p->text), cProjGetSep(&p->sep);
  cProjGetHtmlOption(&p->htmlOption), cProjGetHtmlSplit(&p->htmlSplit);
  cProjGetHtmlAllowScripts(&p->htmlAllowScripts);
  // A project with neither text form gets text and report switched on: stored report 0, text 0,
  // sep 0 becomes 1, 1, 0. Only the cache changes here; html is untouched.
  if (!p->text && !p->sep) p->text = p->report = 1;

  p->readDefaultFilters();
  // The project's own patterns replace those from readDefaultFilters; a null means none are stored
  // and the defaults stay.
  if (const char *stored = projText(cProjGetWildcard)) p->fileFilters = stored;
  if (const char *stored = projText(cProjGetWildcardExclude)) p->excludeFilters = stored;
  p->setFilters(p->fileFilters.c_str(), p->excludeFilters.c_str());
  cProjGetSubdirs(&p->searchSubdirs);

  cProjGetCacheInclude(&p->cacheInclude);
  cProjGetStoreLocalObjectRefs(&p->storeLocalObjectRefs);
  cProjGetStoreParameterRefs(&p->storeParameterRefs);
  p->lazyInclude = cProjGetLazyInclude();
  p->systemAsUserInclude = cProjGetSystemAsUserInclude();
  cProjGetAddFoundInclude(&p->addFoundInclude);
  cProjGetAddFoundSysInclude(&p->addFoundSysInclude);
  cProjGetEditorReadonly(&p->editorReadonly);
  p->reloadIncludeReplaces();
  p->detectAssembler();
  p->readUserTools();

  // Here the compiler is only read; unlike readCompilerForNewProject, nothing is written back and
  // the preferences are not asked.
  if (p->languageKind == 1) {
    p->cLanguage = cProjGetLanguage(nullptr);
    cProjGetWarnMissingInclude(&p->warnMissingInclude);
    p->extC = cProjGetExtC(), p->extCpp = cProjGetExtCpp(), p->extHeader = cProjGetExtHeader();
    const char *name = nullptr, *include = nullptr;
    cProjGetCompiler(&name);
    p->compiler = name ? std::optional<std::string>(name) : std::nullopt;
    cProjGetCompilerInclude(&include);
    p->compilerInclude = include ? std::optional<std::string>(include) : std::nullopt;
    p->undefines = p->settingList(GuiKey::Undefines);
    p->reloadIgnoredIncludes();
    p->autoIncludes = p->settingList(GuiKey::AutoIncludes);
  }

  cProjGetReparseAll(&p->reparseAll);
  p->getParseErrorOptions(&p->parseErrorPrompt, &p->parseErrorOption);
  p->tab = qdb_pGetTab();
  p->defines = p->settingList(GuiKey::Defines);
  p->reloadIncludes();
  p->migrateReportColors();
  if (p->languageKind == 4) p->readClasspath();

  p->sources = p->readSources();
  const int resolved = p->rewriteSourceSpelling();

  // The project's stored search directories go between its folder and the library sources.
  p->addSearchDir(p->projectDir.c_str());
  for (const std::string &directory : p->settingList(GuiKey::Search)) p->addSearchDir(directory.c_str());
  p->addSearchDir(mainiGetLibrarySrcDir());

  // The preferences' defaults go first so that the project's own graphics string overrides them;
  // the reverse order would lose the project's choices.
  guiGraphDefaultsApply(p->preferences);
  if (const char *graphics = projText(cProjGetGraphicsPreferenceString))
    configOverRideFileDefaultsByPreferenceString(graphics);

  // Opening stores settings only when source names were corrected. It has to wait until here,
  // since storeSettings writes whole lists and a cache not yet loaded would replace the stored
  // list with an empty one.
  if (resolved > 0) {
    p->setSources(p->sources, 1);
    p->storeSettings();
  }
  p->reloadMsvcSettings();
  return p;
}

// Fills the project block, not the file; writeSettings does that. The sources are not among these
// values, as setSources stores them. The result depends only on whether the project file can be
// found, not on the setters.
int GuiProject::storeSettings() {
  setSettingList(GuiKey::Defines, defines);
  // initFromFile loads these lists only for C/C++, so storing them for another language would
  // write empty ones.
  if (languageKind == 1) {
    setSettingList(GuiKey::Undefines, undefines);
    setSettingList(GuiKey::C_IgnoredMissingIncludes, ignoredMissingIncludes);
    setSettingList(GuiKey::AutoIncludes, autoIncludes);
  }
  setSettingList(GuiKey::Includes, includes);
  setIncludeReplacePairs(includeSearches, includeReplaces);
  if (languageKind == 4) {
    const std::vector<const char *> pointers = guiPointersOf(classpath);
    javaProjSetClasspath(pointers.data(), int(pointers.size()));
  }
  cProjSetTextFile(textFile.c_str());
  cProjSetSepPrefix(sepPrefix.c_str());
  cProjSetHtmlDir(htmlDir.c_str());
  // The values are matched by position, so they must follow the group's key order, which for the
  // outputs is report, html, text, sep.
  setGroupValues(GuiGroup::HtmlOptions, {htmlOption, htmlSplit, htmlAllowScripts});
  setGroupValues(GuiGroup::Outputs, {report, html, text, sep});
  // As a side effect, each store makes this project's HTML options the defaults of the next new
  // project.
  saveHtmlDefaults();
  cProjSetWildcard(fileFilters.c_str());
  cProjSetWildcardExclude(excludeFilters.c_str());
  storeSearchDirs();
  readFileTime();
  return projectFileTime != -1;
}

int GuiProject::writeSettings() { return cProjWrite(); }

int GuiProject::databaseReadOnly() const { return qdbDbReadOnly(); }

// Only keys present in the preferences are passed on; for a missing one the project's setting
// stays.
void GuiProject::readNewProjectDefaults() {
  if (!preferences) return;
  std::string value;
  if (preferences->getText("PROJ_INITFV", "crpageor", &value)) cProjSetCrPageOrientation(value.c_str());
  if (preferences->getText("PROJ_INITFV", "crpagesize", &value)) cProjSetCrPageSize(value.c_str());
  if (preferences->getText("PROJ_INITFV", "crtab", &value)) cProjSetCrTabsize(value.c_str());
  int tabsize = 0;
  if (preferences->getInt("PROJ_INITFV", "fvtab", tabsize)) cProjSetFvTabsize(tabsize);
}

void GuiProject::saveNewProjectDefaults() {
  if (!preferences) return;
  preferences->setString("PROJ_INITFV", "crpageor", projText(cProjGetCrPageOrientation));
  preferences->setString("PROJ_INITFV", "crpagesize", projText(cProjGetCrPageSize));
  preferences->setString("PROJ_INITFV", "crtab", projText(cProjGetCrTabsize));
  preferences->setInt("PROJ_INITFV", "fvtab", projValue(cProjGetFvTabsize));
}

// The members need their defaults beforehand. Without preferences the method returns before the
// block is touched.
void GuiProject::readHtmlDefaults() {
  if (!preferences) return;
  preferences->getInt("PROJ_INITQOR", "htmloption", htmlOption);
  preferences->getInt("PROJ_INITQOR", "htmlsplit", htmlSplit);
  preferences->getInt("PROJ_INITQOR", "htmlscripts", htmlAllowScripts);
  setGroupValues(GuiGroup::HtmlOptions, {htmlOption, htmlSplit, htmlAllowScripts});
}

// Without preferences the group is not stored either; storeSettings has already stored it by the
// time it calls this.
void GuiProject::saveHtmlDefaults() {
  if (!preferences) return;
  preferences->setInt("PROJ_INITQOR", "htmloption", htmlOption);
  preferences->setInt("PROJ_INITQOR", "htmlsplit", htmlSplit);
  preferences->setInt("PROJ_INITQOR", "htmlscripts", htmlAllowScripts);
  setGroupValues(GuiGroup::HtmlOptions, {htmlOption, htmlSplit, htmlAllowScripts});
}

// Changes the cache and the block together, as storeSettings does not write this flag.
void GuiProject::setReparseAll(int flag) {
  reparseAll = flag;
  cProjSetReparseAll(flag);
}

void GuiProject::setMsvcSync(int flag) {
  msvcSync = flag;
  cProjSetMSVCSync(flag);
}

void GuiProject::getParseErrorOptions(int *prompt, int *option) const {
  if (prompt) *prompt = 0;
  if (option) *option = 0;
}

void GuiProject::setParseErrorOptions(int, int) {}

// The old assembler is dropped first, so a project that names none ends with a null pointer.
void GuiProject::detectAssembler() {
  assembler.reset();
  if (const char *name = cProjGetAssembler()) assembler.reset(asmCreate(name));
}

// Copies the preferences' rows only into a project that has none, so existing colours survive and
// a repeated call changes nothing. Rows are keyed "0", "1" and so on, and the first gap ends the
// list.
void GuiProject::migrateReportColors() {
  const char **stored = nullptr;
  if (!preferences || cProjGetRepColors(&stored) > 0) return;
  GuiTexts rows;
  std::string row;
  for (int n = 0; preferences->getText("REPORTSYNTAX_COLORS", std::to_string(n).c_str(), &row); n++)
    rows.push_back(row);
  if (rows.empty()) return;
  setSettingList(GuiKey::RepColors, rows);
}

// The reverse of readUserTools: the settings go out as one text, cut into lines that keep their
// newline. With the text "a\nb", the first pass takes positions 0 to 1 as "a\n", the second finds
// no newline and takes "b".
void GuiProject::saveUserTools() {
  char *whole = userToolSettings.toText();
  GuiTexts lines;
  std::string text = whole ? whole : "";
  // Freed only after the copy into text, which the loop below works on.
  memFree(whole, "GuiProject::saveUserTools");
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  const std::vector<const char *> pointers = guiPointersOf(lines);
  qdb_pSetUserTools(pointers.data(), int(pointers.size()));
}
