// A small predefined library for the symbol layer's tests, entered source-like with the model and
// scope builders into the library "application": package Standard with Boolean (False, True),
// Character (with the literals 'A', 'a' and 'B'), Integer, Float, Duration, String, Wide_String,
// root_integer, root_real, the three universal types, "_undefined_type" and a nested package
// ASCII; package System with Address and Bit_Order; package Ada with the children Exceptions
// (Exception_Id, Exception_Occurrence), Tags (Tag), Task_Identification (Task_Id) and Finalization
// (Controlled). Variants leave a unit out or enter it more than once. Stored, the same units are
// built in the model before the library opens, so the symbol layer enters them from the store
// (Boolean's and Character's literal functions are then the layer's own, of the model's literals
// 'A' and 'B'); a stored fixture has one Standard.
//
//   AdaMiniStandard fixture;                      // everything once
//   AdaMiniStandard twice({.standardUnits = 2});  // two units "standard"
//   AdaMiniStandard stored({.stored = true});     // from the store
#pragma once
#include "ada/library/asym.h"
#include "tests/ada/model_builder.h"
#include "tests/ada/scope_builder.h"

struct AdaMiniStandardOptions {
  int standardUnits = 1;
  int systemUnits = 1;     // the second is System's body
  bool astHandler = false; // System declares Ast_Handler
  bool stored = false;     // built in the model before the library is opened
  bool integer = true;     // Standard declares Integer
  bool exceptions = true;  // Ada has the child Exceptions
  bool none = false;       // nothing entered: the library is analysed from its sources instead
};

struct AdaMiniStandard {
  AdaModelBuilder model;
  AdaScopeBuilder scopes;
  ASYMHandle standard{}, boolean{}, falseLiteral{}, trueLiteral{}, character{}, integer{}, floatType{};
  ASYMHandle duration{}, string{}, wideString{}, rootInteger{}, rootReal{}, universalInteger{};
  ASYMHandle universalFloat{}, universalFixed{}, undefinedType{}, ascii{};
  ASYMHandle system{}, systemBody{}, address{}, bitOrder{}, astHandler{};
  ASYMHandle ada{}, exceptions{}, exceptionId{}, exceptionOccurrence{}, tags{}, tag{};
  ASYMHandle taskIdentification{}, taskId{}, finalization{}, controlled{};

  explicit AdaMiniStandard(AdaMiniStandardOptions options = {});
};
