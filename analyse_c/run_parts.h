// The parts an analysis run drives, as the driver, the reading of the run's
// files, the file queue and the host callback call them: the preprocessor, the
// macro table, the compiler selection, the parser's run hooks and the
// recorder. Their own operations by default; a test that stands in for them
// hands over its own table.
#pragma once

class Assembler;
struct DeclEntity;

struct QorcRunParts {
  // The preprocessor.
  int (*pp_fileOpen)(const char *fileName, int language, DeclEntity *includeEntity, int system);
  void (*pp_fileDestroy)();
  const char *(*pp_currentFileName)();
  void (*pp_currentPosition)(const char **fileName, int *line);
  void (*pp_fileAutoIncludesAdd)();
  void (*pp_onceFree)();
  void (*pp_debugInit)();
  void (*ppReset)();
  void (*ppSetAssembler)(Assembler *assembler, const char *extensions);
  void (*ppSetAutoInclude)(const char *name);
  void (*ppSetAddFoundInclude)(int user, int system);
  void (*ppSetIncludeReplaces)(int count, const char *const *searches, const char *const *replaces);
  void (*ppSetNestedComment)(int on);
  void (*ppSetLanguageExtHeader)(const char *extensions);
  void (*ppSetStoreInactiveRefs)(int on);
  void (*ppSetSaveMacroExpansionText)(int on);
  void (*ppSetStoreMacroFinalExpansionRefs)(int on);
  void (*ppSetStoreMacroExpansionRefs)(int on);
  // The macro table.
  void (*macroInit)();
  void (*macroFinish)();
  void (*macroDefine)(const char *text, int equalsForm, int project);
  void (*macroUndefine)(const char *text);
  void (*macroSetCacheInclude)(int on);
  void (*macroFileEnd)();
  // The compiler selection.
  void (*compSelect)(const char *name);
  // The parser's run hooks.
  void (*parsServicesSupply)();
  void (*lexReset)();
  void (*sReset)();
  void (*parsFile)();
  void (*parsReset)();
  void (*metReset)();
  void (*metSetOldCountLineCode)(int on);
  void (*asmReset)();
  // The recorder.
  void (*declInit)();
  void (*declReset)();
  int (*declCodeFileEnd)();
  void (*declIncludesCut)();
  void (*declSetCacheInclude)(int on);
  void (*declSetCreateSpecialMembers)(int on);
  void (*declSetStoreLocalObjectRefs)(int on);
  void (*declSetStoreParameterRefs)(int on);
  void (*declSetSaveDuplRefs)(int on);
};

extern QorcRunParts qorcParts;  // the table in force

void qorcRunPartsSet(const QorcRunParts &parts);  // copied
const QorcRunParts &qorcRunPartsDefault();        // the parts' own operations
