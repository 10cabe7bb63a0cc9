// The semantic error reporter and its two tables of texts.
#include "ada/front/semantic_errors.h"

#include <string>

#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/scanner.h"
#include "ada/semantics/exp.h"

// This table is searched before kSemErrors, so a code listed here is reported as an error even
// when the semantic report mode is off. The search is linear and stops at the first match, so the
// order of rows does not matter as long as a code appears once.
const SemErrText kSemLibraryErrors[] = {
    {115, "Package 'standard' not found."},
    {140, "Predefined type 'integer' not found."},
    {141, "Predefined type 'boolean' not found."},
    {149, "Predefined type 'address' or 'bit_order' not found."},
    {150, "Predefined type 'string' not found."},
    {161, "Parent unit not found: %s"},
    {162, "Stub for subunit not found: %s"},
    {167, "Spec for package body is out of date."},
    {168, "Parent unit for subunit out of date: %s"},
    {177, "Predefined type 'task_id' or 'exception_id' not found."},
    {178, "Predefined type 'tag' not found."},
    {179, "Predefined type 'wide_string' not found."},
    {180, "Predefined type 'ada.exceptions.exception_occurrence' not found."},
    {186, "Attempt to replace package standard - see User's Manual for using a different package standard"},
};
const int kSemLibraryErrorCount = int(sizeof kSemLibraryErrors / sizeof kSemLibraryErrors[0]);

// A row with a null text differs from a missing row. A code such as 122 is found with a null text,
// so its error is cleared and nothing is shown, while a code with no row is reported with
// kUnknownText. Code 138 is handled before the table is searched, so its null text is not used.
const SemErrText kSemErrors[] = {
    {100, "Ambiguous reference: %s"},
    {101, "Expression type not compatible: %s"},
    {102, "Expression must be of some integer type: %s (LRM - 13.2)"},
    {103, "Ambiguous reference in expression: %s"},
    {104, "Array index bounds not of a discrete type: %s (LRM - 3.6.1)"},
    {105, "Unknown entity: %s"},
    {109, "Too many parameters for call to subprogram or entry: %s"},
    {110, "Invalid parameter list: %s"},
    {111, "No parameter with given name: %s"},
    {112, "Bad out parameter: %s (LRM - 6.4.1)"},
    {113, "Parameter is missing: %s"},
    {117, "Name is not a type mark: %s"},
    {118, "Type has no discriminant with given name: %s"},
    {119, "Constraint is not compatible with type mark: %s"},
    {120, "Array already constrained: %s"},
    {122, nullptr},  // nothing is reported
    {123, "Name of entity already declared in this context: %s"},
    {124, nullptr},  // nothing is reported
    {125, "Spec for program unit not found in database."},
    {126, "Body of subprogram already declared."},
    {127, "Invalid index or slice: %s. (LRM - 4.1.1, 4.1.2)"},
    {128, "Discriminants listed in same choice must have same base type: %s  (LRM - 3.7.2)"},
    {129, "Expression is not of a boolean type: %s"},
    {130, "Expression must be of some real type: %s (LRM - 13.2)"},
    {131, "Range not compatible: %s"},
    {132, "Expressions and/or names are not of same type: %s"},
    {133, "Expression not static: %s"},
    {134, "Non-positive expression for digits. (LRM - 3.5.7)"},
    {136, "Attribute must be a range attribute: %s"},
    {137, "Name is not a variable: %s"},
    {138, nullptr},  // the EXP error text itself
    {139, "Name is not a discriminant of the record: %s (LRM - 3.7.3)"},
    {142, "Non universal static expression in number declaration (LRM - 3.2.2): %s"},
    {143, "Given name is an incomplete type: %s (LRM - 3.8.1)"},
    {144, "Unknown attribute: %s"},
    {145, "Parameter not valid for attribute: %s"},
    {147, "Prefix not valid for attribute: %s"},
    {148, "Attribute not valid for use in length clause: %s (LRM - 13.2)"},
    {151, "Name in 'end' does not match name of program unit, block or loop.: %s"},
    {152, "Entry declaration not found: %s"},
    {153, "Expression is not of a discrete type: %s"},
    {154, "Given expression is not of type 'duration': %s (LRM - 9.6)"},
    {155, "Name given in abort statement is not a task: %s"},
    {156, "Illegal range: %s"},
    {157, "Invalid record aggregate: %s"},
    {158, "Others choice represents no components: %s"},
    {159, "Expression not legal in type conversion: %s"},
    {160, "Name in use type clause not a visible type: %s"},  // after a use-type clause; "Name in use clause not a visible package: %s" otherwise
    {163, "Not a generic program unit: %s"},
    {164, "Type of generic unit is not compatible: %s"},
    {165, "Renamed entity not compatible with renaming declaration: %s"},
    {166, "Others choice given more than once."},
    {169, "Only tagged types may be declared as abstract (LRM - 3.8, 7.3)"},
    {170, "Abstract type can not be used in this context: %s (LRM - 3.9.3)"},
    {171, "Parent unit not valid: %s"},
    {172, "Body does not conform to specification."},
    {173, "Parameter type is not visible."},
    {174, "Name is not valid for address clause: %s (LRM - 13.5)"},
    {175, "Expression must be of predefined type address: %s (LRM - 13.5)"},
    {176, "Name is not an exception: %s"},
    {181, "Function can't have out parameter."},
    {182, "Generic child of generic used in instantiation: %s"},
    {183, "Expressions in index constraint must be same type. (LRM - 3.6.1)"},
    {184, "Bounds of discrete range are not of same type: %s (LRM 3.6.1)"},
    {185, "Not a procedure or entry: %s"},
};
const int kSemErrorCount = int(sizeof kSemErrors / sizeof kSemErrors[0]);

namespace {

// Stands in for the table's text of code 160 when yaccState.useTypeFlag is not set.
const char *kUseClauseText = "Name in use clause not a visible package: %s";
const char *kUnknownText = "Unknown EXP module error.";

// Points into the table itself, or is null when the code has no row. Callers must test the row and
// its text separately, because a found row may have a null text.
const SemErrText *find(const SemErrText *table, int count, int code) {
  for (int i = 0; i < count; i++)
    if (table[i].code == code) return &table[i];
  return nullptr;
}

// The text with its "%s" replaced by the error's text (never used as a format).
std::string format(const char *text) {
  std::string s = text;
  const size_t at = s.find("%s");
  // Replaces the first "%s" only, and a missing error text counts as empty. For code 105 with the
  // error text "Foo" the result is "Unknown entity: Foo".
  if (at != std::string::npos) s.replace(at, 2, expErrText() ? expErrText() : "");
  return s;
}

}  // namespace

// 4 is the one value of reportMode that yacc_SemErrReport tests for.
void yaccSemErrorsOn() { yaccState.reportMode = 4; }

// Takes the pending EXP error through three stages: the error gate, the library table, then the
// semantic table. Each message is built before the error is cleared, because the text is read from
// that same pending error.
void yacc_SemErrReport() {
  // With the gate closed the error is not cleared either, so it is still pending afterwards.
  if (!yaccState.errorGate) return;
  int code = expErrCode();
  if (const SemErrText *library = find(kSemLibraryErrors, kSemLibraryErrorCount, code)) {
    const std::string text = format(library->text);
    // The missing parent unit (161) and the missing subunit stub (162) stay pending after their
    // report, and the other library errors are cleared.
    if (code != 161 && code != 162) expErrClear();
    qorada_MsgError(int(lexLine()), 0.0f, text.c_str());
    return;
  }
  // Outside the semantic report mode the error is neither shown nor cleared, so code that runs
  // later can still find it pending.
  if (yaccState.reportMode != 4) return;
  code = expErrCode();
  std::string text;
  bool clear = true;
  if (code == 138 || code == 171) clear = false;  // they stay pending
  if (code == 138) {
    text = expErrText() ? expErrText() : "";
    // Longer texts are cut to their first 1023 bytes. This applies to code 138 alone, as the texts
    // built by format are not cut.
    if (text.size() > 1023) text.resize(1023);
  } else if (code == 160) {
    // The result of find is used without a null test, so the row for 160 must stay in kSemErrors
    // with a text.
    text = format(yaccState.useTypeFlag ? find(kSemErrors, kSemErrorCount, 160)->text : kUseClauseText);
  } else if (const SemErrText *entry = find(kSemErrors, kSemErrorCount, code)) {
    if (!entry->text) {  // 122, 124
      expErrClear();
      return;
    }
    text = format(entry->text);
  } else {
    text = kUnknownText;
  }
  // Code 154 is left pending while its warning is issued and is cleared just after it; 138 and 171
  // are not cleared at all.
  if (clear && code != 154) expErrClear();
  qorada_MsgWarning(int(lexLine()), 0.0f, text.c_str());
  if (code == 154) expErrClear();
}
