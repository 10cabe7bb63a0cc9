// The component a selector names in a type: through access types (implicit dereference), class-wide
// types, private views and the parent types of derived types.
#include <unordered_set>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/sem_internal.h"

namespace {

// A null type or a failed query is answered as AL_CLASS_OTHER, which recordLike refuses, so
// callers may pass on whatever a lookup left behind.
int16_t classOf(ALDatabase *al, AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(al, type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

bool recordLike(int16_t c) {
  return c == AL_CLASS_RECORD || c == AL_CLASS_DERIVED || c == AL_CLASS_PRIVATE || c == AL_CLASS_LIMITED_PRIVATE;
}

// Falls back in steps: d itself stands in when it has no declared type, and the declared type is
// the answer when no base is found. The result can be null.
AcDeclEntity *typeAndBase(ALDatabase *al, AcDeclEntity *d) {
  AcDeclEntity *type = nullptr, *base = nullptr;
  alDeclType(al, d, &type);
  alBaseType(al, type ? type : d, &base);
  return base ? base : type;
}

}  // namespace

// Answers 1 when the selector applies and 0 otherwise. Test the answer, not the outputs: for a
// selector of kind 2 component stays null, and for an access-to-procedure type componentType does
// too.
int exp_SelectedCmponLookup(AcDeclEntity *type, RslvSelector *selector, AcDeclEntity **componentType,
                            AcDeclEntity **component) {
  *componentType = *component = nullptr;
  if (!type || !selector) return 0;
  ALDatabase *al = exp_Store();
  const bool all = selector->kind == 2;
  AcDeclEntity *u = type;
  if (!alIsTagged(al, type)) {
    AcDeclEntity *mark = nullptr;
    alFullTypeMark(al, type, &mark);
    if (mark) u = mark;
  }
  int16_t c = classOf(al, u);
  if (c == AL_CLASS_ACCESS) {
    AcDeclEntity *accessed = nullptr, *base = nullptr;
    alAccessedType(al, u, &accessed);
    alBaseType(al, accessed, &base);
    if (!base) base = accessed;
    if (all) {
      *componentType = base;
      return 1;
    }
    // Only one access level is dereferenced implicitly. A class-wide target passes here and is
    // turned into its specific type further down.
    c = classOf(al, base);
    if (!(recordLike(c) || c == AL_CLASS_CLASS_WIDE)) return 0;
    u = base;
  }
  if ((c == AL_CLASS_ACCESS_FUNCTION || c == AL_CLASS_ACCESS_PROCEDURE) && all) {
    *componentType = c == AL_CLASS_ACCESS_FUNCTION ? type : nullptr;
    return 1;
  }
  if (c == AL_CLASS_CLASS_WIDE) {
    AcDeclEntity *specific = nullptr;
    alClassWideSpecific(al, u, &specific);
    if (AcDeclEntity *w = typeAndBase(al, specific)) u = w;
  }
  if (!(alIsTagged(al, u) && !alIsSubtype(al, u))) {
    AcDeclEntity *base = nullptr;
    alTypeMarkBase(al, u, &base);
    if (base) u = base;
  }
  c = classOf(al, u);
  if (!recordLike(c)) return 0;
  AcDeclEntity *found = nullptr;
  // A derivation that comes back to a type already searched (type T is new T) ends the search.
  std::unordered_set<const AcDeclEntity *> searched;
  // If B is derived from A and only A has X, the first round finds nothing in B, u moves to A and
  // the second round finds X. A missing parent makes u null and ends the loop.
  while (u && searched.insert(u).second) {
    alComponentByName(al, u, selector->text, &found);
    if (found || c != AL_CLASS_DERIVED) break;
    AcDeclEntity *parent = nullptr;
    alDerivedFrom(al, u, &parent);
    u = typeAndBase(al, parent);
    c = classOf(al, u);
  }
  if (!found) return 0;
  *component = found;
  alDeclType(al, found, componentType);
  return 1;
}
