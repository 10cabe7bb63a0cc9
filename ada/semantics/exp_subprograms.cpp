// The grammar actions of subprograms: the function and procedure heads, the result type, the end
// of a declaration, the start of a body or stub (with the declaration it completes and the record of a
// library unit's analysis), the stubs of other bodies, and designators written as names.
#include <cstring>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

constexpr int kKeySpec = 3;
constexpr int kKeySpecBody = 4;

int fail() { return exp_ErrSet(187, ""); }

RslvName *nameOf(ExpNode *node) { return reinterpret_cast<RslvName *>(node); }

// A body of an exported subprogram declaration is known by the declaration's external name.
void externalNameCopy(AcDeclEntity *spec, AcDeclEntity *body) {
  if (!alIsExternal(exp_Store(), spec)) return;
  if (const char *name = decExternalNameGet(spec)) decExternalNameAdd(body, name);
}

// The unit's symbol name and its parent's text (a new text, or null).
int unitNames(ASYMHandle unit, const char **name, char **parentText) {
  *name = nullptr;
  *parentText = nullptr;
  if (asymSymName(unit, name) != 0 || asymSeparateFromText(unit, parentText) != 0) return -1;
  return 0;
}

}  // namespace

int expFunctionDesignator(ASYMHandle region, LsList *name, ExpNode *predefinedOperator, ExpNode *enumeration,
                          LsList *contextItems, LsList *parent, int privateUnit, int formalSubprogram,
                          ASYMHandle *unit) {
  // The parser passes no flags; any given stands for a set one.
  return exp_SubprogramHead(region, name, true, predefinedOperator ? 1 : 0, enumeration ? 1 : 0, contextItems,
                            parent, privateUnit, formalSubprogram, unit);
}

int expProcedureId(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, int privateUnit,
                   int formalSubprogram, ASYMHandle *unit) {
  return exp_SubprogramHead(region, name, false, 0, 0, contextItems, parent, privateUnit, formalSubprogram, unit);
}

int expFunctionReturnType(ASYMHandle region, ASYMHandle owner, ExpNode *subtypeMark) {
  RslvName *mark = nameOf(subtypeMark);
  if (!mark) return exp_ErrSet(0, "");
  const bool function = asymHandleIsNull(owner);
  if (function) owner = region;
  if (!mark->resolution || !rslvResolvedIsType(mark->resolution)) {
    const int code = exp_ErrSet(117, mark->text);
    rslvFreeName(mark);
    return code;
  }
  ALDatabase *al = exp_Store();
  AcDeclEntity *type = mark->resolution->entity.declaration, *typeDecl = nullptr;
  int code = 0;
  if (alDeclType(al, type, &typeDecl) != 0 ||
      acFunctionReturnType(al, owner.declaration, type, mark->line, mark->column, mark->text) != 0)
    code = 187;
  else if (function && asymImplicitObjectAdd(owner, typeDecl) != 0)
    code = 187;
  rslvFreeName(mark);
  return exp_ErrSet(code, "");
}

int expSubprogD(ASYMHandle region, int isAbstract) {
  ALDatabase *al = exp_Store();
  AcDeclEntity *d = region.declaration;
  if (acSubprogDecl(al, d, isAbstract) != 0) return fail();
  if (!d || !alIsLibraryUnit(al, d)) return exp_ErrSet(0, "");
  asymWithNeededEnd(region);
  decLibUnitEnd();
  const char *name = nullptr;
  char *parentText = nullptr;
  if (unitNames(region, &name, &parentText) != 0) return fail();
  exp_ParseCount(name, parentText, kKeySpec, region);
  // The head joined the unit to a spec of that name as if it were a body: the declaration takes
  // that spec's place instead.
  ASYMHandle spec{};
  int code = 0;
  if (asymJoinedSpec(region, 0, &spec) != 0) {
    code = 187;
  } else if (!asymHandleIsNull(spec)) {
    if (asymCopyParentLib(region.table, region.symbol, spec) != 0 || asymSymHide(spec) != 0 ||
        asymSpecBodyUnjoin(region) != 0)
      code = 187;
  } else {
    ASYMHandle earlier{};
    if (asymLookupGlobalSpecReplacePU(name, parentText, region, &earlier) != 0)
      code = 187;
    else if (!asymHandleIsNull(earlier) && asymSymHide(earlier) != 0)
      code = 187;
  }
  memFree(parentText, "asymSeparateFromText");
  return exp_ErrSet(code, "");
}

int expSubprogBody(ASYMHandle region, int stub) {
  ALDatabase *al = exp_Store();
  AcDeclEntity *d = region.declaration;
  int16_t kind = 0;
  if (alDeclKind(al, d, &kind) != 0) return fail();
  if (kind != AL_KIND_PROCEDURE && kind != AL_KIND_FUNCTION) return exp_ErrSet(122, "");
  AcDeclEntity *parent = nullptr;
  if (acFlowGraphNew(al, d) != 0 || alDeclParent(al, d, &parent) != 0) return fail();
  int code = 0;
  const char *text = "";
  ASYMHandle spec{};
  if (!parent) {
    const char *name = nullptr;
    char *parentText = nullptr;
    if (unitNames(region, &name, &parentText) != 0) return fail();
    // A subunit's head has recorded its analysis already.
    if (exp_SubunitCounted())
      exp_SubunitCountedSet(0);
    else
      exp_ParseCount(name, parentText, kKeySpecBody, region);
    memFree(parentText, "asymSeparateFromText");
    if (asymJoinedSpec(region, 0, &spec) != 0) return fail();
    if (!asymHandleIsNull(spec)) {
      AcDeclEntity *specParent = nullptr;
      if (alDeclParent(al, spec.declaration, &specParent) != 0) return fail();
      if (!specParent && !asymProfilesMatch(spec, region, 1)) {
        code = 172;
        text = name ? name : "";
      }
      externalNameCopy(spec.declaration, d);
    }
  } else {
    if (asymJoinedSpec(region, 0, &spec) != 0) return fail();
    if (asymHandleIsNull(spec)) {
      const int found = asymLookupSubprogSpec(region, &spec);
      if (found == ASYM_ERR_BODY_GIVEN || found == ASYM_ERR_NAME_USED) {
        asymErrClear();
        spec = ASYMHandle{};
        code = found == ASYM_ERR_BODY_GIVEN ? 126 : 123;
        text = d->name ? d->name : "";
      } else if (found != 0) {
        return fail();
      } else if (!asymHandleIsNull(spec)) {
        if (acBodySpecLink(al, spec.declaration, d) != 0 || asymSpecBodyJoin(spec, region) != 0) return fail();
        externalNameCopy(spec.declaration, d);
      }
    }
  }
  // A body with stubs stays in the scopes: the subunits that complete them look it up from later files.
  if (stub && (acBodyStub(al, d) != 0 || asymScopeShowAll(region) != 0 || asymScopeKeep(region) != 0)) return fail();
  return exp_ErrSet(code, text);
}

int expBodyStub(ASYMHandle region) {
  if (acBodyStub(exp_Store(), region.declaration) != 0 || asymScopeShowAll(region) != 0 || asymScopeKeep(region) != 0)
    return fail();
  return exp_ErrSet(0, "");
}

int expDesignator(ExpNode *node, ExpNode **result) {
  if (result) *result = nullptr;
  RslvName *name = nameOf(node);
  if (!name) return exp_ErrSet(0, "");
  if (name->kind == 9) {
    // The inequality operator is declared through the equality operator it comes with.
    const char *text = strcmp(name->text, "\"/=\"") == 0 ? "=" : name->text;
    RslvName *resolved = nullptr;
    const int failed = rslvNameSimN(name->context, name->line, name->column, text, &resolved);
    rslvFreeName(name);
    if (failed != 0) {
      rslvFreeName(resolved);
      return exp_RslvErrTake();
    }
    if (result) *result = reinterpret_cast<ExpNode *>(resolved);
    else rslvFreeName(resolved);
    return exp_ErrSet(0, "");
  }
  if (name->kind == 7 || name->kind == 8) {
    const int code = exp_ErrSet(105, name->text);
    rslvFreeName(name);
    return code;
  }
  if (result) *result = node;
  else rslvFreeName(name);
  return exp_ErrSet(0, "");
}
