// The predefined entities: package Standard and its types, package System and its types, and
// types of Ada.Exceptions, Ada.Tags, Ada.Task_Identification and Ada.Finalization. Each is looked
// up by name the first time it is asked for and answered from its own cache after that. The
// caches are emptied when the libraries close, since their handles point into the libraries'
// tables.
#include "ada/library/asym_internal.h"

namespace {

// CACHES stands last so that its value equals the number of slots and sizes the array below. A new
// slot goes anywhere before it.
enum Cache {
  STANDARD, SYSTEM, BOOLEAN, CHARACTER, DURATION, FLOAT, INTEGER, ROOT_INTEGER, ROOT_REAL, STRING,
  WIDE_STRING, ADDRESS, BIT_ORDER, AST_HANDLER, TYPE_CLASS, EXCEPTION_ID, OCCURRENCE, TAG, TASK_ID,
  CONTROLLED, UNIVERSAL_FIXED, UNIVERSAL_FLOAT, UNIVERSAL_INTEGER, UNDEFINED_TYPE, CACHES
};

// A null handle marks a slot that has not been filled. Failures are not remembered: the slot stays
// null and the next request searches again.
ASYMHandle caches[CACHES];

// Answers a cached handle.
int answer(Cache which, ASYMHandle *out) {
  *out = caches[which];
  // Callers of these functions test the returned code for zero, so an answer from the cache has to
  // report success like a fresh search.
  return asym_ErrSet(0);
}

// The first match of name in the unit's scope, without Standard, optionally pruned.
ASYMHandle firstMatch(ASYMHandle unit, const char *name, bool prune, int *code) {
  LsList *matches = nullptr;
  *code = asym_Lookup(unit, 0, name, &matches, nullptr);
  // Pruning comes before the first match is taken. When a private type and its full view both
  // match, the private view is removed and the first one left is the full view.
  if (prune && *code == 0) asymPruneSupersededViews(matches);
  ASYMHandle first{};
  // The handle is copied out of the list cell here, since the list is destroyed before the
  // function returns.
  if (*code == 0 && lsCount(matches) > 0) first = *static_cast<ASYMHandle *>(matches->first->datum);
  lsDestroy(matches);
  return first;
}

// A member of package Standard.
int inStandard(Cache which, const char *name, int missing, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (asymHandleIsNull(caches[which])) {
    ASYMHandle standard{};
    // Standard comes from its own slot, and a failure there is passed on with its own code instead
    // of missing.
    if (int code = asymLookupStandard(&standard)) return code;
    int code = 0;
    const ASYMHandle found = firstMatch(standard, name, false, &code);
    // firstMatch gives a null handle both for a failed lookup and for an empty result. The code is
    // tested first so that a failure keeps its own code and only an empty result becomes missing.
    if (code) return code;
    if (asymHandleIsNull(found)) return asym_ErrSet(missing);
    caches[which] = found;
  }
  return answer(which, out);
}

// The unit of that name: one, or of two the unit declaration when it is first, else the last; the number of
// units found through *count.
ASYMHandle unitNamed(const char *name, int *count) {
  LsList *units = nullptr;
  asym_CompUnitsWithName(name, &units);
  *count = lsCount(units);
  ASYMHandle unit{};
  // With no unit, or with more than two, the handle stays null. A caller that must tell these two
  // cases apart looks at *count.
  if (*count == 1 || *count == 2) {
    const auto *first = static_cast<ASYMHandle *>(units->first->datum);
    const auto *last = static_cast<ASYMHandle *>(units->last->datum);
    // For a body followed by its package declaration the first is not a package spec, so the last
    // is taken; in the opposite order the first is taken.
    unit = *count == 1 || asym_Kind(first->symbol) == ASYM_PACKAGE_SPEC ? *first : *last;
  }
  lsDestroy(units);
  return unit;
}

// A member of a unit found by name.
int inUnit(Cache which, const char *unitName, const char *name, int missing, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (asymHandleIsNull(caches[which])) {
    int count = 0;
    const ASYMHandle unit = unitNamed(unitName, &count);
    // No unit of that name and too many of them both end here, and both report the same missing
    // code as an absent member.
    if (asymHandleIsNull(unit)) return asym_ErrSet(missing);
    int code = 0;
    const ASYMHandle found = firstMatch(unit, name, true, &code);
    if (code) return code;
    if (asymHandleIsNull(found)) return asym_ErrSet(missing);
    caches[which] = found;
  }
  return answer(which, out);
}

// A member of System that Ada 83 lacks: Integer stands in for it.
int inSystemOrInteger(Cache which, const char *name, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (asymHandleIsNull(caches[which])) {
    int count = 0;
    const ASYMHandle unit = unitNamed("system", &count);
    // unitNamed returns null for no unit as well as for more than two. Only the second is an error
    // here; a missing System goes on to Integer.
    if (count > 2) return asym_ErrSet(ASYM_ERR_BAD_STRUCTURE);
    LsList *matches = nullptr;
    // The -1 is just a non-zero mark that fails both tests below and leads to the Integer branch,
    // where it is overwritten. An error from the lookup itself takes the same way.
    int code = asymHandleIsNull(unit) ? -1 : asym_Lookup(unit, 0, name, &matches, nullptr);
    if (code == 0) asymPruneSupersededViews(matches);
    // Exactly one match must remain after pruning. None, or several, gives Integer, whereas inUnit
    // would take the first of several.
    if (code == 0 && lsCount(matches) == 1) {
      caches[which] = *static_cast<ASYMHandle *>(matches->first->datum);
    } else {
      ASYMHandle integer{};
      if ((code = asymLookupInteger(&integer)) != 0) {
        lsDestroy(matches);
        return code;
      }
      // Integer's handle is kept in this slot, so later calls answer Integer without searching
      // System again until the caches are reset.
      caches[which] = integer;
    }
    lsDestroy(matches);
  }
  return answer(which, out);
}

// A member of Standard for callers that take no error code. When nothing is found *out is a null
// handle, which is the caller's sole sign of failure.
void withoutCode(Cache which, const char *name, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (asymHandleIsNull(caches[which])) {
    ASYMHandle standard{};
    asymLookupStandard(&standard);
    int code = 0;
    caches[which] = firstMatch(standard, name, false, &code);
  }
  *out = caches[which];
}

}  // namespace

// Empties every slot, so the next request for each entity searches again. Handles handed out
// earlier are copies and are not cleared by this.
void asym_PredefinedReset() {
  for (ASYMHandle &h : caches) h = ASYMHandle{};
}

int asymLookupStandard(ASYMHandle *out) {
  *out = ASYMHandle{};
  if (asymHandleIsNull(caches[STANDARD])) {
    LsList *units = nullptr;
    asym_CompUnitsWithName("standard", &units);
    // Exactly one unit must bear the name. With none or several the slot stays null and the test
    // below reports the error.
    if (lsCount(units) == 1) caches[STANDARD] = *static_cast<ASYMHandle *>(units->first->datum);
    lsDestroy(units);
    if (asymHandleIsNull(caches[STANDARD])) return asym_ErrSet(ASYM_ERR_NO_STANDARD);
  }
  return answer(STANDARD, out);
}

// Uses unitNamed and so accepts two units of the name, a declaration and a body, where Standard
// must be single.
int asymLookupSystem(ASYMHandle *out) {
  *out = ASYMHandle{};
  if (asymHandleIsNull(caches[SYSTEM])) {
    int count = 0;
    caches[SYSTEM] = unitNamed("system", &count);
    if (asymHandleIsNull(caches[SYSTEM])) return asym_ErrSet(ASYM_ERR_NO_SYSTEM);
  }
  return answer(SYSTEM, out);
}

// Each of these functions ties one slot to one name. The name is read only while the slot is
// empty, so two names sharing a slot would both be answered with whichever was found first.
int asymLookupBoolean(ASYMHandle *h) { return inStandard(BOOLEAN, "boolean", ASYM_ERR_NO_BOOLEAN, h); }
int asymLookupCharacter(ASYMHandle *h) { return inStandard(CHARACTER, "character", ASYM_ERR_NO_CHARACTER, h); }
int asymLookupDuration(ASYMHandle *h) { return inStandard(DURATION, "duration", ASYM_ERR_NO_DURATION, h); }
int asymLookupFloat(ASYMHandle *h) { return inStandard(FLOAT, "float", ASYM_ERR_NO_CHARACTER, h); }
int asymLookupInteger(ASYMHandle *h) { return inStandard(INTEGER, "integer", ASYM_ERR_NO_INTEGER, h); }
int asymLookupRootInteger(ASYMHandle *h) { return inStandard(ROOT_INTEGER, "root_integer", ASYM_ERR_NO_INTEGER, h); }
int asymLookupRootReal(ASYMHandle *h) { return inStandard(ROOT_REAL, "root_real", ASYM_ERR_NO_INTEGER, h); }
int asymLookupString(ASYMHandle *h) { return inStandard(STRING, "string", ASYM_ERR_NO_STRING, h); }
int asymLookupWideString(ASYMHandle *h) { return inStandard(WIDE_STRING, "wide_string", ASYM_ERR_NO_WIDE_STRING, h); }
int asymLookupSystemAddress(ASYMHandle *h) { return inUnit(ADDRESS, "system", "address", ASYM_ERR_NO_ADDRESS, h); }
int asymLookupBitOrder(ASYMHandle *h) { return inUnit(BIT_ORDER, "system", "bit_order", ASYM_ERR_NO_BIT_ORDER, h); }
// These two take no missing code, because an absent member is answered with Integer. They fail
// when Integer cannot be found or when more than two units are called system.
int asymLookupAstHandler(ASYMHandle *h) { return inSystemOrInteger(AST_HANDLER, "ast_handler", h); }
int asymLookupTypeClass(ASYMHandle *h) { return inSystemOrInteger(TYPE_CLASS, "type_class", h); }
int asymLookupExceptionId(ASYMHandle *h) {
  return inUnit(EXCEPTION_ID, "ada.exceptions", "exception_id", ASYM_ERR_NO_EXCEPTION_ID, h);
}
int asymLookupExceptionOccurrence(ASYMHandle *h) {
  return inUnit(OCCURRENCE, "ada.exceptions", "exception_occurrence", ASYM_ERR_NO_OCCURRENCE, h);
}
int asymLookupTag(ASYMHandle *h) { return inUnit(TAG, "ada.tags", "tag", ASYM_ERR_NO_TAG, h); }
int asymLookupTaskId(ASYMHandle *h) { return inUnit(TASK_ID, "ada.task_identification", "task_id", ASYM_ERR_NO_TASK_ID, h); }
int asymLookupControlled(ASYMHandle *h) {
  return inUnit(CONTROLLED, "ada.finalization", "controlled", ASYM_ERR_NO_EXCEPTION_ID, h);
}
void asymLookupUniversalFixed(ASYMHandle *h) { withoutCode(UNIVERSAL_FIXED, "universal_fixed", h); }
void asymLookupUniversalFloat(ASYMHandle *h) { withoutCode(UNIVERSAL_FLOAT, "universal_float", h); }
void asymLookupUniversalInteger(ASYMHandle *h) { withoutCode(UNIVERSAL_INTEGER, "universal_integer", h); }
void asymLookupUndefinedType(ASYMHandle *h) { withoutCode(UNDEFINED_TYPE, "_undefined_type", h); }
