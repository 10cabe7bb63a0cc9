// The resolver's module state: the AL store its queries go to, the error code with the text of
// the offending name or expression, the driver's message callback and the switches the grammar
// actions set before a name is resolved.
#include <cstring>
#include <string>

#include "ada/resolve/rslv.h"
#include "base/mem.h"

// Keeps one set of state for the whole resolver. The references below are aliases of fields in
// rslv_Switches, so a setter here and code that reads the struct see the same value. rslvInit
// installs the store and sets up the text and three switches; rslv_Finish releases the kept names
// and the text. In between, rslv_ErrSet stores a code with its own copy of the text and hands the
// code back, so a caller can record and return an error in one statement.
const ASYMHandle rslv_NullHandle{};
RslvSwitches rslv_Switches;

namespace {

ALDatabase *&store = rslv_Switches.store;
int errorCode = 0;
char *errorText = nullptr;
RslvMsgFunc messageCallback = nullptr;
int &callMatch = rslv_Switches.callMatch;
int &endRef = rslv_Switches.endRef;
int &unknownEntities = rslv_Switches.unknownEntities;
int &exceptionRef = rslv_Switches.exceptionRef;

const char *messageOf(int code) {
  switch (code) {
    case 0: return "No current error in the RSLV module.";
    case 101: return "Name or expreession is not of required type.";
    case 103: return "Name or expression is not resolved.";
    case 104: return "Name or expression is not of a scaler type.";
    case 105: return "Name does not refer to a visible entity.";
    case 106: return "Name is not an array.";
    case 107: return "Name is an unconstrained array where a constrained array is needed.";
    case 108: return "Array indices are not valid for given array.";
    case 109: return "Too many parameters for subprogram or entry.";
    case 110: return "Parameter list not valid for subprogram or entry.";
    case 111: return "Subprogram or entry has no parameter with name used in param association.";
    case 112: return "Invalid out parameter.";
    case 113: return "Parameter for subprogram or entry call is missing.";
    case 114: return "Slice is not valid";
    case 115: return "Package standard not found in database.";
    case 116: return "Non-static expression used where static one is required.";
    case 118: return "Name given in discriminant constraint is not a discriminant of the record type.";
    case 119: return "Constraint is not compatible with type.";
    case 120: return "Array type appearing with constraint is already constrained.";
    case 129: return "Expression which is requiered to be boolean is not boolean.";
    default: return "";  // the semantic analysis words these in its own messages
  }
}

}  // namespace

// Kept names and selectors are released first, while the store of the previous run is still
// installed.
void rslvInit(ALDatabase *al) {
  rslv_KeptNamesFree();
  rslv_KeptSelectorsFree();
  store = al;
  memFree(errorText, "rslvInit");
  // An empty text instead of null gives rslvErrText a readable string before the first error is
  // recorded.
  errorText = memString("", "rslvInit");
  callMatch = 1;
  endRef = 0;
  unknownEntities = 1;
}

void rslv_Finish() {
  rslv_KeptNamesFree();
  rslv_KeptSelectorsFree();
  memFree(errorText, "rslv_Finish");
  // Reset to null because the next rslvInit or rslv_ErrTextSet frees this pointer again.
  errorText = nullptr;
  store = nullptr;
}


int rslvErrCode() { return errorCode; }
int rslv_ErrCode() { return errorCode; }
// Clears the code alone; the text of the last error stays until another one replaces it.
void rslvErrClear() { errorCode = 0; }
const char *rslvErrText() { return errorText; }

// A null text keeps the previous one, so a code can change without losing its text.
void rslv_ErrTextSet(const char *text) {
  if (!text) return;
  if (errorText && std::strcmp(errorText, text) == 0) return;  // set for every element of long lists
  // Copied before the old text is freed, since the argument may point into the old text, for
  // example at its tail.
  char *copy = memString(text, "rslv_ErrTextSet");
  memFree(errorText, "rslv_ErrTextSet");
  errorText = copy;
}

int rslv_ErrSet(int code, const char *text) {
  rslv_ErrTextSet(text);
  errorCode = code;
  return code;
}

// The result is a new string for the caller to free; a code without wording yields just the
// prefix.
char *rslvErrPrint(const char *prefix) {
  std::string text = prefix ? prefix : "";
  text += messageOf(errorCode);
  return memString(text.c_str(), "rslvErrPrint");
}

void rslvMsgCallbackSet(RslvMsgFunc callback) { messageCallback = callback; }
RslvMsgFunc rslv_MsgCallback() { return messageCallback; }

void rslvCallMatchOn() { callMatch = 1; }
void rslvCallMatchOff() { callMatch = 0; }
void rslvEndRefOn() { endRef = 1; }
void rslvEndRefOff() { endRef = 0; }
void rslvUnknownEntitiesOn() { unknownEntities = 1; }
void rslvUnknownEntitiesOff() { unknownEntities = 0; }
void rslvExcptnRefRaise() { exceptionRef = 7; }
void rslvExcptnRefHandle() { exceptionRef = 8; }
void rslvExcptnRefUse() { exceptionRef = 3; }
