// The C/C++ project settings the GUI reaches through its project object, as
// one constant table: each key with its stored type, the value it has when
// unset, its group of keys shown together, and the settings accessor it
// forwards to. The project object's getters and setters are made from it;
// the accessors themselves apply the defaults and special rules.
#pragma once

#include <string>
#include <vector>

enum class GuiKey {
  Report, Html, Text, Sep, HtmlOption, HtmlSplit, HtmlAllowScripts, HtmlDir, TextFile, SepPrefix,
  RepDate, RepHideUnresolved, RepFullFilenames, RepEmptyInv, RepHideInactive, RepColors,
  Wildcard, WildcardExclude, Subdirs, Search, DirEnabled, DirDisabled, SourcesDisabled,
  Language, ExtC, ExtCpp, ExtHeader, Tabsize, C_Compiler, C_CompilerInclude,
  C_CacheInclude, C_StoreLocalObjectRefs, C_StoreParameterRefs,
  C_LazyInclude, C_SystemAsUserInclude, C_AddFoundInclude, C_AddFoundSysInclude,
  C_WarnMissingInclude, C_IgnoredMissingIncludes, Includes, IncludeSearches, IncludeReplaces,
  Defines, Undefines, AutoIncludes,
  C_StoreMacroExpansionRefs, C_StoreMacroFinalExpansionRefs, C_StoreInactiveRefs, SaveDuplRefs,
  C_SaveMacroExpansionText, C_NestedComment, C_MetricOldCountLineCode, C_CreateSpecialMembers,
  CommentCollect, C_AssociatedCommentsCountMetric, Assembler, EditorReadonly, ReparseAll, Version,
  GraphicsPreferenceString, Tab,
  C_MSVCSync, C_MSVCProject, C_MSVCTarget, C_MSVCUseDefaultTarget,
  C_MSVCSources, C_MSVCIncludes, C_MSVCDefines,
  C_MSVCImportSources, C_MSVCImportIncludes, C_MSVCImportDefines,
  Fv_Metrics, Fv_MetricFuncFilenames, Fv_MetricFullFilenames, Fv_MetricTitles,
  Cr_PageOrientation, Cr_PageSize, Cr_Tabsize, Fv_Tabsize,
};

enum GuiSettingType { GUI_SETTING_BYTE, GUI_SETTING_INT, GUI_SETTING_STRING, GUI_SETTING_LIST };

// Keys read and written together.
enum class GuiGroup {
  None,
  Outputs,            // Report, Html, Text, Sep
  HtmlOptions,        // HtmlOption, HtmlSplit, HtmlAllowScripts
  AnalyzeRefs,        // C_CacheInclude, C_StoreLocalObjectRefs, C_StoreParameterRefs
  IncludeOptions,     // C_LazyInclude, C_SystemAsUserInclude, C_AddFoundInclude, C_AddFoundSysInclude
  MetricFileOptions,  // Fv_MetricFullFilenames, Fv_MetricTitles
  IncludeReplaces,    // IncludeSearches, IncludeReplaces (one count)
};

struct GuiSettingRow {
  GuiKey key;
  const char *name;  // the stored key
  int type;
  const char *unset;  // the value when unset, as text; null for none, "" for an empty list
  int rule;           // 1: the unset value is a rule of the accessor, not the text
  GuiGroup group;
  int (*getValue)();  // bytes and ints
  void (*setValue)(int);
  const char *(*getText)();  // strings; the accessor's text, valid until its next call
  void (*setText)(const char *);
  std::vector<std::string> (*getList)();
  void (*setList)(const std::vector<std::string> &);
};

int guiSettingRows(const GuiSettingRow **rows);  // the count
const GuiSettingRow &guiSettingRow(GuiKey key);
