// Class-wide types: T'class made beside its tagged type T the first time something needs it (a
// tagged record or private type, a derivation, the attribute Class), or completed when the partial
// view of a private type made it before the full type was declared. A class-wide type is anonymous,
// so the database never sees it; the scopes hold it under its name for the attribute's lookup.
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

int decCreateClassType(ASYMHandle type, uint32_t line, int32_t column, AcDeclEntity *parent) {
  constexpr int kFailed = 139;
  ALDatabase *al = dec_Store();
  ASYMHandle context{};
  if (asymContextParent(type, &context) != 0) {
    asymErrClear();
    return kFailed;
  }
  char *name = nullptr;
  if (alDeclName(al, type.declaration, 0, &name) != 0 || !name) return kFailed;
  const std::string classWideName = std::string(name) + "'" + "class";
  memFree(name, "alDeclName");
  ASYMHandle earlier{};
  AcDeclEntity *classWide = nullptr;
  if (asymLookupPartialView(context, classWideName.c_str(), &earlier) == 0 && earlier.declaration) {
    // Made for the partial view of a private type: the full type takes it over.
    classWide = earlier.declaration;
    AcDeclEntity *classWideParent = nullptr;
    alClassWideParent(al, classWide, &classWideParent);
    if (!classWideParent && parent) acClassWideParentLink(al, classWide, parent);
  } else {
    asymErrClear();
    if (acType(al, 0, context.declaration, classWideName.c_str(), nullptr, &classWide, nullptr) != 0 || !classWide)
      return kFailed;
    if (acDeclPosition(al, classWide, line, column) != 0) return kFailed;
    ASYMHandle entered{};
    if (asymSymAdd(context, classWideName.c_str(), classWide, classWide, ASYM_TYPE, &entered) != 0) {
      asymErrClear();
      return kFailed;
    }
    if (acClassWideType(al, classWide, parent, nullptr) != 0) return kFailed;
  }
  return acClassWideLink(al, type.declaration, classWide) == 0 ? 0 : kFailed;
}
