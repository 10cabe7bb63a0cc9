// Bodies of the mini Standard (tests/ada/mini_standard.h).
#include "tests/ada/mini_standard.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/list.h"

namespace {

// The handle of a stored unit: of the units of its name, the one of its declaration.
ASYMHandle storedUnit(AcDeclEntity *d) {
  // The search goes by the long name where the declaration has one and by its plain name
  // otherwise. Several units can share that name, so the loop below picks by declaration and not
  // by position in the list.
  LsList *units = nullptr;
  asym_CompUnitsWithName(d->longName ? d->longName : d->name, &units);
  // Stays an empty handle when no unit matches, so a failed lookup shows up in the fixture as an
  // empty field.
  ASYMHandle found{};
  for (LsElement *e = units ? units->first : nullptr; e; e = e->next)
    if (static_cast<ASYMHandle *>(e->datum)->declaration == d) found = *static_cast<ASYMHandle *>(e->datum);
  // The handle was copied out by value, so it outlives the list.
  lsDestroy(units);
  return found;
}

// Takes the first match in the scope and answers an empty handle when there is none.
ASYMHandle functionIn(ASYMHandle scope, const char *name) {
  LsList *found = nullptr;
  asymLookupInScope(scope, name, ASYMHandle{}, &found);
  const ASYMHandle h = lsCount(found) > 0 ? *static_cast<ASYMHandle *>(found->first->datum) : ASYMHandle{};
  lsDestroy(found);
  return h;
}

}  // namespace

// The scope builder is handed the model, which the struct declares first so that it is constructed
// by then. With none set, the body returns at once and the handles stay empty.
AdaMiniStandard::AdaMiniStandard(AdaMiniStandardOptions options) : scopes(model, !options.stored) {
  if (options.none) return;
  AdaModelBuilder &m = model;
  AdaScopeBuilder &s = scopes;
  // The first call builds Standard in the model, so it exists there before System and Ada do.
  const AdaStandard &std = m.standard();
  const bool stored = options.stored;
  if (stored) {
    // A failed expectation is recorded but does not stop the constructor; the loop below still
    // runs exactly once for a stored fixture.
    EXPECT_EQ(options.standardUnits, 1) << "a stored fixture has one Standard";
  }
  // Source-like, each is entered at once; stored, its handle is looked up once the library opens.
  std::vector<std::pair<ASYMHandle *, AcDeclEntity *>> units, members;
  // Stored, the answer is a provisional handle that carries just the declaration, and the field is
  // queued to be overwritten after open(). A null field means the caller does not keep the handle.
  auto unitOf = [&](ASYMHandle *field, AcDeclEntity *d, int kind, ASYMHandle parent = {},
                    const char *parentText = nullptr) {
    const ASYMHandle h = stored ? ASYMHandle{nullptr, nullptr, d} : s.unit(d, kind, parent, parentText);
    if (field) *field = h;
    if (field && stored) units.emplace_back(field, d);
    return h;
  };
  // With scoped set, the declaration is entered as a scope of its own instead of a plain symbol;
  // ASCII needs this as a nested package. Stored, context and kind go unused.
  auto memberOf = [&](ASYMHandle *field, ASYMHandle context, AcDeclEntity *d, int kind, bool scoped = false) {
    const ASYMHandle h = stored ? ASYMHandle{nullptr, nullptr, d}
                                : scoped ? s.scope(context, d, kind) : s.symbol(context, d, kind);
    if (field) *field = h;
    if (field && stored) members.emplace_back(field, d);
    return h;
  };

  // Further rounds enter the same declaration again as a bare unit: with standardUnits = 2 the
  // second has no members and its handle is dropped.
  for (int i = 0; i < (stored ? 1 : options.standardUnits); i++) {
    ASYMHandle unit = unitOf(i == 0 ? &standard : nullptr, std.unit, ASYM_PACKAGE_SPEC);
    if (i > 0) continue;
    memberOf(&boolean, unit, std.boolean, ASYM_TYPE);
    if (!stored) {
      falseLiteral = s.symbol(unit, m.functionSpec(std.unit, "False", std.boolean), ASYM_FUNCTION);
      trueLiteral = s.symbol(unit, m.functionSpec(std.unit, "True", std.boolean), ASYM_FUNCTION);
    }
    memberOf(&character, unit, std.character, ASYM_TYPE);
    if (!stored)
      for (const char *literal : {"'A'", "'a'", "'B'"})
        s.symbol(unit, m.functionSpec(std.unit, literal, std.character), ASYM_FUNCTION);
    // Turned off, the field stays empty, yet the model still has Integer, because Natural and
    // Positive are subtypes of it.
    if (options.integer) memberOf(&integer, unit, std.integer, ASYM_TYPE);
    memberOf(&floatType, unit, std.floatType, ASYM_TYPE);
    memberOf(&duration, unit, std.duration, ASYM_TYPE);
    memberOf(&string, unit, std.string, ASYM_TYPE);
    memberOf(&wideString, unit, m.arrayType(std.unit, "Wide_String", {std.positive}, std.character), ASYM_TYPE);
    memberOf(&rootInteger, unit, std.rootInteger, ASYM_TYPE);
    memberOf(&rootReal, unit, std.rootReal, ASYM_TYPE);
    memberOf(&universalInteger, unit, std.universalInteger, ASYM_TYPE);
    memberOf(&universalFloat, unit, std.universalFloat, ASYM_TYPE);
    memberOf(&universalFixed, unit, std.universalFixed, ASYM_TYPE);
    memberOf(&undefinedType, unit, std.undefinedType, ASYM_TYPE);
    memberOf(&ascii, unit, m.packageSpec(std.unit, "ASCII"), ASYM_PACKAGE_SPEC, true);
  }

  AcDeclEntity *systemSpec = nullptr;
  // Round 0 makes the spec, round 1 the body and later rounds extra specs without members. The
  // body needs systemSpec, which round 0 sets, so the order matters.
  for (int i = 0; i < options.systemUnits; i++) {
    if (i == 0 || i > 1) {
      AcDeclEntity *d = m.packageSpec(m.unit(i == 0 ? "system.ads" : "system2.ads"), "System");
      ASYMHandle unit = unitOf(i == 0 ? &system : nullptr, d, ASYM_PACKAGE_SPEC);
      if (i > 0) continue;
      systemSpec = d;
      memberOf(&address, unit, m.privateType(d, "Address"), ASYM_TYPE);
      memberOf(&bitOrder, unit, m.enumType(d, "Bit_Order", {"High_Order_First", "Low_Order_First"}), ASYM_TYPE);
      if (options.astHandler) memberOf(&astHandler, unit, m.privateType(d, "Ast_Handler"), ASYM_TYPE);
    } else {
      unitOf(&systemBody, m.packageBody(m.unit("system.adb"), "System", systemSpec), ASYM_PACKAGE_BODY);
    }
  }

  AcDeclEntity *adaSpec = m.packageSpec(m.unit("ada.ads"), "Ada");
  unitOf(&ada, adaSpec, ASYM_PACKAGE_SPEC);
  // Needs ada filled in already, as it is the parent handle. The pair gives the declaration to
  // build members in and the handle to enter them under.
  auto child = [&](ASYMHandle *field, const char *file, const char *name) {
    AcDeclEntity *d = m.childOf(m.packageSpec(m.unit(file), name), adaSpec);
    return std::make_pair(d, unitOf(field, d, ASYM_PACKAGE_SPEC, ada, "Ada"));
  };
  if (options.exceptions) {
    auto [e, he] = child(&exceptions, "a-except.ads", "Exceptions");
    memberOf(&exceptionId, he, m.privateType(e, "Exception_Id"), ASYM_TYPE);
    memberOf(&exceptionOccurrence, he, m.privateType(e, "Exception_Occurrence", true), ASYM_TYPE);
  }
  auto [t, ht] = child(&tags, "a-tags.ads", "Tags");
  memberOf(&tag, ht, m.privateType(t, "Tag"), ASYM_TYPE);
  auto [ti, hti] = child(&taskIdentification, "a-taside.ads", "Task_Identification");
  memberOf(&taskId, hti, m.privateType(ti, "Task_Id"), ASYM_TYPE);
  auto [f, hf] = child(&finalization, "a-finali.ads", "Finalization");
  // The flags are limited, then tagged: Controlled is tagged, while Exception_Occurrence above is
  // limited.
  memberOf(&controlled, hf, m.privateType(f, "Controlled", false, true), ASYM_TYPE);

  if (!stored) return;
  // The model must be complete here, since the symbol layer enters the units from the store. The
  // provisional handles are then replaced, units first; the literal lookups come last because they
  // search in the real handle of Standard.
  s.open();
  for (auto &[field, d] : units) *field = storedUnit(d);
  for (auto &[field, d] : members) *field = asymLookupCompHandle(d);
  falseLiteral = functionIn(standard, "False");
  trueLiteral = functionIn(standard, "True");
}
