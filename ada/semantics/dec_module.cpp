// The dec module's frame: its store, error state with the renumbering of the resolver's errors,
// the pending incomplete-array list, the type-reference flag and the link-parameters option.
#include <map>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"

#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/err_state.h"
#include "ada/semantics/sem_internal.h"

namespace {

struct DecState {
  ALDatabase *store = nullptr;
  AdaModuleErrState error;
  DecMsgFunc callback = nullptr;
  LsList *incompleteArrays = nullptr;
  int typeRef = 0;
  int linkParams = 0;
  LsList *placeholders = nullptr;  // the file's compilation-unit placeholders, in the order made
};
DecState dec;

}  // namespace

void decInit(ALDatabase *store) {
  dec.store = store;
  dec.error.reset();
  dec_ExternalNamesStart();
}

void dec_Finish() {
  dec_IncompleteArraysSet(nullptr);
  dec_ExternalNamesEnd();
  // Left only by a run stopped inside a file; the store may be gone, so they go alone.
  for (LsElement *e = dec.placeholders ? dec.placeholders->first : nullptr; e; e = e->next) {
    auto *d = static_cast<AcDeclEntity *>(e->datum);
    if (d->kind == AC_PENDING_UNIT) ac_DeclEntityFree(d, 1);
  }
  lsDestroy(dec.placeholders);
  dec.placeholders = nullptr;
  decRefOriginClear();
  dec.error.reset();
  dec.store = nullptr;
  dec.callback = nullptr;
}

ALDatabase *dec_Store() { return dec.store; }
void decMsgCallbackSet(DecMsgFunc callback) { dec.callback = callback; }

namespace {

bool placedInParent(const AcDeclEntity *d) {
  const AcDeclRefList *items = d->parent ? d->parent->declaredItems : nullptr;
  for (const AcDeclRef *r = items ? items->first : nullptr; r; r = r->next)
    if (r->target == d) return true;
  return false;
}

// A placeholder that no unit head took over (the unit's head was never reduced), or that a head
// made its unit before failing, belonged to no one: its compilation takes it, so that it goes with
// the store and whatever it holds with it.
void placeholdersDrop() {
  for (LsElement *e = dec.placeholders ? dec.placeholders->first : nullptr; e; e = e->next) {
    auto *d = static_cast<AcDeclEntity *>(e->datum);
    if (!placedInParent(d)) acDeclNoPosition(dec.store, d);
  }
  lsDestroy(dec.placeholders);
  dec.placeholders = nullptr;
}

}  // namespace

void dec_PlaceholderNote(AcDeclEntity *placeholder) {
  if (!placeholder) return;
  if (!dec.placeholders) lsCreate(&dec.placeholders);
  lsAdd(dec.placeholders, LS_LAST, placeholder);
}

void decFileEnd() {
  dec_IncompleteArraysSet(nullptr);
  placeholdersDrop();
}
void decLibUnitEnd() { dec_IncompleteArraysSet(nullptr); }

void dec_ResetState() {
  dec_IncompleteArraysSet(nullptr);
  decRefOriginClear();
}

LsList *dec_IncompleteArrays() { return dec.incompleteArrays; }
void dec_IncompleteArraysSet(LsList *list) {
  if (dec.incompleteArrays != list) lsDestroy(dec.incompleteArrays);
  dec.incompleteArrays = list;
}

void dec_TypeRefSet(int on) { dec.typeRef = on; }
int dec_TypeRef() { return dec.typeRef; }

void dec_LinkParamsStore(int flag) { dec.linkParams = flag; }
int decLinkParams() { return dec.linkParams; }

int decErrCode() { return dec.error.code; }
int dec_ErrCode() { return dec.error.code; }
void decErrClear() { dec.error.code = 0; }
const char *decErrText() { return dec.error.text.c_str(); }
void dec_ErrTextSet(const char *text) { dec.error.textSet(text); }
int dec_ErrSet(int code, const char *text) { return dec.error.set(code, text); }

void decErrPrint(const char *prefix, char **text) {
  if (text) *text = sem_ErrMessage(prefix, dec.error.code == 0 ? "No current error in the  DEC module." : "",
                                   "decErrPrint");
}

int dec_RslvCodeOf(int code) {
  static const std::map<int, int> renumbered = {
      {101, 129}, {102, 113}, {103, 130}, {104, 128}, {105, 103}, {106, 127}, {107, 116}, {108, 120},
      {109, 132}, {110, 101}, {111, 125}, {112, 117}, {113, 102}, {114, 122}, {115, 107}, {116, 112},
      {118, 124}, {119, 119}, {120, 115}, {128, 118}, {129, 126}, {130, 133}, {133, 134}, {134, 135},
      {135, 136}, {137, 137}, {139, 138}};
  const auto found = renumbered.find(code);
  return found == renumbered.end() ? 139 : found->second;
}

int dec_RslvErrTake() {
  const int code = dec_RslvCodeOf(rslvErrCode());
  // A code outside the table is the internal failure, without the resolver's text.
  dec_ErrSet(code, code == 139 ? "" : rslvErrText());
  rslvErrClear();
  return code;
}
