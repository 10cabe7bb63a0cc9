// Which operation of an ancestor a new primitive subprogram of a tagged derived type or record
// extension overrides: for each type the subprogram is an operation of, the ancestors are searched
// from the parent up, and the first operation whose profile (ancestor replaced by the type) is the
// subprogram's gets the "override" relation.
#include <unordered_set>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"

namespace {

int16_t classOf(ALDatabase *al, AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(al, type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

// The first operation of a (then of its full view) that s overrides for t, or null. The type's
// operation relations are read in place: this runs for every subprogram a package declares.
AcDeclEntity *overriddenIn(ALDatabase *al, AcDeclEntity *s, AcDeclEntity *t, AcDeclEntity *a) {
  AcDeclEntity *view = nullptr;
  alFullView(al, a, &view);
  for (AcDeclEntity *owner : {a, view}) {
    for (const AcDeclRef *r = owner && owner->relations ? owner->relations->first : nullptr; r; r = r->next)
      if (r->kind == AC_REL_OPERATION && r->target && r->target != s && alIsOperationOverride(al, s, t, r->target, a))
        return r->target;
  }
  return nullptr;
}

}  // namespace

int decPrimitiveOpsCheck(AcDeclEntity *subprogram) {
  if (!subprogram) return 0;
  ALDatabase *al = dec_Store();
  int32_t file = 0;
  uint32_t line = 0;
  int16_t column = 0;
  alDeclPosition(al, subprogram, &file, &line, &column);
  LsList *types = nullptr;
  if (alOperationFor(al, subprogram, &types) != 0) return 0;
  for (LsElement *e = types ? types->first : nullptr; e; e = e->next) {
    auto *t = static_cast<AcDeclEntity *>(e->datum);
    if (classOf(al, t) != AL_CLASS_DERIVED) {
      AcDeclEntity *full = nullptr;
      alFullView(al, t, &full);
      if (full) t = full;
    }
    if (classOf(al, t) != AL_CLASS_DERIVED || !alIsTagged(al, t)) continue;
    // A derivation cycle of erroneous source (type T is new T) ends when an ancestor comes back.
    std::unordered_set<const AcDeclEntity *> seen{t};
    AcDeclEntity *ancestor = nullptr;
    alParentType(al, t, &ancestor);
    while (ancestor && seen.insert(ancestor).second) {
      if (AcDeclEntity *o = overriddenIn(al, subprogram, t, ancestor)) {
        acOverride(al, subprogram, o, line, column);
        break;
      }
      AcDeclEntity *next = nullptr;
      alParentType(al, ancestor, &next);
      ancestor = next;
    }
  }
  alListFree(al, types);
  return 0;
}
