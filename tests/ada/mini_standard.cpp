// Bodies of the mini Standard (tests/ada/mini_standard.h).
#include "tests/ada/mini_standard.h"

AdaMiniStandard::AdaMiniStandard(AdaMiniStandardOptions options) {
  AdaModelBuilder &m = model;
  AdaScopeBuilder &s = scopes;
  const AdaStandard &std = m.standard();
  for (int i = 0; i < options.standardUnits; i++) {
    ASYMHandle unit = s.unit(std.unit, ASYM_PACKAGE_SPEC);
    if (i > 0) continue;
    standard = unit;
    boolean = s.symbol(unit, std.boolean, ASYM_TYPE);
    falseLiteral = s.symbol(unit, m.functionSpec(std.unit, "False", std.boolean), ASYM_FUNCTION);
    trueLiteral = s.symbol(unit, m.functionSpec(std.unit, "True", std.boolean), ASYM_FUNCTION);
    character = s.symbol(unit, std.character, ASYM_TYPE);
    for (const char *literal : {"'A'", "'a'", "'B'"})
      s.symbol(unit, m.functionSpec(std.unit, literal, std.character), ASYM_FUNCTION);
    integer = s.symbol(unit, std.integer, ASYM_TYPE);
    floatType = s.symbol(unit, std.floatType, ASYM_TYPE);
    duration = s.symbol(unit, std.duration, ASYM_TYPE);
    string = s.symbol(unit, std.string, ASYM_TYPE);
    wideString = s.symbol(unit, m.arrayType(std.unit, "Wide_String", {std.positive}, std.character), ASYM_TYPE);
    rootInteger = s.symbol(unit, std.rootInteger, ASYM_TYPE);
    rootReal = s.symbol(unit, std.rootReal, ASYM_TYPE);
    universalInteger = s.symbol(unit, std.universalInteger, ASYM_TYPE);
    universalFloat = s.symbol(unit, std.universalFloat, ASYM_TYPE);
    universalFixed = s.symbol(unit, std.universalFixed, ASYM_TYPE);
    undefinedType = s.symbol(unit, std.undefinedType, ASYM_TYPE);
    ascii = s.scope(unit, m.packageSpec(std.unit, "ASCII"), ASYM_PACKAGE_SPEC);
  }

  AcDeclEntity *systemSpec = nullptr;
  for (int i = 0; i < options.systemUnits; i++) {
    if (i == 0 || i > 1) {
      AcDeclEntity *d = m.packageSpec(m.unit(i == 0 ? "system.ads" : "system2.ads"), "System");
      ASYMHandle unit = s.unit(d, ASYM_PACKAGE_SPEC);
      if (i > 0) continue;
      systemSpec = d;
      system = unit;
      address = s.symbol(unit, m.privateType(d, "Address"), ASYM_TYPE);
      bitOrder = s.symbol(unit, m.enumType(d, "Bit_Order", {"High_Order_First", "Low_Order_First"}), ASYM_TYPE);
      if (options.astHandler) astHandler = s.symbol(unit, m.privateType(d, "Ast_Handler"), ASYM_TYPE);
    } else {
      systemBody = s.unit(m.packageBody(m.unit("system.adb"), "System", systemSpec), ASYM_PACKAGE_BODY);
    }
  }

  AcDeclEntity *adaSpec = m.packageSpec(m.unit("ada.ads"), "Ada");
  ada = s.unit(adaSpec, ASYM_PACKAGE_SPEC);
  auto child = [&](const char *file, const char *name) {
    AcDeclEntity *d = m.childOf(m.packageSpec(m.unit(file), name), adaSpec);
    return std::make_pair(d, s.unit(d, ASYM_PACKAGE_SPEC, ada, "Ada"));
  };
  auto [e, he] = child("a-except.ads", "Exceptions");
  exceptions = he;
  exceptionId = s.symbol(he, m.privateType(e, "Exception_Id"), ASYM_TYPE);
  exceptionOccurrence = s.symbol(he, m.privateType(e, "Exception_Occurrence", true), ASYM_TYPE);
  auto [t, ht] = child("a-tags.ads", "Tags");
  tags = ht;
  tag = s.symbol(ht, m.privateType(t, "Tag"), ASYM_TYPE);
  auto [ti, hti] = child("a-taside.ads", "Task_Identification");
  taskIdentification = hti;
  taskId = s.symbol(hti, m.privateType(ti, "Task_Id"), ASYM_TYPE);
  auto [f, hf] = child("a-finali.ads", "Finalization");
  finalization = hf;
  controlled = s.symbol(hf, m.privateType(f, "Controlled", false, true), ASYM_TYPE);
}
