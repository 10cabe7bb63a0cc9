// Context clauses (with, use and use type) of a compilation unit, use clauses of declarative parts,
// and the end of units and blocks with the references of the names after end.
#include <strings.h>

#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/semantic_services.h"
#include "base/mem.h"

namespace {

// Null for a missing or empty list, so callers that read the result directly check the count
// first.
const ExpStringRef *lastOf(LsList *identifiers) {
  return identifiers && identifiers->last ? static_cast<const ExpStringRef *>(identifiers->last->datum) : nullptr;
}

// The text is copied before the allocated string is freed, so the caller has nothing to release. A
// null text becomes an empty string.
std::string textOf(LsList *identifiers) {
  char *t = exp_ExpandedNameText(identifiers);
  std::string text = t ? t : "";
  memFree(t, "exp_ExpandedNameText");
  return text;
}

// The name of a use clause, its last identifier's references not recorded. libraryUnit: the first
// identifier names a library unit (a context clause).
RslvName *useName(ASYMHandle context, LsList *identifiers, bool libraryUnit) {
  // The name grows from left to right: for A.B.C, A is resolved as a simple name, then B and C are
  // each selected from the name built so far.
  RslvName *name = nullptr;
  for (LsElement *e = identifiers ? identifiers->first : nullptr; e; e = e->next) {
    const auto *id = static_cast<const ExpStringRef *>(e->datum);
    // Recording stops just before the last identifier is resolved, so the prefixes keep their
    // references. A single identifier is first and last at once and records none.
    if (!e->next) decRefsOff();
    if (e == identifiers->first) {
      ExpNode *simple = nullptr;
      const int code = libraryUnit ? exp_NameSimNLibUnit(context, id->line, id->column, id->text, &name)
                                   : exp_NameSimN(context, ASYMHandle{}, id->line, id->column, id->text, &simple);
      if (!libraryUnit) name = reinterpret_cast<RslvName *>(simple);
      if (code != 0 || !name) break;
      continue;
    }
    ExpNode *selector = nullptr, *selected = nullptr;
    expSelectorSimN(id->text, id->line, id->column, &selector);
    const int code = expNameSelectedCmpon(reinterpret_cast<ExpNode *>(name), selector, &selected);
    name = reinterpret_cast<RslvName *>(selected);
    if (code != 0 || !name) break;
  }
  // Reached after an early break as well, so a failed lookup cannot leave recording switched off
  // for the code that follows.
  decRefsOn();
  return name;
}

// Dot references to the parent units of a withed unit, each at its identifier.
void withParentRefs(ASYMHandle unit, AcDeclEntity *withed, LsList *identifiers) {
  ALDatabase *al = exp_Store();
  const int n = int(lsCount(identifiers));
  AcDeclEntity *current = withed;
  int i = n - 2;
  // Identifiers are walked backwards while the parents are climbed. For A.B.C, i starts at 1: B
  // gets the reference to the parent of C, then A the one to the parent of B. A missing parent
  // ends the walk.
  for (LsElement *e = identifiers->last ? identifiers->last->previous : nullptr; e && i >= 0; e = e->previous, i--) {
    AcDeclEntity *parent = nullptr;
    if (alParentUnit(al, current, &parent) != 0 || !parent) break;
    const auto *id = static_cast<const ExpStringRef *>(e->datum);
    decRefAdd(unit, parent, id->line, id->column, 14, nullptr);
    current = parent;
  }
}

// Problems are appended to message instead of being returned, so one bad with does not stop the
// clauses after it.
void withClause(ASYMHandle unit, AcDeclEntity *owner, LsList *identifiers, std::string &message) {
  ALDatabase *al = exp_Store();
  const std::string text = textOf(identifiers);
  const ExpStringRef *last = lastOf(identifiers);
  const uint32_t line = last ? last->line : 0;
  const uint16_t column = last ? last->column : 0;
  ASYMHandle withed{};
  AcDeclEntity *declaration = nullptr;
  int outOfDate = 0, privateChild = 0;
  asymWithUnit(unit, text.c_str(), &withed, &declaration, &outOfDate, &privateChild);
  if (asymHandleIsNull(withed)) {
    if (outOfDate) {
      message += "Library Unit out of date - " + text + "; ";
    } else if (privateChild) {
      message += "Invalid with of private child Library Unit - " + text + "; ";
    } else {
      message += "Library Unit not found - " + text + "; ";
      ASYMHandle compilation{};
      // Only a unit that was not found gets a placeholder; an out of date unit or a private child
      // is just reported. A placeholder also needs a current compilation to be declared in.
      if (adaSemanticServices()->fileCurrentUnit(&compilation) == 0 && !asymHandleIsNull(compilation)) {
        ASYMHandle placeholder{};
        decUnknownLibUnit(compilation, text.c_str(), line, column, &placeholder);
        if (!asymHandleIsNull(placeholder)) {
          // The with is tried again now that the placeholder exists. If this still gives no
          // declaration, the with is recorded against the placeholder's own declaration; otherwise
          // the common step below records it.
          asymWithUnit(unit, text.c_str(), &withed, &declaration, &outOfDate, &privateChild);
          if (!declaration) acWith(al, owner, placeholder.declaration, line, column);
        }
      }
    }
  }
  if (!asymHandleIsNull(withed) && declaration) acWith(al, owner, declaration, line, column);
  // A single identifier has no prefix to reference. For a longer name the parents come from the
  // declaration if there is one, else the prefix is resolved by itself: with three identifiers the
  // bounds are 0 and 1, leaving out the last.
  if (lsCount(identifiers) > 1 && !asymHandleIsNull(unit)) {
    if (declaration) {
      withParentRefs(unit, declaration, identifiers);
    } else {
      RslvName *prefix = exp_ExpandedNamePart(unit, identifiers, 0, int(lsCount(identifiers)) - 2, false);
      decRefsDot(exp_NameRefs(prefix));
      rslvFreeName(prefix);
    }
  }
}

// The use clause's name must denote a type (use type) or a package (use); the handle it denotes, or
// the null handle with the problem noted.
ASYMHandle usedEntity(RslvName *name, bool useType) {
  if (!name || !name->resolution) return ASYMHandle{};
  // A use type clause accepts whatever resolves to a type, while a plain use accepts nothing but a
  // package specification.
  if (useType) return rslvResolvedIsType(name->resolution) ? name->resolution->entity : ASYMHandle{};
  return rslv_SymKind(name->resolution->entity) == ASYM_PACKAGE_SPEC ? name->resolution->entity : ASYMHandle{};
}

}  // namespace

int exp_NameSimNLibUnit(ASYMHandle unit, uint32_t line, uint16_t column, const char *text, RslvName **out) {
  *out = nullptr;
  if (rslvNameSimNLibUnit(unit, line, column, text, out) != 0) {
    // A partly built name is freed and the output cleared, so after a failure the caller holds
    // nothing it could free again.
    rslvFreeName(*out);
    *out = nullptr;
    return exp_RslvErrTake();
  }
  return exp_ErrSet(0, "");
}

// Clauses are handled in source order and the problems with their names are gathered, then
// reported together as code 138 after the last clause. Only a failure to find the owner ends the
// work early.
int exp_Context(ASYMHandle unit, LsList *items, AcDeclEntity *unitDeclaration) {
  ALDatabase *al = exp_Store();
  std::string message;
  AcDeclEntity *owner = nullptr;
  if (acDeclSelf(al, unitDeclaration, &owner) != 0) return exp_ErrSet(187, "");
  for (LsElement *e = items ? items->first : nullptr; e; e = e->next) {
    const auto *item = static_cast<const RslvContextItem *>(e->datum);
    for (LsElement *n = item && item->names ? item->names->first : nullptr; n; n = n->next) {
      auto *identifiers = static_cast<LsList *>(n->datum);
      // Skipping empty names here guarantees that lastOf gives a non-null result for the positions
      // used below.
      if (lsCount(identifiers) == 0) continue;
      if (item->kind == 1) {
        withClause(unit, owner, identifiers, message);
        continue;
      }
      const bool useType = item->kind == 3;
      const ExpStringRef *last = lastOf(identifiers);
      asymRefsOff();
      RslvName *name = useName(unit, identifiers, true);
      asymRefsOn();
      const ASYMHandle used = usedEntity(name, useType);
      // A null name adds no text here; only a name that was built but does not denote the right
      // kind of entity does.
      if (name && asymHandleIsNull(used))
        message += std::string(useType ? "Not valid for use type - " : "Not valid for use - ") + textOf(identifiers) +
                   "; ";
      if (!asymHandleIsNull(used)) {
        if (useType) {
          asymUseTypeLinkAdd(unit, used);
          acUseType(al, unit.declaration, used.declaration, last->line, last->column);
        } else {
          asymUseLinkAdd(unit, used);
          acUsePackage(al, owner, used.declaration, last->line, last->column);
        }
      }
      rslvFreeName(name);
    }
  }
  if (!message.empty()) exp_ErrSet(138, message.c_str());
  asymWithNeededStart(unit);
  return exp_ErrCode();
}

void expContextItemWith(LsList *contextItems, LsList *names) {
  // The caller gives up names either way: it goes into the new item, or is destroyed when there is
  // no list to add to.
  if (contextItems && names)
    lsAdd(contextItems, LS_LAST, rslvCreateContextItemWith(names));
  else
    lsDestroy(names);
}

void expContextItemUse(LsList *contextItems, LsList *names, int useType) {
  if (contextItems && names)
    lsAdd(contextItems, LS_LAST, rslvCreateContextItemUse(names, useType));
  else
    lsDestroy(names);
}

// Takes ownership of names and destroys it on each return path. A name that cannot be used is
// noted and the loop goes on, but a failure to store the clause ends it at once with 187.
int expDeclUseCl(ASYMHandle region, int formal, LsList *names, int useType) {
  ALDatabase *al = exp_Store();
  AcDeclEntity *owner = region.declaration;
  if (formal) {
    AcDeclEntity *generic = nullptr;
    // In a formal part the clause is stored under the generic when one is found. The visibility
    // links below are still added to region.
    if (alGenericOf(al, owner, &generic) == 0 && generic) owner = generic;
  }
  std::string message;
  for (LsElement *n = names ? names->first : nullptr; n; n = n->next) {
    auto *identifiers = static_cast<LsList *>(n->datum);
    if (lsCount(identifiers) == 0) continue;
    const ExpStringRef *last = lastOf(identifiers);
    RslvName *name = useName(region, identifiers, false);
    const ASYMHandle used = usedEntity(name, useType != 0);
    if (asymHandleIsNull(used)) {
      // Two unusable names A and B give the text " use A; use B;", reported once as code 160 after
      // the loop. Unlike in exp_Context, a null name is reported too.
      message += " use " + textOf(identifiers) + ";";
    } else if (useType) {
      asymUseTypeLinkAdd(region, used);
      if (acUseType(al, owner, used.declaration, last->line, last->column) != 0) {
        rslvFreeName(name);
        lsDestroy(names);
        return exp_ErrSet(187, "");
      }
    } else {
      asymUseLinkAdd(region, used);
      if (acUsePackage(al, owner, used.declaration, last->line, last->column) != 0) {
        rslvFreeName(name);
        lsDestroy(names);
        return exp_ErrSet(187, "");
      }
    }
    rslvFreeName(name);
  }
  lsDestroy(names);
  return message.empty() ? exp_ErrSet(0, "") : exp_ErrSet(160, message.c_str());
}

// Ends a unit or block: records the reference for its end, then closes the scope. The designator
// is optional and is destroyed here, on failure as well.
int expEndContext(ASYMHandle region, uint32_t line, uint16_t column, LsList *designator) {
  ALDatabase *al = exp_Store();
  AcDeclEntity *declaration = region.declaration;
  bool named = false;
  std::string mismatch;
  if (designator && lsCount(designator) > 0) {
    const int n = int(lsCount(designator));
    if (n > 1) {
      RslvName *prefix = exp_ExpandedNamePart(region, designator, 0, n - 2, false);
      decRefsDot(exp_NameRefs(prefix));
      rslvFreeName(prefix);
    }
    const char *name = nullptr;
    if (asymSymName(region, &name) != 0) {
      lsDestroy(designator);
      return exp_ErrSet(187, "");
    }
    const ExpStringRef *last = lastOf(designator);
    // An operator function is named by its symbol without the quotes its end designator has.
    std::string written = last->text ? last->text : "";
    // The size test keeps a lone quote from counting as both the opening and the closing one,
    // which would make the length below wrap around. For "and" with its quotes, size 5, the three
    // characters in the middle are kept.
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
      written = written.substr(1, written.size() - 2);
    // Ada names do not distinguish case, so END FOO may close Foo.
    if (name && strcasecmp(name, written.c_str()) == 0) {
      AcDeclRef *ref = nullptr;
      acReference(al, declaration, declaration, 5, &ref);
      acRefPositionSet(al, ref, last->line, last->column);
      named = true;
    } else {
      // The text is copied now because the designator is destroyed before the mismatch is
      // reported.
      mismatch = textOf(designator);
    }
  }
  lsDestroy(designator);
  // Also taken after a mismatched name, so the end still gets its reference, of kind 6 instead of
  // 5. A line of 0 means there is no position to record.
  if (!named && line != 0) {
    AcDeclRef *ref = nullptr;
    acReference(al, declaration, declaration, 6, &ref);
    acRefPositionSet(al, ref, line, column);
  }
  int16_t kind = 0;
  // This and the other early returns before asymScopeLeave leave the region's scope entered.
  if (asymSymKind(region, &kind) != 0) return exp_ErrSet(187, "");
  if (kind == ASYM_NONE) return exp_ErrSet(124, "");
  if (kind == ASYM_PACKAGE_SPEC) acPrivatePartSet(al, declaration, 0);
  asymLookupCacheFree();
  ASYMHandle parent{};
  if (asymContextParent(region, &parent) != 0) return exp_ErrSet(187, "");
  // A region without a parent is a library unit, whose extra end step runs while its scope is
  // still open.
  if (asymHandleIsNull(parent)) decLibUnitEnd();
  if (asymScopeLeave(region) != 0) return exp_ErrSet(187, "");
  // A name after end that is not the unit's is reported once the scope is left.
  return mismatch.empty() ? exp_ErrSet(0, "") : exp_ErrSet(151, mismatch.c_str());
}

void expEnd(ASYMHandle region, uint32_t line, uint16_t column) {
  if (asymHandleIsNull(region) || line == 0) {
    exp_ErrSet(124, "");
    return;
  }
  AcDeclRef *ref = nullptr;
  acReference(exp_Store(), region.declaration, region.declaration, 6, &ref);
  acRefPositionSet(exp_Store(), ref, line, column);
  exp_ErrSet(0, "");
}
