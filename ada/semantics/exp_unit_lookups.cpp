// What the heads of library units share when they place a unit in the library: the lookups of a
// child's parent unit and of a subunit's parent, stub and spec with their codes, and the record of
// an analysed unit for the release of units no longer needed.
#include "ada/library/ac_units.h"
#include "ada/semantics/semantic_services.h"
#include "ada/semantics/sem_internal.h"

int exp_ParentUnitLookup(const char *parentText, int allowGeneric, ASYMHandle *parent, int *outOfDate) {
  *parent = ASYMHandle{};
  int excluded = 0;
  const int code = asymLookupLibUnit(parentText, allowGeneric, parent, &excluded);
  if (outOfDate) *outOfDate = excluded;
  if (code == 0 && !asymHandleIsNull(*parent)) return 0;
  if (code == 0 && !excluded) return 0;
  if (code != 0 && code != ASYM_ERR_NO_UNIT && code != ASYM_ERR_NOT_PACKAGE) {
    *parent = ASYMHandle{};
    return -1;
  }
  // An out-of-date parent is answered either as not found with the flag or as found and left out.
  asymErrClear();
  *parent = ASYMHandle{};
  const int set = code == ASYM_ERR_NOT_PACKAGE ? 171 : excluded ? 168 : 161;
  return exp_ErrSet(set, parentText);
}

int exp_SubunitLookup(const char *name, const char *parentText, const char *stubText, int kind, ASYMHandle *parent,
                      ASYMHandle *stub, ASYMHandle *spec) {
  int excluded = 0;
  const int code = asymLookupLibUnitPair(name, parentText, kind, parent, stub, spec, &excluded);
  if (code == 0) return 0;
  if (code == ASYM_ERR_NO_UNIT) {
    asymErrClear();
    return exp_ErrSet(excluded ? 168 : 161, parentText);
  }
  if (code == ASYM_ERR_SYMBOL_EXISTS) {
    asymErrClear();
    return exp_ErrSet(162, stubText);
  }
  return -1;
}

void exp_ParseCount(const char *name, const char *parentText, int keyKind, ASYMHandle unit) {
  adaSemanticServices()->adadecrParseCount(name, parentText, keyKind, unit);
}

int exp_UnitParentLink(AcDeclEntity *unit, ASYMHandle parent, ASYMHandle stub, const char *separateText,
                       const char *parentText, uint32_t line, uint16_t column) {
  if (asymHandleIsNull(parent)) return 0;
  if (!asymHandleIsNull(stub))
    return acSubunit(exp_Store(), separateText, unit, parent.declaration, line, column, stub.declaration);
  return parentText ? acChildLibUnit(exp_Store(), parentText, unit, parent.declaration, line, column) : 0;
}
