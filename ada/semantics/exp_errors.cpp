// The exp module's error state, the texts of its codes and the renumbering of the resolver's,
// dec's and stmt's errors into exp codes.
#include <cstring>
#include <map>

#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/err_state.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"

namespace {

// Keeps one error, a code with its text, for the module and renumbers the errors of three
// neighbouring modules into the module's own codes. The accessors and setters all work on this one
// shared object, so an error has to be read before another call replaces it. Each of the three
// Take functions reads the foreign code, sends it through its own CodeOf table, stores the result
// here with the foreign text and then clears the source. Codes that a table doesn't know end up as
// 187.
AdaModuleErrState state;

constexpr size_t kTextLimit = 256;  // a longer text is read back shortened ...
constexpr size_t kTextKept = 254;   // ... to this many characters

// The table has gaps, 102, 116 and 187 among them, so a lookup has to cope with a code that has no
// message.
const std::map<int, const char *> &messages() {
  static const std::map<int, const char *> table = {
      {0, "No current error in the  EXP module."},
      {100, "Name is an ambiguous reference"},
      {101, "Name or expression is not of required type."},
      {103, "Name or expression is not resolved."},
      {104, "Name or expression is not of a scaler type."},
      {105, "Name does not refer to a visible entity."},
      {106, "Name is not an array."},
      {107, "Name is an unconstrained array where a constrained array is needed."},
      {108, "Array indices are not valid for given array."},
      {109, "Too many parameters for subprogram or entry."},
      {110, "Parameter list not valid for subprogram or entry."},
      {111, "Subprogram or entry has no parameter with name used in param association."},
      {112, "Invalid out parameter."},
      {113, "Parameter for subprogram or entry call is missing."},
      {114, "Slice is not valid"},
      {115, "Package standard not found in database."},
      {117, "Name given as type mark is not a visible type."},
      {118, "Name given in discriminant constraint is not a discriminant of the record type."},
      {119, "Constraint is not compatible with type."},
      {120, "Array type appearing with constraint is already constrained."},
      {121, "Null handle in routine which requires valid entity handle."},
      {122, "Handle invalid for current operation."},
      {123, "Name in declaration already used in current context."},
      {124, "Context given for declaration is not valid."},
      {125, "Spec for package or task body could not be found."},
      {126, "Body already given for nested spec."},
      {127, "Given aggregate not a valid index or slice of named array."},
      {129, "Expression which is requiered to be boolean is not boolean."},
      {133, "Non-static expression used where static one is required."},
      {140, "Predefined integer type not found in package standard."},
      {141, "Predefined boolean type not found in package standard."},
  };
  return table;
}

// Looks up with find because the table is const and shared between calls: a missing code yields
// otherwise and adds no entry.
int mapped(const std::map<int, int> &table, int code, int otherwise) {
  const auto found = table.find(code);
  return found == table.end() ? otherwise : found->second;
}

}  // namespace

int expErrCode() { return state.code; }
int exp_ErrCode() { return state.code; }
// Resets the code alone. The text stays in state and expErrText still returns it.
void expErrClear() { state.code = 0; }

const char *expErrText() {
  // The cut is made in the stored text itself, so it lasts: 256 characters come back whole, while
  // 257 are reduced to 254. The returned pointer refers to the stored text, so a caller that needs
  // it beyond the next change must copy it.
  if (state.text.size() > kTextLimit) state.text.resize(kTextKept);
  return state.text.c_str();
}

void exp_ErrTextSet(const char *text) { state.textSet(text); }
int exp_ErrSet(int code, const char *text) { return state.set(code, text); }
void exp_ErrReset() { state.reset(); }

// The message comes from the code's table entry, not from the text kept with the error. A code
// without an entry, such as 187, is passed on with an empty message.
void expErrPrint(const char *prefix, char **text) {
  if (!text) return;
  const auto found = messages().find(state.code);
  *text = sem_ErrMessage(prefix, found == messages().end() ? "" : found->second, "expErrPrint");
}

// Must be applied once only, since results can be resolver codes as well: 116 becomes 133, and a
// second pass would turn that into 157. Code 0 isn't listed and gives 187, so this is meant for a
// resolver call that has failed.
int exp_RslvCodeOf(int code) {
  static const std::map<int, int> renumbered = {{116, 133}, {133, 157}, {134, 158},
                                                {135, 159}, {137, 100}, {139, 175}};
  // These codes mean the same number on both sides and skip the table. 100 lies just below the
  // range and has no entry, so it becomes 187.
  if ((code >= 101 && code <= 115) || code == 118 || code == 119 || code == 120 || code == 128 || code == 129 ||
      code == 130)
    return code;
  return mapped(renumbered, code, 187);
}

int exp_DecCodeOf(int code) {
  // No code passes through by itself here, which is why 119 is listed as 119: without the entry it
  // would become 187. The mapping can't be reversed, as 112 and 131 both become 133.
  static const std::map<int, int> renumbered = {
      {101, 110}, {102, 113}, {103, 105}, {105, 143}, {107, 115}, {110, 123}, {111, 170}, {112, 133},
      {113, 102}, {114, 169}, {115, 120}, {116, 107}, {117, 112}, {118, 128}, {119, 119}, {120, 108},
      {122, 114}, {124, 118}, {125, 111}, {126, 129}, {127, 106}, {128, 104}, {129, 101}, {130, 103},
      {131, 133}, {132, 109}, {133, 130}, {134, 157}, {135, 158}, {136, 159}, {137, 100}, {138, 175}};
  return mapped(renumbered, code, 187);
}

int exp_StmtCodeOf(int code) {
  // As with dec's codes, an unchanged number needs an entry too, as 105 has.
  static const std::map<int, int> renumbered = {{100, 124}, {101, 154}, {102, 103}, {103, 155}, {104, 100},
                                                {105, 105}, {106, 101}, {107, 153}, {108, 132}, {109, 137},
                                                {110, 157}, {111, 158}, {112, 133}, {113, 166}};
  return mapped(renumbered, code, 187);
}

int exp_RslvErrTake() {
  // Code and text are both fetched before rslvErrClear, so the error moves over instead of being
  // lost or left behind in the resolver. The caller gets the renumbered code.
  const int code = exp_RslvCodeOf(rslvErrCode());
  exp_ErrSet(code, rslvErrText());
  rslvErrClear();
  return code;
}

int exp_DecErrTake() {
  const int code = exp_DecCodeOf(decErrCode());
  exp_ErrSet(code, decErrText());
  decErrClear();
  return code;
}

int exp_StmtErrTake() {
  const int code = exp_StmtCodeOf(stmtErrCode());
  exp_ErrSet(code, stmtErrText());
  stmtErrClear();
  return code;
}
