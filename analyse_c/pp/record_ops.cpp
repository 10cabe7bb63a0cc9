/*
 * Keeps the default recording table constant and the one in force a separate copy, so a replaced
 * table can be restored.
 */
#include "analyse_c/pp/record_ops.h"

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"

namespace {

// Entries bind by position, so they must follow the field order of PpRecordOps.
constexpr PpRecordOps kRecorder = {
    declCodeFileBegin,
    declIncludeFileBegin,
    declIncludeFileEnd,
    declIncludeCached,
    declRefInclude,
    declRefNamed,
    declInactiveLines,
    declMacroDefine,
    declRefMacro,
    declRefMacroDefine,
    declMacroExpansionAdd,
    declRefAsm,
    declRefInactive,
    MetLine,
};

}  // namespace

PpRecordOps ppRecord = kRecorder;

void ppRecordOpsSet(const PpRecordOps &ops) { ppRecord = ops; }
const PpRecordOps &ppRecordOpsDefault() { return kRecorder; }
