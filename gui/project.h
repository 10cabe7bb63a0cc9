// The GUI's image of the one open project: the settings its windows show
// and edit, cached from the project block of the open database, the output
// names derived from the project file's name, the defaults of a new project
// taken from the preferences, and the write back. The database is open
// before a GuiProject is made and stays open for its whole life; the object
// neither opens, closes nor saves it by itself.
//
// Paths keep the file module's separator. Texts that may be absent are
// optionals; lists are copies, never the settings layer's arrays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gui/settings_file.h"

// The keys (gui/project_keys.h), with their table in gui/project_settings.h.
enum class GuiKey;
enum class GuiGroup;

class Assembler;
class UserToolManager;

using GuiTexts = std::vector<std::string>;

class GuiProject {
 public:
  // A project whose database was just created; with write set the values are stored at the end.
  static GuiProject *initNew(const char *projectFile, int write, SettingsFile *preferences);
  // An existing project; it may synchronise with Visual C++ and store corrected source names.
  static GuiProject *initFromFile(const char *projectFile, SettingsFile *preferences);
  ~GuiProject();
  GuiProject(const GuiProject &) = delete;
  GuiProject &operator=(const GuiProject &) = delete;

  // --- persistence ---
  int storeSettings();  // every cached value into the project block; 1 when the project file exists
  int writeSettings();  // the project block into the file: 0, 3 (changed by another program) or a status
  int databaseReadOnly() const;
  void readNewProjectDefaults();  // PROJ_INITFV of the preferences into the project
  void saveNewProjectDefaults();
  void readHtmlDefaults();  // PROJ_INITQOR
  void saveHtmlDefaults();
  void setReparseAll(int flag);
  void setMsvcSync(int flag);
  void getParseErrorOptions(int *prompt, int *option) const;  // both 0 in this edition
  void setParseErrorOptions(int prompt, int option);          // nothing in this edition

  // --- sources, filters, includes ---
  GuiTexts changeSummary();  // report lines on the sources' analysis states
  void addSearchDir(const char *directory);
  void storeSearchDirs();
  void setFilters(const char *filters, const char *excludes);
  // Stores the list as the project's sources; relative: names the project would store relative are made so.
  void setSources(const GuiTexts &names, int relative);
  GuiTexts getSources() const;  // as the settings give them, absolute
  void verifySources(GuiTexts *existing, GuiTexts *missing, int threshold);
  int sourcesDiffer(GuiTexts *list) const;  // sorts the list
  int sourcesNotIn(const GuiTexts *list) const;
  int isMsvcSource(const char *name) const;
  int isMsvcInclude(const char *directory) const;
  int isMsvcDefine(const char *define) const;
  void reloadMsvcSettings();
  int hasInclude(const char *directory) const;
  int hasIgnoredInclude(const char *name) const;
  void reloadIncludes();
  void reloadIgnoredIncludes();
  void reloadIncludeReplaces();
  // "@name": the name, absolute or below the project's folder; none for any other text.
  std::optional<std::string> resolveFileReference(const char *text) const;
  void detectAssembler();
  void migrateReportColors();
  void saveUserTools();

  // --- settings by key (the accessors' values; see gui/project_settings.h) ---
  int setting(GuiKey key) const;  // bytes and ints
  void setSetting(GuiKey key, int value);
  std::optional<std::string> settingText(GuiKey key) const;
  void setSettingText(GuiKey key, const char *value);  // null stores nothing, so the key reads as unset
  GuiTexts settingList(GuiKey key) const;
  void setSettingList(GuiKey key, const GuiTexts &value);
  std::vector<int> groupValues(GuiGroup group) const;  // in the group's key order
  void setGroupValues(GuiGroup group, const std::vector<int> &values);
  std::pair<GuiTexts, GuiTexts> includeReplacePairs() const;
  void setIncludeReplacePairs(const GuiTexts &searches, const GuiTexts &replaces);
  // The five report options by title with their values; a title other than the five (exactly) is ignored.
  std::vector<std::pair<std::string, int>> reportOptions() const;
  void setReportOption(const char *title, int value);
  std::vector<std::pair<std::string, int>> reports() const;  // the analysis reports with their flags
  void setReportEnabled(const char *title, int flag);
  GuiTexts reportColors() const;  // the rows of RepColors
  void setReportColors(const GuiTexts &rows);
  void setReportFormats();  // the members report, html, text and sep into their settings
  GuiTexts metricNames() const;  // every C/C++ metric
  void metricOptionGet() const {}  // a metric option of other editions
  void metricOptionSet() {}
  const char *sourceLibrary(const char *) const { return nullptr; }  // no source is in a library here
  GuiTexts projectSummary() const;

  // --- the cached settings ---
  int languageKind = 0;  // 0 unknown, 1 C/C++, 2 Ada, 3 Fortran, 4 Java, 5 Jovial, 6 Pascal
  SettingsFile *preferences = nullptr;  // borrowed, may be null
  std::string projectFile;
  int64_t projectFileTime = -1;
  int64_t parseTime = -1;
  std::string languageName;
  std::string projectName, projectDir;
  std::string textFile, htmlDir, sepPrefix, htmlIndex;
  std::string fileFilters, excludeFilters;
  int searchSubdirs = 1;
  int report = 0, text = 1, sep = 0, html = 1, htmlOption = 1, htmlSplit = 250, htmlAllowScripts = 1;
  int discardChanges = 0, reparseAll = 0;
  int storeLocalObjectRefs = 1, storeParameterRefs = 1, cacheInclude = 1, lazyInclude = 1;
  int systemAsUserInclude = 0, addFoundInclude = 0, addFoundSysInclude = 0;
  int editorReadonly = 0;
  std::unordered_set<std::string> searchDirSet;
  GuiTexts searchDirs;
  SettingsFile userToolSettings;
  std::unique_ptr<UserToolManager> userTools;
  GuiTexts defines, undefines, includeSearches, includeReplaces, includes, ignoredMissingIncludes, autoIncludes,
      classpath, sources;
  std::unique_ptr<Assembler> assembler;
  GuiTexts msvcSources, msvcIncludes, msvcDefines;
  int msvcSync = 0;
  GuiTexts changedFiles;
  std::optional<std::string> compiler, compilerInclude;
  int cLanguage = 2;
  std::string extC, extCpp, extHeader;
  std::string version;
  int parseErrorPrompt = 0, parseErrorOption = 0;
  int tab = -1;
  GuiTexts filterPatterns, excludePatterns, excludeDirs;
  int warnMissingInclude = 1;

 private:
  GuiProject(const char *projectFile, SettingsFile *preferences, bool olderExtension);
  void detectLanguage();
  void deriveNames(const char *path, bool olderExtension);
  void readFileTime();
  void defaultOutputs();
  void readUserTools();
  void readClasspath();
  void syncMsvcDecision();
  void readCompilerForNewProject();
  void readStandardDirs();
  void readDefaultFilters();
  GuiTexts readSources() const;
  int rewriteSourceSpelling();
  void setDefaultNames();
  std::string pathWithoutExtension_;
};
