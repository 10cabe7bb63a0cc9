// Bodies of the semantic analysis's double (tests/ada/semantics_double.h).
#include "tests/ada/semantics_double.h"

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

// The service table holds plain functions that carry no object, so they all reach the current
// double through this pointer: its log, its scripted answers and its store. They read it
// unchecked, so a service may run only between the constructor and the destructor, with one double
// alive at a time.
AdaSemanticsDouble *active = nullptr;

// The name comes back in a buffer that is ours to free, so it is copied into a string first. A
// declaration that yields no name shows as "?", which keeps it apart from "null", no declaration
// at all.
std::string declName(AcDeclEntity *d) {
  if (!d) return "null";
  char *name = nullptr;
  alDeclName(active->al, d, 1, &name);
  std::string text = name ? name : "?";
  memFree(name, "AdaSemanticsDouble");
  return text;
}

std::string handleName(ASYMHandle h) {
  if (asymHandleIsNull(h)) return "null";
  const char *name = nullptr;
  asymSymName(h, &name);
  return name ? name : declName(h.declaration);
}

std::string position(uint32_t line, int column) { return std::to_string(line) + ":" + std::to_string(column); }
// An absent list and an empty one log differently: "null" against "list/0".
std::string listShown(LsList *list) { return list ? "list/" + std::to_string(lsCount(list)) : "null"; }

void record(const std::string &entry) { active->log.push_back(entry); }

// Logs the call, then makes the reference in the model from the context's declaration to the
// target. The caller's out is written even when no reference came back, while the references list
// takes only real ones.
void refAdd(ASYMHandle context, AcDeclEntity *target, uint32_t line, int column, int kind, AcDeclRef **out) {
  record("decRefAdd " + handleName(context) + " " + declName(target) + " " + position(line, column) + " " +
         std::to_string(kind));
  AcDeclRef *ref = nullptr;
  acReference(active->al, context.declaration, target, kind, &ref);
  acRefPositionSet(active->al, ref, line, column);
  if (ref) active->references.push_back(ref);
  if (out) *out = ref;
}

// Beyond the model's call record, the callee is also referenced at symbol level with the prefix
// text. The associations serve only the log, as a count: three of them show as "list/3".
void callRef(ASYMHandle context, ASYMHandle callee, RslvAggr *associations, uint32_t line, int column,
             int dispatching, char *prefixText, AcDeclRef **out) {
  record("decCallRef " + handleName(context) + " " + handleName(callee) + " " +
         listShown(associations ? associations->associations : nullptr) + " " + position(line, column) + " " +
         std::to_string(dispatching) + " " + (prefixText ? prefixText : "null"));
  AcDeclRef *ref = nullptr;
  acCall(active->al, context.declaration, callee.declaration, dispatching, 0, &ref);
  acRefPositionSet(active->al, ref, line, column);
  asymReference(context, callee, prefixText);
  if (ref) active->references.push_back(ref);
  if (out) *out = ref;
}

void refsSet(LsList *references, int setAndUse) {
  record("decRefsSet " + listShown(references) + " " + std::to_string(setAndUse));
  // Each datum points to a slot holding the reference pointer, not to the reference itself, hence
  // the double indirection. A nonzero setAndUse gives kind 4, zero gives kind 1.
  for (LsElement *e = references ? references->first : nullptr; e; e = e->next)
    acRefKindSet(active->al, *static_cast<AcDeclRef **>(e->datum), setAndUse ? 4 : 1);
}

void refCallAccess(ASYMHandle context, LsList *references) {
  record("decRefCallAccess " + handleName(context) + " " + listShown(references));
  // Only the last reference of the list gets the access, and the count check keeps an empty list
  // from being read.
  if (lsCount(references) > 0)
    acCallAccess(active->al, context.declaration, *static_cast<AcDeclRef **>(references->last->datum));
}

void accessAttrTypedAdd(AcDeclEntity *context, AcDeclEntity *entity, AcDeclEntity *accessType, uint32_t line,
                        int column) {
  record("decAccessAttrTypedAdd " + declName(context) + " " + declName(entity) + " " + declName(accessType) + " " +
         position(line, column));
}

void paramLinksAdd(AcDeclEntity *context, AcDeclEntity *formal, LsList *references, uint32_t line, int column) {
  record("decParamLinksAdd " + declName(context) + " " + declName(formal) + " " + listShown(references) + " " +
         position(line, column));
  // The entry above is logged whatever the switch says; linkParams decides only whether the model
  // gets the links. Each reference then receives both an actual from the context and a formal, at
  // the same position.
  if (!active->linkParams || !references) return;
  for (LsElement *e = references->first; e; e = e->next) {
    AcDeclRef *ref = *static_cast<AcDeclRef **>(e->datum);
    acCallParamActual(active->al, context, ref, line, column);
    acCallParamFormal(active->al, formal, ref, line, column);
  }
}

int linkParams() {
  record("decLinkParams");
  return active->linkParams;
}

void unknownEntity(ASYMHandle context, ASYMHandle prefix, char *name, ASYMHandle *out) {
  record("decUnknownEntity " + handleName(context) + " " + handleName(prefix) + " " + (name ? name : "null"));
  // Cleared first, so a caller sees a null handle both when no declaration is made and when the
  // symbol cannot be entered.
  if (out) *out = ASYMHandle{};
  // Copied before name is handed to acUnknownEntity; the symbol below is entered from this copy,
  // so name is not read after that call.
  const std::string text = name ? name : "";
  AcDeclEntity *parent = asymHandleIsNull(prefix) ? context.declaration : prefix.declaration;
  AcDeclEntity *d = nullptr;
  acUnknownEntity(active->al, parent, name, 0, &d);
  if (!d) return;
  acDeclNoPosition(active->al, d);  // the parent owns it from now on
  ASYMHandle handle{};
  if (asymSymAdd(asymHandleIsNull(prefix) ? context : prefix, text.c_str(), d, d, asym_SymKindOf(d), &handle) == 0 &&
      out)
    *out = handle;
}

int nameIdxedCmpon(RslvName *prefix, RslvAggr *associations, RslvName **out) {
  char *list = rslvTextJoinAggr(associations);
  record("expNameIdxedCmpon " + std::string(prefix && prefix->text ? prefix->text : "null") + " " + list);
  *out = nullptr;
  // A scripted failure still leaves its log entry and a null result, and the joined list has to be
  // freed on this path too.
  if (active->idxedStatus) {
    memFree(list, "AdaSemanticsDouble");
    return active->idxedStatus;
  }
  const std::string text = std::string(prefix && prefix->text ? prefix->text : "") + list;
  memFree(list, "AdaSemanticsDouble");
  *out = rslvCreateNameIdxedCmpon(text.c_str(), prefix ? prefix->context : ASYMHandle{}, prefix ? prefix->line : 0,
                                  prefix ? prefix->column : 0, nullptr, prefix, associations);
  return 0;
}

int nameSelectedCmpon(RslvName *prefix, RslvSelector *selector, RslvName **out) {
  record("expNameSelectedCmpon " + std::string(prefix && prefix->text ? prefix->text : "null") + " " +
         (selector && selector->text ? selector->text : "null"));
  *out = nullptr;
  if (active->selectedStatus) return active->selectedStatus;
  char *text = rslvTextJoinSelectedCmpon(prefix, selector);
  *out = rslvCreateNameSelectedCmpon(text, nullptr, prefix, selector);
  memFree(text, "AdaSemanticsDouble");
  return 0;
}

// Shared by the five representation services, which only log. With the texts T'Size and 8, repSize
// records "decRepSize T'Size 8".
void repRecorder(const char *what, RslvAttr *attribute, RslvExpr *expression) {
  record(std::string(what) + " " + (attribute && attribute->text ? attribute->text : "null") + " " +
         (expression && expression->text ? expression->text : "null"));
}
void repSize(RslvAttr *a, RslvExpr *e) { repRecorder("decRepSize", a, e); }
void repComponentSize(RslvAttr *a, RslvExpr *e) { repRecorder("decRepComponentSize", a, e); }
void repStorageSize(RslvAttr *a, RslvExpr *e) { repRecorder("decRepStorageSize", a, e); }
void repSmall(RslvAttr *a, RslvExpr *e) { repRecorder("decRepSmall", a, e); }
void repAddress(RslvAttr *a, RslvExpr *e) { repRecorder("decRepAddress", a, e); }

// Designated initializers must follow the order in which the struct declares its members, so a new
// service goes in at its declared place. The table is static, so its address outlives each double.
const AdaResolveServices doubled = {
    .decRefAdd = refAdd,
    .decCallRef = callRef,
    .decRefsSet = refsSet,
    .decRefCallAccess = refCallAccess,
    .decAccessAttrTypedAdd = accessAttrTypedAdd,
    .decParamLinksAdd = paramLinksAdd,
    .decLinkParams = linkParams,
    .decUnknownEntity = unknownEntity,
    .expNameIdxedCmpon = nameIdxedCmpon,
    .expNameSelectedCmpon = nameSelectedCmpon,
    .decRepSize = repSize,
    .decRepComponentSize = repComponentSize,
    .decRepStorageSize = repStorageSize,
    .decRepSmall = repSmall,
    .decRepAddress = repAddress,
};

}  // namespace

// The pointer is set before the table is installed, so the first service call already finds its
// double. The store is borrowed: the destructor does not free it, and it must outlive the calls.
AdaSemanticsDouble::AdaSemanticsDouble(ALDatabase *store) : al(store) {
  active = this;
  adaResolveServicesSet(&doubled);
}

// Undone in reverse: the services are withdrawn before the pointer they depend on is cleared.
AdaSemanticsDouble::~AdaSemanticsDouble() {
  adaResolveServicesSet(nullptr);
  active = nullptr;
}
