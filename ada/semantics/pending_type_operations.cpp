// Not analysed yet: the type operations that record, object and array declarations call but other
// topics own (class-wide types, the predefined operator sets, constrained array definitions, the
// arrays waiting for a private component type). Each does the least its callers rely on.
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"

namespace {

// "=" with its operator-mask bit, as the equality set declares it.
int equality(ASYMHandle type) {
  AcDeclEntity *d = asymDeclHandle(type);
  uint32_t mask = 0;
  if (d && alDeclMask(dec_Store(), d, &mask) == 0) acDeclMaskSet(dec_Store(), d, mask | (1u << 3));
  return asymDeclareEqualityOps(type) == 0 ? 0 : dec_ErrSet(139, "");
}

}  // namespace

int decCreateClassType(ASYMHandle, uint32_t, int32_t, AcDeclEntity *) { return 0; }

int decRecordTypeOps(ASYMHandle type, uint32_t, int32_t) { return equality(type); }

int decArrayEqualityOps(ASYMHandle type, uint32_t, int32_t) { return equality(type); }

int decArrayTypeOps(ASYMHandle, AcDeclEntity *, AcDeclEntity *, int16_t, uint32_t, int32_t) { return 0; }

int decCArrDefCreate(ASYMHandle type, RslvCArrDef *definition, AcDeclEntity **out) {
  *out = nullptr;
  if (!type.declaration || !definition) return 0;
  if (acTySpecArray(dec_Store(), type.declaration, nullptr, definition->aliased, nullptr, definition->indexText,
                    definition->text, 1, out) != 0)
    return dec_ErrSet(139, "");
  if (const RslvSubtyInd *component = definition->component)
    acTypedRelAdd(dec_Store(), type.declaration, component->typeMark.declaration, component->line, component->column);
  return 0;
}

int decIncompleteArraysComplete(ASYMHandle, uint32_t, int32_t) { return 0; }
