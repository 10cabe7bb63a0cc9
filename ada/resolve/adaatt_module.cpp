// The attribute module's state (the store, the table, the error code, the prefix type of the
// evaluation under way) and the rules every attribute evaluation shares.
#include <cstring>

#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/symtab.h"

namespace {

// Holds the attribute module's single shared state and the queries that the evaluations build on.
// adaattInit has to run first: it stores the database and fills the table from adaatt_Names, and
// adaatt_Finish drops both. During an evaluation adaatt_PrefixDecl finds the prefix's declaration
// and records its type in the state, from where the rule code reads it. Since error and prefix
// type are shared, one evaluation has to end before the next begins.
struct State {
  ALDatabase *store = nullptr;
  SymTable *table = nullptr;
  int error = 0;
  RslvMsgFunc callback = nullptr;  // kept like the other modules' words; never called
  AcDeclEntity *prefixType = nullptr;
};

// A local static is built on first use, so the state exists whichever function of the module is
// called first.
State &state() {
  static State s;
  return s;
}

ALDatabase *al() { return state().store; }

}  // namespace

// Needs store and table in place, since acAttribute works on the store and the insert on the
// table.
void adaatt_Add(const char *name, int32_t argumentCount) {
  AdaattEntry *entry = static_cast<AdaattEntry *>(memAllocZero(sizeof(AdaattEntry), "adaatt_Add"));
  acAttribute(al(), name, &entry->attribute);
  entry->argumentCount = argumentCount;
  // The names are distinct; a second insert of one would leave key and entry here.
  char *key = memString(name, "adaatt_Add");
  if (symInsert(state().table, key, entry) != 0) {
    memFree(key, "adaatt_Add");
    memFree(entry, "adaatt_Add");
  }
}

void adaattInit(ALDatabase *store) {
  State &s = state();
  // Drops the table of an earlier adaattInit, so repeated initialisation is allowed. It also nulls
  // the store, which is why the new one is assigned afterwards.
  adaatt_Finish();
  s.store = store;
  s.prefixType = nullptr;
  symCBCreate(&s.table, symCBFree);
  for (int32_t i = 0; i < adaatt_NameCount; i++) adaatt_Add(adaatt_Names[i].name, adaatt_Names[i].argumentCount);
}

// The error code and the callback are left as they are.
void adaatt_Finish() {
  State &s = state();
  symDestroy(s.table);  // the declarations belong to the model
  s.table = nullptr;
  s.store = nullptr;
  s.prefixType = nullptr;
}

ALDatabase *adaatt_Store() { return state().store; }

void adaattMsgCallbackSet(RslvMsgFunc callback) { state().callback = callback; }
int adaattErrCode() { return state().error; }
int adaatt_ErrCode() { return state().error; }
int adaattErrClear() { return state().error = 0; }
// Hands the code back, so callers can store and return it in one statement; storing 0 wipes an
// earlier error.
int adaatt_ErrSet(int code) { return state().error = code; }

// Gives null for a null name, before adaattInit, and for an unknown name alike.
const AdaattEntry *adaatt_Entry(const char *name) {
  void *data = nullptr;
  if (!name || !state().table || symLookup(state().table, name, &data) != 0) return nullptr;
  return static_cast<const AdaattEntry *>(data);
}

int32_t adaatt_EntryCount() { return state().table ? state().table->count : 0; }

AcDeclEntity *adaatt_PrefixType() { return state().prefixType; }
void adaatt_PrefixTypeClear() { state().prefixType = nullptr; }

int adaatt_PrefixDecl(RslvAttr *attribute, AcDeclEntity **declaration) {
  *declaration = nullptr;
  RslvName *prefix = attribute ? attribute->prefix : nullptr;
  RslvResolved *r = prefix ? prefix->resolution : nullptr;
  if (!r) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  // This path leaves prefixType untouched, so the null set by the caller's adaatt_PrefixTypeClear
  // remains.
  if (prefix->kind == 6) {  // T'Base'First: the attribute's type stands for the prefix
    alHandleToDecl(al(), r->type, declaration);
    return adaatt_ErrSet(0);
  }
  if (asymHandleIsNull(r->entity)) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  const bool fromPrefix = !asymHandleIsNull(r->prefix);
  // The resolved prefix takes precedence over the entity when both are there.
  const ASYMHandle symbol = fromPrefix ? r->prefix : r->entity;
  int16_t kind = 0;
  asymSymKind(symbol, &kind);
  // A function found as the prefix is replaced by the declaration of its type, so the rules see a
  // type. A function found as the entity stays a function, and the rules turn to prefixType
  // instead.
  if (fromPrefix && kind == ASYM_FUNCTION)
    alHandleToDecl(al(), asymSymType(symbol), declaration);
  else
    *declaration = asymDeclHandle(symbol);
  state().prefixType = asymSymType(symbol);
  return adaatt_ErrSet(0);
}

namespace {

int16_t classOf(AcDeclEntity *type) {
  int16_t cls = AL_CLASS_OTHER;
  if (type) alTypeClass(al(), type, &cls);
  return cls;
}

// Follows one access level and no more: an access to an array gives the array class, an access to
// an access gives the access class. throughFullView decides whether the designated type is judged
// as it stands or by its full type. The type finally judged goes to type, if wanted.
int16_t typeClass(AcDeclEntity *declared, AcDeclEntity **type, bool throughFullView) {
  AcDeclEntity *full = nullptr;
  alFullTypeMark(al(), declared, &full);
  AcDeclEntity *t = full;
  int16_t cls = classOf(t);
  if (cls == AL_CLASS_ACCESS) {
    AcDeclEntity *designated = nullptr;
    alDesignatedType(al(), full, &designated);
    t = designated;
    if (throughFullView) {
      AcDeclEntity *designatedFull = nullptr;
      alFullTypeMark(al(), designated, &designatedFull);
      t = designatedFull;
    }
    cls = classOf(t);
  }
  if (type) *type = t;
  return cls;
}

}  // namespace

int16_t adaatt_TypeClassA(AcDeclEntity *declared, AcDeclEntity **type) { return typeClass(declared, type, false); }
int16_t adaatt_TypeClassB(AcDeclEntity *declared, AcDeclEntity **type) { return typeClass(declared, type, true); }

int adaatt_PredefinedType(AdaattPredefined which, AcDeclEntity **type) {
  *type = nullptr;
  struct Row {
    int (*lookup)(ASYMHandle *);
    int code;  // 0: never fails
  };
  // Indexed directly by the enumeration value, so the rows must keep the order of
  // AdaattPredefined.
  static const Row rows[] = {
      {asymLookupBoolean, ADAATT_ERR_NO_BOOLEAN},  {asymLookupString, ADAATT_ERR_NO_STRING},
      {asymLookupWideString, ADAATT_ERR_NO_WIDE_STRING}, {asymLookupSystemAddress, ADAATT_ERR_NO_ADDRESS},
      {asymLookupBitOrder, ADAATT_ERR_NO_BIT_ORDER}, {asymLookupAstHandler, 0},
      {asymLookupTypeClass, 0}, {asymLookupTag, ADAATT_ERR_NO_TAG},
      {asymLookupTaskId, ADAATT_ERR_NO_TASK_ID}, {asymLookupExceptionId, ADAATT_ERR_NO_EXCEPTION_ID},
  };
  const Row &row = rows[which];
  ASYMHandle h{};
  if (row.lookup(&h) != 0) {
    // The code has to be read before asymErrClear wipes it; it separates a missing Standard from a
    // missing single type.
    const int code = asymErrGet();
    asymErrClear();
    // Success with a null type.
    if (!row.code) return adaatt_ErrSet(0);
    return adaatt_ErrSet(code == ASYM_ERR_NO_STANDARD ? ADAATT_ERR_NO_STANDARD : row.code);
  }
  alDeclType(al(), h.declaration, type);
  return adaatt_ErrSet(0);
}

// Returns 1 when it has filled the outputs and 0 when it has not; this is not an error code.
int adaatt_SystemValue(RslvAttr *attribute, int16_t *staticKind, double *value, AcDeclEntity **type,
                       AcDeclEntity **attributeDeclaration) {
  RslvResolved *r = attribute && attribute->prefix ? attribute->prefix->resolution : nullptr;
  if (!r || asymHandleIsNull(r->entity) || !asymIsPackageStandard(r->entity.table, r->entity.symbol, nullptr))
    return 0;
  struct Row {
    const char *name;
    int16_t kind;
    double value;
  };
  // Placeholders: the analyser knows no target machine.
  static const Row rows[] = {
      {"abort_signal", RSLV_NOT_STATIC, 0},   {"address_size", RSLV_STATIC_INTEGER, 64},
      {"default_bit_order", RSLV_STATIC_INTEGER, 1}, {"max_interrupt_priority", RSLV_STATIC_INTEGER, 10},
      {"max_priority", RSLV_STATIC_INTEGER, 10}, {"maximum_alignment", RSLV_STATIC_INTEGER, 10},
      {"storage_unit", RSLV_STATIC_INTEGER, 10}, {"tick", RSLV_STATIC_INTEGER, 1},
      {"word_size", RSLV_STATIC_INTEGER, 32},
  };
  const char *name = attribute->designator ? attribute->designator->text : nullptr;
  for (const Row &row : rows) {
    // Case is ignored here, unlike in the rule tables. Word_Size in any spelling gives the value
    // 32 with the universal integer type.
    if (!name || strICmp(name, row.name) != 0) continue;
    *staticKind = row.kind;
    *value = row.value;
    *type = row.kind == RSLV_NOT_STATIC ? nullptr : al()->universalInteger;
    *attributeDeclaration = nullptr;
    return 1;
  }
  return 0;
}
