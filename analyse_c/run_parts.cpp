/*
 * Binds the analysis run's calls to the real preprocessor, macro, parser and recorder functions
 * through one replaceable table, with a constant copy kept aside so the defaults can be put back.
 */
#include "analyse_c/run_parts.h"

#include "analyse_c/compiler_select.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"

namespace {

// Entries are matched by position, so their order must follow the struct's fields; swapping two
// neighbours of the same signature would still compile.
constexpr QorcRunParts kParts = {
    pp_fileOpen,
    pp_fileDestroy,
    pp_currentFileName,
    pp_currentPosition,
    pp_fileAutoIncludesAdd,
    pp_onceFree,
    pp_debugInit,
    ppReset,
    ppSetAssembler,
    ppSetAutoInclude,
    ppSetAddFoundInclude,
    ppSetIncludeReplaces,
    ppSetNestedComment,
    ppSetLanguageExtHeader,
    ppSetStoreInactiveRefs,
    ppSetSaveMacroExpansionText,
    ppSetStoreMacroFinalExpansionRefs,
    ppSetStoreMacroExpansionRefs,
    macroInit,
    macroFinish,
    macroDefine,
    macroUndefine,
    macroSetCacheInclude,
    macroFileEnd,
    compSelect,
    parsServicesSupply,
    lexReset,
    sReset,
    parsFile,
    parsReset,
    metReset,
    metSetOldCountLineCode,
    asmReset,
    declInit,
    declReset,
    declCodeFileEnd,
    declIncludesCut,
    declSetCacheInclude,
    declSetCreateSpecialMembers,
    declSetStoreLocalObjectRefs,
    declSetStoreParameterRefs,
    declSetSaveDuplRefs,
};

}  // namespace

QorcRunParts qorcParts = kParts;

// Replaces the whole table; to change one entry, copy qorcRunPartsDefault() and alter that.
void qorcRunPartsSet(const QorcRunParts &parts) { qorcParts = parts; }
const QorcRunParts &qorcRunPartsDefault() { return kParts; }
