// The stmt module's frame: its store and error state, with the renumbering of the resolver's
// errors into stmt codes.
#include <map>

#include "ada/resolve/rslv.h"
#include "ada/semantics/err_state.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"

namespace {

// One instance serves the whole module, so each operation overwrites the error of the one before;
// a caller must read it before the next call.
struct StmtState {
  ALDatabase *store = nullptr;
  AdaModuleErrState error;
  StmtMsgFunc callback = nullptr;
};
StmtState stmt;

}  // namespace

// Leaves the callback alone, so one set before the start stays in place; stmt_Finish is what drops
// it.
void stmtInit(ALDatabase *store) {
  stmt.store = store;
  stmt.error.reset();
}

void stmt_Finish() {
  stmt.store = nullptr;
  stmt.error.reset();
  stmt.callback = nullptr;
}

ALDatabase *stmt_Store() { return stmt.store; }
void stmtMsgCallbackSet(StmtMsgFunc callback) { stmt.callback = callback; }

int stmtErrCode() { return stmt.error.code; }
int stmt_ErrCode() { return stmt.error.code; }
// Only the code returns to 0; the text stays readable through stmtErrText until it is set again.
void stmtErrClear() { stmt.error.code = 0; }
const char *stmtErrText() { return stmt.error.text.c_str(); }
void stmt_ErrTextSet(const char *text) { stmt.error.textSet(text); }
int stmt_ErrSet(int code, const char *text) { return stmt.error.set(code, text); }

void stmtErrPrint(const char *prefix, char **text) {
  if (text) *text = sem_ErrMessage(prefix, stmt.error.code == 0 ? "No current error in the  STMT module." : "",
                                   "stmtErrPrint");
}

// Resolver 116 becomes 112, for instance, while a code missing from the table, such as 120,
// becomes the general 106.
int stmt_RslvCodeOf(int code) {
  static const std::map<int, int> renumbered = {{103, 102}, {105, 105}, {116, 112},
                                                {131, 107}, {133, 110}, {134, 111}};
  const auto found = renumbered.find(code);
  return found == renumbered.end() ? 106 : found->second;
}

// Code and text must be copied before rslvErrClear, which ends the resolver's error.
int stmt_RslvErrTake() {
  const int code = stmt_RslvCodeOf(rslvErrCode());
  stmt_ErrSet(code, rslvErrText());
  rslvErrClear();
  return code;
}
