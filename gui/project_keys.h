// The keys of the C/C++ project settings the GUI reaches through its
// project object, and the groups of keys read and written together. Their
// table of stored types, defaults and accessors is gui/project_settings.h.
#pragma once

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
